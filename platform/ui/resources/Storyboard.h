#pragma once

#include "foundation/Object.h"

#include <memory>
#include <string>

namespace foundation::inline quelvarin_platform {
class Bundle;
}

namespace ui::inline quelvarin_platform {

class ViewController;

/// A storyboard of a bundle (see StoryboardRegistry): instantiating a scene creates its controller
/// through `init(coder:)` and calls its `awakeFromNib`.
class Storyboard : public foundation::Object {
    FOUNDATION_OBJECT(Storyboard)
public:
    /// `init(name:bundle:)` (null bundle: the main bundle); null when the bundle has no such
    /// storyboard.
    static std::shared_ptr<Storyboard> create(const std::string& name,
                                              const std::shared_ptr<foundation::Bundle>& bundle);

    const std::string& name() const { return name_; }
    const std::string& bundleIdentifier() const { return bundleIdentifier_; }
    /// A new controller of the scene `identifier`; null when the scene is missing or its
    /// controller could not be made.
    std::shared_ptr<ViewController> instantiateViewController(const std::string& identifier);
    /// The same, null also when the controller is not a `T`.
    template <class T>
    std::shared_ptr<T> instantiateViewController(const std::string& identifier) {
        return std::dynamic_pointer_cast<T>(instantiateViewController(identifier));
    }
    /// The scene marked initial, if any.
    std::shared_ptr<ViewController> instantiateInitialViewController();

protected:
    Storyboard(std::string bundleIdentifier, std::string name)
        : bundleIdentifier_(std::move(bundleIdentifier))
        , name_(std::move(name)) {}

private:
    std::string bundleIdentifier_;
    std::string name_;
};

} // namespace ui::inline quelvarin_platform
