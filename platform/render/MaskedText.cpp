/*
 * Replaces a text block's content with the secretMask row in its first run's style and forces it
 * onto one clipped line. When the row is wider than the area, the area is widened on the side its
 * alignment leaves open, so the row is drawn whole.
 */
#include "render/MaskedText.h"

#include "ui/graphics/TextMeasurer.h"
#include "ui/view/SecretMask.h"

#include <algorithm>

namespace ui::inline quelvarin_platform::render {

namespace {

/// Where a row of `width` starts so that it is aligned in `area` as `alignment` says.
double maskStart(const Rect& area, double width, TextAlignment alignment, bool rightToLeft) {
    switch (alignment) {
    case TextAlignment::center:
        return area.midX() - width / 2;
    case TextAlignment::right:
        return area.maxX() - width;
    case TextAlignment::left:
        return area.minX();
    case TextAlignment::justified:
    case TextAlignment::natural:
        break;
    }
    // Natural and justified alignment follow the writing direction, so right-to-left text is
    // pinned to the right edge.
    return rightToLeft ? area.maxX() - width : area.minX();
}

} // namespace

TextBlock maskedText(TextBlock block) {
    // A block with no runs, or only empty ones, comes back unchanged; this also keeps front()
    // below from reading an empty list.
    if (std::all_of(block.runs.begin(), block.runs.end(), [](const auto& run) { return run.text.empty(); })) {
        return block;
    }
    auto run = block.runs.front();
    // The first run's own paragraph style wins over the block's style when deciding the alignment.
    const auto alignment = run.paragraphStyle.value_or(block.paragraphStyle).alignment;
    run.text = std::string(secretMask);
    run.paragraphStyle.reset();
    block.runs = {std::move(run)};
    block.paragraphStyle = {alignment, LineBreakMode::byClipping};
    block.maximumLines = 1;
    block.wraps = false;
    const double width = TextMeasurer::boundingRect(block.runs, 0).width();
    // An area of no width shows nothing, masked or not.
    if (block.area.width() > 0 && width > block.area.width()) {
        block.area = {maskStart(block.area, width, alignment, block.rightToLeft), block.area.y(), width,
                      block.area.height()};
    }
    return block;
}

} // namespace ui::inline quelvarin_platform::render
