#pragma once

#include "ui/graphics/Color.h"
#include "ui/lists/TableViewHeaderFooterView.h"

#include <memory>
#include <string>

namespace ui::inline quelvarin_platform {
class Button;
class ImageView;
class Label;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

/// The header of one collapsible section of the card-control forms: icon, title, description and a
/// disclosure arrow on a rounded card, under a button covering the whole header. The header does not
/// handle its own tap: each user adds its action to `expandBtn`, whose tag names the section.
/// Loaded from the nib "CustomHeaderView".
class CustomHeaderView : public ui::TableViewHeaderFooterView {
    FOUNDATION_OBJECT(CustomHeaderView)
public:
    static constexpr const char* nibName = "CustomHeaderView";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();
    /// The identifier the forms register the nib under.
    static constexpr const char* identifier = "CustomHeaderView";

    std::weak_ptr<ui::Label> titleLabel;
    std::weak_ptr<ui::Label> descLabel;
    /// The card behind the header's content.
    std::weak_ptr<ui::View> outerView;
    std::weak_ptr<ui::ImageView> iconImageView;
    /// Drawn pointing down; turned upside down while the section is open.
    std::weak_ptr<ui::ImageView> arrowImageView;
    /// Covers the header; its tag is the section index.
    std::shared_ptr<ui::Button> expandBtn;
    /// The light violet of the card's drop shadow.
    ui::Color shadowColor;

    /// Shows a section: its index (the button's tag), title, description, the framework image `icon`
    /// and the arrow and card style of its state. Drops the button's earlier touch-up-inside actions,
    /// so the caller adds its own afterwards.
    void configure(int section, const std::string& name, const std::string& desc, const std::string& icon,
                   bool collapsed);
    /// Tags the expand button with `section`, dropping its earlier touch-up-inside actions (the caller
    /// adds its own afterwards), and turns the arrow to the section's state.
    void showExpandState(int section, bool collapsed);
    /// Names the expand button after the section ("expandBtn." and `sectionKey`), so it can be
    /// told apart from the other headers' buttons; what a screen reader reads is unchanged.
    void setSectionKey(const std::string& sectionKey);
    /// The base's, then the card is laid out by constraints only.
    void awakeFromNib() override;

protected:
    CustomHeaderView();
    explicit CustomHeaderView(std::string reuseIdentifier);
    /// Rounds the card and gives it its shadow on every pass, whatever the state.
    void layoutSubviews() override;

private:
    void applyCardStyle();
};

} // namespace quelvarin
