/*
 * Keeps the spinner's visibility in step with its animating flag: it starts hidden at the size of
 * its style, starting shows it, and stopping, or changing hidesWhenStopped, hides it only while it
 * is not animating.
 */
#include "ui/view/ActivityIndicatorView.h"

namespace ui::inline quelvarin_platform {

ActivityIndicatorView::ActivityIndicatorView(Style style)
    : style_(style) {
    setHidden(true);
    // The bounds come from the style given: 20×20, or 37×37 for the large styles.
    const Size size = intrinsicContentSize();
    setBounds({0, 0, size.width, size.height});
}

void ActivityIndicatorView::startAnimating() {
    animating_ = true;
    setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) {
        setHidden(true);
    }
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    // While it is animating the spinner stays shown, and the new flag takes effect at the next
    // stop; when it is stopped and the flag is cleared, it is shown.
    if (!animating_) {
        setHidden(hides);
    }
}

Size ActivityIndicatorView::intrinsicContentSize() const {
    const bool large = style_ == Style::large || style_ == Style::whiteLarge;
    return large ? Size{37, 37} : Size{20, 20};
}

} // namespace ui::inline quelvarin_platform
