/*
 * Records each drawing call as an Operation appended to a list, and keeps one process-wide
 * current-context pointer that Scope objects set and restore in stack order. Path calls build up a
 * pending path, which clip, fillPath and strokePath copy into their operation and then clear.
 * saveGState and restoreGState track a depth and drop any unmatched restore. Text calls turn their
 * arguments into a TextBlock and record it; boundingRect builds the same kind of block and
 * measures it through TextMeasurer without recording anything.
 */
#include "ui/graphics/GraphicsContext.h"

#include "ui/graphics/TextMeasurer.h"

namespace ui::inline quelvarin_platform {

namespace {
// A single global, not per thread; it is null whenever no Scope is alive.
GraphicsContext* currentContext = nullptr;

// Shared by the drawText overloads and boundingRect, so measured and drawn blocks are built the
// same way.
TextBlock blockIn(std::vector<TextRun> runs, const Rect& rect, const Color& color,
                  const ParagraphStyle& style) {
    TextBlock block;
    block.runs = std::move(runs);
    block.color = color;
    block.paragraphStyle = style;
    block.area = rect;
    return block;
}
} // namespace

GraphicsContext* GraphicsContext::current() {
    return currentContext;
}

// The previous context is saved before switching, so nested scopes ending in reverse order each
// restore the context outside them.
GraphicsContext::Scope::Scope(GraphicsContext& context)
    : previous_(currentContext) {
    currentContext = &context;
}

GraphicsContext::Scope::~Scope() {
    currentContext = previous_;
}

GraphicsContext::Operation& GraphicsContext::record(OperationType type) {
    // The returned reference points into operations_ and stays valid only until the next record,
    // since push_back may reallocate. Callers therefore fill it in at once.
    operations_.push_back(Operation{});
    operations_.back().type = type;
    return operations_.back();
}

void GraphicsContext::saveGState() {
    ++depth_;
    record(OperationType::saveGState);
}

void GraphicsContext::restoreGState() {
    // An unbalanced restore is ignored, as the platform logs and ignores it.
    if (depth_ == 0) {
        // An unmatched restore records nothing, so the depth never goes below zero.
        return;
    }
    --depth_;
    record(OperationType::restoreGState);
}

void GraphicsContext::addPath(const Path& path) {
    // The path joins the pending path, and the operation records only the path added by this call.
    pendingPath_.append(path);
    record(OperationType::addPath).path = path;
}

void GraphicsContext::clip() {
    // Two addPath calls followed by clip record both paths in one clip operation; the next path
    // starts empty.
    record(OperationType::clip).path = pendingPath_;
    pendingPath_ = Path{};
}

void GraphicsContext::setFillColor(const Color& color) {
    record(OperationType::setFillColor).color = color;
}

void GraphicsContext::setStrokeColor(const Color& color) {
    record(OperationType::setStrokeColor).color = color;
}

void GraphicsContext::setLineWidth(double width) {
    record(OperationType::setLineWidth).value = width;
}

void GraphicsContext::fill(const Rect& rect) {
    record(OperationType::fillRect).rect = rect;
}

void GraphicsContext::fillPath() {
    record(OperationType::fillPath).path = pendingPath_;
    pendingPath_ = Path{};
}

void GraphicsContext::strokePath() {
    record(OperationType::strokePath).path = pendingPath_;
    pendingPath_ = Path{};
}

void GraphicsContext::drawLinearGradient(const Gradient& gradient, Point start, Point end, unsigned options) {
    auto& operation = record(OperationType::drawLinearGradient);
    operation.gradient = gradient;
    operation.start = start;
    operation.end = end;
    // Stored as given: a bitmask of GradientOptions values, for example 3 for drawing both before
    // and after.
    operation.options = options;
}

void GraphicsContext::drawRadialGradient(const Gradient& gradient, Point startCenter, double startRadius,
                                         Point endCenter, double endRadius, unsigned options) {
    auto& operation = record(OperationType::drawRadialGradient);
    operation.gradient = gradient;
    operation.start = startCenter;
    operation.end = endCenter;
    operation.startRadius = startRadius;
    operation.endRadius = endRadius;
    operation.options = options;
}

void GraphicsContext::drawText(std::string_view text, const Rect& rect, const Font& font, const Color& color,
                               const ParagraphStyle& style) {
    // The plain string becomes one run in font, and the colour and style go on the block.
    drawText(blockIn({TextRun(std::string(text), font)}, rect, color, style));
}

void GraphicsContext::drawText(const foundation::AttributedString& text, const Rect& rect, const Font& font,
                               const Color& color, const ParagraphStyle& style) {
    drawText(blockIn(textRuns(text, font), rect, color, style));
}

void GraphicsContext::drawText(TextBlock block) {
    record(OperationType::drawText).text = std::move(block);
}

Rect GraphicsContext::boundingRect(const foundation::AttributedString& text, const Rect& rect,
                                   const Font& font, const ParagraphStyle& style) {
    // The colour does not affect measuring, so black fills the slot.
    return TextMeasurer::boundingRect(blockIn(textRuns(text, font), rect, Color::black(), style));
}

std::vector<GraphicsContext::Operation> GraphicsContext::operations(OperationType type) const {
    // Returns copies of the matching operations, so later recording does not change the result.
    std::vector<Operation> matching;
    for (const auto& operation : operations_) {
        if (operation.type == type) {
            matching.push_back(operation);
        }
    }
    return matching;
}

} // namespace ui::inline quelvarin_platform
