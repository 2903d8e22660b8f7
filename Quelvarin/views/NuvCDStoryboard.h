#pragma once

#include "foundation/Object.h"
#include "ui/resources/StoryboardRegistry.h"

#include <memory>
#include <string>

namespace ui::inline quelvarin_platform {
class Color;
class Image;
class ImageView;
class Label;
class Storyboard;
class TableView;
class View;
struct Rect;
} // namespace ui::inline quelvarin_platform

// The storyboard "NuvCD" of the framework bundle, where the product's screens are scenes.

namespace quelvarin {

/// Registers the scene `identifier` of "NuvCD" (from a screen's `registerScene`).
void registerNuvCDScene(const std::string& identifier, ui::StoryboardRegistry::Scene scene);

/// Registers `Screen`, made from a coder, as the scene `Screen::storyboardIdentifier` of "NuvCD",
/// its view built by `buildView`.
template <class Screen>
void registerNuvCDScene(void (*buildView)(ui::ViewController&)) {
    registerNuvCDScene(Screen::storyboardIdentifier,
                       {[](const ui::Coder& coder) -> std::shared_ptr<ui::ViewController> {
                            return foundation::make<Screen>(coder);
                        },
                        buildView});
}

/// The storyboard "NuvCD" of the framework bundle; null, with one console line saying which, when
/// the framework bundle or the storyboard is missing.
std::shared_ptr<ui::Storyboard> nuvCDStoryboard();

/// The image `name` of the framework bundle; null when the bundle or the image is missing.
std::shared_ptr<ui::Image> frameworkImage(const std::string& name);

/// The framework's back chevron, drawn mirrored in right-to-left screens so it points the way back.
std::shared_ptr<ui::Image> backChevronImage();

/// A scene's root view and the top bar across its top.
struct SceneRootView {
    /// White, the size of the main screen.
    std::shared_ptr<ui::View> view;
    /// The top bar "navBarView", where a scene puts its title and its close or back image.
    std::shared_ptr<ui::View> navBar;
};

/// A new root view with its top bar, for a scene's view builder.
SceneRootView makeSceneRootView();

/// A scene's tappable image: the framework image `name` at `frame` in `superview`, taking touches,
/// with `identifier` (the outlet's name) as its accessibility identifier.
std::shared_ptr<ui::ImageView> addSceneImageView(ui::View& superview, const std::string& name,
                                                 const ui::Rect& frame, const std::string& identifier);

/// A scene root whose bar carries a back image ("backimage") at its left and a white title label,
/// identified by `titleIdentifier`, beside it.
struct BackTitledSceneRoot {
    SceneRootView root;
    std::shared_ptr<ui::Label> title;
    std::shared_ptr<ui::ImageView> back;
};
BackTitledSceneRoot makeBackTitledSceneRoot(const std::string& titleIdentifier);

/// A table with `identifier` and `background` filling `root`'s view below its bar.
std::shared_ptr<ui::TableView> addTableBelowBar(const SceneRootView& root, const std::string& identifier,
                                                const ui::Color& background);

} // namespace quelvarin
