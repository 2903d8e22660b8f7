#pragma once

#include "dispatch/RequiresCpp20.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui::inline quelvarin_platform {

class Coder;
class ViewController;

/// The storyboards the modules provide: per bundle identifier and storyboard name, scenes keyed
/// by identifier, each a C++ builder. `makeController` creates the scene's controller through its
/// `init(coder:)` path (it may give nothing, as a failing initialiser does); `buildView`, when
/// given, makes the controller's view when it is first needed (calls `setView`, connects outlets,
/// calls `awakeFromNib` on the views). Registrations last for the process; hiding lasts until the
/// shared objects are reset (each test), so a test can make a storyboard or a scene missing.
class StoryboardRegistry {
public:
    struct Scene {
        std::function<std::shared_ptr<ViewController>(const Coder&)> makeController;
        std::function<void(ViewController&)> buildView;
    };

    /// Adds or replaces a scene; returns true so that it can initialise a static.
    static bool add(const std::string& bundleIdentifier, const std::string& storyboard,
                    const std::string& identifier, Scene scene);
    /// Names the scene `instantiateInitialViewController` gives.
    static void setInitialScene(const std::string& bundleIdentifier, const std::string& storyboard,
                                const std::string& identifier);
    static void remove(const std::string& bundleIdentifier, const std::string& storyboard,
                       const std::string& identifier);
    /// Makes a whole storyboard, or one scene of it, missing until the next reset.
    static void hideStoryboard(const std::string& bundleIdentifier, const std::string& storyboard);
    static void hideScene(const std::string& bundleIdentifier, const std::string& storyboard,
                          const std::string& identifier);

    /// True when the storyboard has at least one scene and is not hidden.
    static bool hasStoryboard(const std::string& bundleIdentifier, const std::string& storyboard);
    /// The scene, or nothing when it is missing or hidden.
    static std::optional<Scene> find(const std::string& bundleIdentifier, const std::string& storyboard,
                                     const std::string& identifier);
    static std::optional<std::string> initialScene(const std::string& bundleIdentifier,
                                                   const std::string& storyboard);
};

} // namespace ui::inline quelvarin_platform
