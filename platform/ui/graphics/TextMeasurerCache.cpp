/*
 * Answers repeated measurements from a short most-recently-used list: a hit moves its entry to the
 * front and returns the stored rectangle, while a miss measures, drops the oldest entry when full
 * and stores the result first.
 */
#include "ui/graphics/TextMeasurerCache.h"

#include <algorithm>

namespace ui::inline quelvarin_platform {

Rect TextMeasurerCache::boundingRect(const std::vector<TextMeasurer::Run>& runs, double maxWidth,
                                     int maximumLines, LineBreakMode mode) {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.maxWidth == maxWidth && entry.maximumLines == maximumLines && entry.mode == mode &&
               entry.runs == runs;
    });
    if (found != entries_.end()) {
        // Rotating the range up to the hit moves it to the front and shifts the newer entries back
        // by one.
        std::rotate(entries_.begin(), found, found + 1);
        return entries_.front().rect;
    }
    const Rect rect = TextMeasurer::boundingRect(runs, maxWidth, maximumLines, mode);
    if (entries_.size() == capacity) {
        entries_.pop_back();
    }
    entries_.insert(entries_.begin(), Entry{runs, maxWidth, maximumLines, mode, rect});
    return rect;
}

} // namespace ui::inline quelvarin_platform
