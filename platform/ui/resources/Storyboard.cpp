/*
 * Opens storyboards and creates scene controllers through StoryboardRegistry. create checks that
 * the storyboard exists. Each instantiate call looks the scene up again, passes a Coder that holds
 * this storyboard, the identifier and the scene's view builder to makeController, and then calls
 * awakeFromNib.
 */
#include "ui/resources/Storyboard.h"

#include "ui/controllers/ViewController.h"
#include "ui/resources/Coder.h"
#include "ui/resources/ResourceKey.h"
#include "ui/resources/StoryboardRegistry.h"

namespace ui::inline quelvarin_platform {

std::shared_ptr<Storyboard> Storyboard::create(const std::string& name,
                                               const std::shared_ptr<foundation::Bundle>& bundle) {
    auto key = bundleKey(bundle);
    if (!StoryboardRegistry::hasStoryboard(key, name)) {
        return nullptr;
    }
    return make<Storyboard>(std::move(key), name);
}

std::shared_ptr<ViewController> Storyboard::instantiateViewController(const std::string& identifier) {
    const auto scene = StoryboardRegistry::find(bundleIdentifier_, name_, identifier);
    // A scene without makeController is treated as missing.
    if (!scene || !scene->makeController) {
        return nullptr;
    }
    // sharedAs needs this storyboard to be owned by a shared pointer, which create ensures through
    // make.
    const Coder coder(sharedAs<Storyboard>(), identifier, scene->buildView);
    auto controller = scene->makeController(coder);
    if (controller) {
        controller->awakeFromNib();
    }
    return controller;
}

std::shared_ptr<ViewController> Storyboard::instantiateInitialViewController() {
    const auto initial = StoryboardRegistry::initialScene(bundleIdentifier_, name_);
    // The initial name goes through the same lookup, so a hidden or removed initial scene gives
    // null.
    return initial ? instantiateViewController(*initial) : nullptr;
}

} // namespace ui::inline quelvarin_platform
