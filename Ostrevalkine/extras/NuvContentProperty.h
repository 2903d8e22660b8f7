#pragma once

#include "foundation/Object.h"

#include <memory>
#include <optional>
#include <string>

namespace ui::inline quelvarin_platform {
class Image;
}

namespace ostrevalkine {

/// The texts and images a host hands to `NuvTopNavigation::NuvSetTopNavigation`; each may be
/// absent (an absent text empties its label, an absent image keeps the bar's).
class NuvContentProperty : public foundation::Object {
    FOUNDATION_OBJECT(NuvContentProperty)
public:
    static std::shared_ptr<NuvContentProperty>
    create(std::shared_ptr<ui::Image> backImage, std::shared_ptr<ui::Image> searchImage,
           std::shared_ptr<ui::Image> addImage, std::shared_ptr<ui::Image> userProfileImage,
           std::optional<std::string> userProfileName, std::optional<std::string> title,
           std::optional<std::string> backTitle);

    const std::shared_ptr<ui::Image>& backImage() const { return backImage_; }
    const std::shared_ptr<ui::Image>& searchImage() const { return searchImage_; }
    const std::shared_ptr<ui::Image>& addImage() const { return addImage_; }
    /// The centred screen title.
    const std::optional<std::string>& title() const { return title_; }
    /// The text beside the back button.
    const std::optional<std::string>& backTitle() const { return backTitle_; }
    const std::shared_ptr<ui::Image>& userProfileImage() const { return userProfileImage_; }
    const std::optional<std::string>& userProfileName() const { return userProfileName_; }

protected:
    NuvContentProperty() = default;

private:
    std::shared_ptr<ui::Image> backImage_;
    std::shared_ptr<ui::Image> searchImage_;
    std::shared_ptr<ui::Image> addImage_;
    std::optional<std::string> title_;
    std::optional<std::string> backTitle_;
    std::shared_ptr<ui::Image> userProfileImage_;
    std::optional<std::string> userProfileName_;
};

} // namespace ostrevalkine
