#pragma once

#include "Quelvarin/views/NuvCDStoryboard.h"

#include "ui/graphics/Color.h"
#include "ui/graphics/Font.h"

#include <memory>
#include <string>

namespace ui::inline quelvarin_platform {
class Button;
class Label;
class View;
} // namespace ui::inline quelvarin_platform

// What the statements screens share in their scenes: the title and back button the details and
// dispute screens carry in their bar.

namespace quelvarin {

/// A scene root with a title label ("navTitle") and a back button ("backButton") in its bar.
struct StatementsSceneRoot {
    SceneRootView root;
    std::shared_ptr<ui::Label> title;
    std::shared_ptr<ui::Button> back;
};
StatementsSceneRoot makeStatementsSceneRoot();

/// A label in `font` and `color`, ready for constraints.
std::shared_ptr<ui::Label> makeConstrainedLabel(const ui::Font& font, const ui::Color& color);

/// A 48-point button with `identifier` in `view`, 16 points in from both sides, its bottom
/// `bottomInset` above the view's bottom.
std::shared_ptr<ui::Button> addBottomButton(ui::View& view, const std::string& identifier,
                                            double bottomInset);

} // namespace quelvarin
