#pragma once

#include "dispatch/RequiresCpp20.h"

#include <functional>
#include <memory>
#include <string>

namespace ui::inline quelvarin_platform {

class Storyboard;
class ViewController;

/// What a storyboard hands to a scene's controller when it creates it (`init(coder:)`): where it
/// comes from and how its view is built when it is first needed.
class Coder {
public:
    Coder(std::shared_ptr<Storyboard> storyboard, std::string identifier,
          std::function<void(ViewController&)> viewBuilder)
        : storyboard_(std::move(storyboard))
        , identifier_(std::move(identifier))
        , viewBuilder_(std::move(viewBuilder)) {}

    const std::shared_ptr<Storyboard>& storyboard() const { return storyboard_; }
    /// The scene's storyboard identifier.
    const std::string& identifier() const { return identifier_; }
    /// Builds the controller's view (calls `setView`, connects outlets); may be empty.
    const std::function<void(ViewController&)>& viewBuilder() const { return viewBuilder_; }

private:
    std::shared_ptr<Storyboard> storyboard_;
    std::string identifier_;
    std::function<void(ViewController&)> viewBuilder_;
};

} // namespace ui::inline quelvarin_platform
