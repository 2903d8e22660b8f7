/*
 * Stores one copied text with its options and copy time, hides it once its lifetime has passed on
 * the main queue's clock, and counts changes.
 */
#include "ui/app/Pasteboard.h"

#include "dispatch/RunLoop.h"
#include "foundation/Shared.h"

namespace ui::inline quelvarin_platform {

Pasteboard& Pasteboard::general() {
    return foundation::sharedInstance<Pasteboard>();
}

std::optional<std::string> Pasteboard::string() const {
    if (!text_) {
        return std::nullopt;
    }
    // Copied at 10 with `expiresAfter` 5, the text reads as empty from 15 on. `text_` itself is
    // kept.
    if (options_.expiresAfter && dispatch::main().now() >= copiedAt_ + *options_.expiresAfter) {
        return std::nullopt;
    }
    return text_;
}

void Pasteboard::setString(std::string text, const Options& options) {
    text_ = std::move(text);
    options_ = options;
    copiedAt_ = dispatch::main().now();
    ++changeCount_;
}

void Pasteboard::clear() {
    text_.reset();
    // Clearing also resets the options, so `isSensitive()` becomes false.
    options_ = {};
    ++changeCount_;
}

} // namespace ui::inline quelvarin_platform
