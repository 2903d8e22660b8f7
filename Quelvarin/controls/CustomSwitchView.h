#pragma once

#include "ui/lists/TableViewHeaderFooterView.h"

#include <memory>

namespace ui::inline quelvarin_platform {
class ImageView;
class Label;
class Switch;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

/// A section header or footer with an icon, a title and a switch; it has no behaviour beyond its
/// colours. Loaded from the nib "CustomSwitchView".
class CustomSwitchView : public ui::TableViewHeaderFooterView {
    FOUNDATION_OBJECT(CustomSwitchView)
public:
    static constexpr const char* nibName = "CustomSwitchView";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();

    std::weak_ptr<ui::Label> titleLabel;
    /// Background card.
    std::weak_ptr<ui::View> outerView;
    std::weak_ptr<ui::Switch> enableSwitch;
    std::weak_ptr<ui::ImageView> imageIcon;

protected:
    CustomSwitchView() = default;
    /// Rounds the card and colours the switch.
    void layoutSubviews() override;
};

} // namespace quelvarin
