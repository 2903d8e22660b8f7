#pragma once

#include "ui/resources/StoryboardRegistry.h"

#include <memory>
#include <string>

namespace ui {
class Image;
class ImageView;
class Storyboard;
class View;
struct Rect;
} // namespace ui

// The storyboard "NuvCD" of the framework bundle, where the product's screens are scenes.

namespace quelvarin {

/// Registers the scene `identifier` of "NuvCD"; true, to initialise a static.
bool registerNuvCDScene(const std::string& identifier, ui::StoryboardRegistry::Scene scene);

/// The storyboard "NuvCD" of the framework bundle; null, with one console line saying which, when
/// the framework bundle or the storyboard is missing.
std::shared_ptr<ui::Storyboard> nuvCDStoryboard();

/// The image `name` of the framework bundle; null when the bundle or the image is missing.
std::shared_ptr<ui::Image> frameworkImage(const std::string& name);

/// A scene's tappable image: the framework image `name` at `frame` in `superview`, taking touches,
/// with `identifier` (the outlet's name) as its accessibility identifier.
std::shared_ptr<ui::ImageView> addSceneImageView(ui::View& superview, const std::string& name,
                                                 const ui::Rect& frame, const std::string& identifier);

} // namespace quelvarin
