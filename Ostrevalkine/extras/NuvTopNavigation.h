#pragma once

#include "Ostrevalkine/extras/NuvContentProperty.h"
#include "Ostrevalkine/extras/NuvTopNavigationType.h"
#include "ui/view/View.h"

#include <functional>
#include <memory>

namespace ui::inline quelvarin_platform {
class Button;
class GestureRecognizer;
class Image;
class ImageView;
class Label;
class StackView;
} // namespace ui::inline quelvarin_platform

namespace ostrevalkine {

/// The library's top navigation bar: a back button and a back title at the left, the screen's
/// title centred, and at the right either a search and an add button or a profile area (a name
/// and a round picture). It navigates nowhere itself: each tap goes to the host's callback. The
/// host sizes it; it starts with the search and add buttons, the texts "Label" and "Title" and
/// the images of the library's bundle.
class NuvTopNavigation : public ui::View {
    FOUNDATION_OBJECT(NuvTopNavigation)
public:
    /// A bar in code or from a nib: both run the same set-up.
    static std::shared_ptr<NuvTopNavigation> create(const ui::Rect& frame = {});

    /// Shows the right-hand variant of `contentType` and the content's texts (empty when absent)
    /// and images (the bar's own when absent).
    void NuvSetTopNavigation(NuvTopNavigationType contentType,
                             const std::shared_ptr<NuvContentProperty>& contentProperty);
    /// Calls `NuvOnClickProfile` (a tap on the profile area).
    void tapImageAction(ui::GestureRecognizer& recognizer);

    std::function<void()> NuvOnClickBack;
    std::function<void()> NuvOnClickSearch;
    std::function<void()> NuvOnClickAdd;
    std::function<void()> NuvOnClickProfile;

    NuvTopNavigationType topNavigationType() const { return topNavigationType_; }
    const std::shared_ptr<ui::Label>& NuvCenterTitleLabel() const { return NuvCenterTitleLabel_; }
    const std::shared_ptr<ui::Label>& NuvBackTitleLabel() const { return NuvBackTitleLabel_; }
    /// Tag 1.
    const std::shared_ptr<ui::Button>& NuvBackButton() const { return NuvBackButton_; }
    /// Tag 2.
    const std::shared_ptr<ui::Button>& NuvSearchButton() const { return NuvSearchButton_; }
    /// Tag 3.
    const std::shared_ptr<ui::Button>& NuvAddButton() const { return NuvAddButton_; }
    /// Holds the search and add buttons.
    const std::shared_ptr<ui::StackView>& NuvContentStackView() const { return NuvContentStackView_; }
    const std::shared_ptr<ui::ImageView>& NuvUserProfileImage() const { return NuvUserProfileImage_; }
    const std::shared_ptr<ui::Label>& NuvUserProfileLabel() const { return NuvUserProfileLabel_; }
    /// Holds the profile name and picture, and takes the profile taps.
    const std::shared_ptr<ui::View>& NuvUserProfileView() const { return NuvUserProfileView_; }

protected:
    explicit NuvTopNavigation(const ui::Rect& frame);
    void didCreate() override;

private:
    void setUpNavigation();
    void activateNavigationConstraints();
    void commonButtonAction(ui::Button& sender);
    void showImages();

    std::shared_ptr<ui::Image> backImage_;
    std::shared_ptr<ui::Image> searchImage_;
    std::shared_ptr<ui::Image> addImage_;
    std::shared_ptr<ui::Image> ProfileImage_;
    NuvTopNavigationType topNavigationType_ = NuvTopNavigationType::withSearchAndAdd;
    std::shared_ptr<ui::Label> NuvCenterTitleLabel_;
    std::shared_ptr<ui::Label> NuvBackTitleLabel_;
    std::shared_ptr<ui::Button> NuvBackButton_;
    std::shared_ptr<ui::Button> NuvSearchButton_;
    std::shared_ptr<ui::Button> NuvAddButton_;
    std::shared_ptr<ui::StackView> NuvContentStackView_;
    std::shared_ptr<ui::ImageView> NuvUserProfileImage_;
    std::shared_ptr<ui::Label> NuvUserProfileLabel_;
    std::shared_ptr<ui::View> NuvUserProfileView_;
};

} // namespace ostrevalkine
