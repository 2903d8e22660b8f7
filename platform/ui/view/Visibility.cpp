/*
 * Decides visibility by walking from the view up through each of its superviews.
 */
#include "ui/view/Visibility.h"

#include "ui/app/Window.h"

namespace ui::inline quelvarin_platform {

bool isEffectivelyVisible(const View& view) {
    if (!view.window()) {
        return false;
    }
    for (const View* v = &view; v; v = v->superview().get()) {
        // One hidden or nearly transparent level hides the whole chain below it.
        if (v->isHidden() || v->alpha() < 0.01) {
            return false;
        }
    }
    return true;
}

} // namespace ui::inline quelvarin_platform
