/*
 * Keeps scenes and initial-scene names in static maps for the whole process. Hidden storyboards
 * and scenes live in a shared instance that is cleared on reset. Scenes are keyed by (bundle,
 * storyboard, identifier) tuples, and initial names by (bundle, storyboard) pairs. Every lookup
 * except initialScene checks the hidden sets first. hasStoryboard relies on the map's ordering, so
 * it needs no separate list of storyboards. Removing a scene does not clear an initial name that
 * points to it.
 */
#include "ui/resources/StoryboardRegistry.h"

#include "foundation/Shared.h"

#include <map>
#include <set>
#include <tuple>

namespace ui::inline quelvarin_platform {

namespace {
using BoardKey = std::pair<std::string, std::string>;
using SceneKey = std::tuple<std::string, std::string, std::string>;

struct Registered {
    std::map<SceneKey, StoryboardRegistry::Scene> scenes;
    std::map<BoardKey, std::string> initial;
};

Registered& registered() {
    static Registered all;
    return all;
}

struct HiddenScenes {
    std::set<BoardKey> boards;
    std::set<SceneKey> scenes;
};

HiddenScenes& hidden() {
    return foundation::sharedInstance<HiddenScenes>();
}
} // namespace

bool StoryboardRegistry::add(const std::string& bundleIdentifier, const std::string& storyboard,
                             const std::string& identifier, Scene scene) {
    registered().scenes[{bundleIdentifier, storyboard, identifier}] = std::move(scene);
    return true;
}

void StoryboardRegistry::setInitialScene(const std::string& bundleIdentifier, const std::string& storyboard,
                                         const std::string& identifier) {
    // Setting an initial name does not register a scene, so hasStoryboard stays false until add is
    // called.
    registered().initial[{bundleIdentifier, storyboard}] = identifier;
}

void StoryboardRegistry::remove(const std::string& bundleIdentifier, const std::string& storyboard,
                                const std::string& identifier) {
    registered().scenes.erase({bundleIdentifier, storyboard, identifier});
}

void StoryboardRegistry::hideStoryboard(const std::string& bundleIdentifier, const std::string& storyboard) {
    hidden().boards.insert({bundleIdentifier, storyboard});
}

void StoryboardRegistry::hideScene(const std::string& bundleIdentifier, const std::string& storyboard,
                                   const std::string& identifier) {
    hidden().scenes.insert({bundleIdentifier, storyboard, identifier});
}

bool StoryboardRegistry::hasStoryboard(const std::string& bundleIdentifier, const std::string& storyboard) {
    if (hidden().boards.count({bundleIdentifier, storyboard}) != 0) {
        return false;
    }
    const auto& scenes = registered().scenes;
    // Tuples sort by bundle, then storyboard, then identifier, and "" sorts before every other
    // identifier. The lower bound is therefore the storyboard's first scene if it has one. For
    // example, with ("app","Main","home") registered, the search for ("app","Main","") lands on it
    // and the check passes. With only ("app","Other","x"), it lands there, the storyboard differs,
    // and the result is false.
    const auto first = scenes.lower_bound({bundleIdentifier, storyboard, ""});
    return first != scenes.end() && std::get<0>(first->first) == bundleIdentifier &&
           std::get<1>(first->first) == storyboard;
}

std::optional<StoryboardRegistry::Scene> StoryboardRegistry::find(const std::string& bundleIdentifier,
                                                                  const std::string& storyboard,
                                                                  const std::string& identifier) {
    const SceneKey key{bundleIdentifier, storyboard, identifier};
    // Hiding a whole storyboard hides each of its scenes, even those that were never added to the
    // scene set.
    if (hidden().boards.count({bundleIdentifier, storyboard}) != 0 || hidden().scenes.count(key) != 0) {
        return std::nullopt;
    }
    const auto found = registered().scenes.find(key);
    // The Scene is returned by copy, so a later add or remove does not change a caller's result.
    return found == registered().scenes.end() ? std::nullopt : std::optional(found->second);
}

std::optional<std::string> StoryboardRegistry::initialScene(const std::string& bundleIdentifier,
                                                            const std::string& storyboard) {
    const auto found = registered().initial.find({bundleIdentifier, storyboard});
    // This does not check the hidden sets; the caller's later find handles hiding.
    return found == registered().initial.end() ? std::nullopt : std::optional(found->second);
}

} // namespace ui::inline quelvarin_platform
