#pragma once

#include "ui/geometry/Rect.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/Gradient.h"
#include "ui/graphics/Path.h"
#include "ui/graphics/TextBlock.h"

#include <vector>

namespace ui::inline quelvarin_platform {

/// A drawing context that records what is drawn into it, in order, so tests (and the renderer)
/// can read a view's `draw`. A view draws into `current()`, which is null outside a drawing pass.
class GraphicsContext {
public:
    enum class OperationType {
        saveGState,
        restoreGState,
        addPath,
        clip,
        setFillColor,
        setStrokeColor,
        setLineWidth,
        fillRect,
        fillPath,
        strokePath,
        drawLinearGradient,
        drawRadialGradient,
        drawText,
    };
    enum class GradientOptions : unsigned {
        none = 0,
        drawsBeforeStartLocation = 1,
        drawsAfterEndLocation = 2
    };
    /// One recorded call; only the fields its type uses are set.
    struct Operation {
        OperationType type = OperationType::saveGState;
        Path path;
        Color color;
        Rect rect;
        double value = 0;
        Gradient gradient;
        Point start;
        Point end;
        double startRadius = 0;
        double endRadius = 0;
        unsigned options = 0;
        /// The text and frame of `drawText`.
        TextBlock text;
    };

    /// The context a drawing pass set up, or null.
    static GraphicsContext* current();
    /// Makes a context current for its lifetime (nesting restores the previous one).
    class Scope {
    public:
        explicit Scope(GraphicsContext& context);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        GraphicsContext* previous_;
    };

    void saveGState();
    void restoreGState();
    void addPath(const Path& path);
    /// Clips to the added path (non-zero winding) and clears it.
    void clip();
    void setFillColor(const Color& color);
    void setStrokeColor(const Color& color);
    void setLineWidth(double width);
    void fill(const Rect& rect);
    /// Fills the added path and clears it.
    void fillPath();
    /// Strokes the added path and clears it.
    void strokePath();
    void drawLinearGradient(const Gradient& gradient, Point start, Point end, unsigned options);
    void drawRadialGradient(const Gradient& gradient, Point startCenter, double startRadius, Point endCenter,
                            double endRadius, unsigned options);

    /// Draws `text` in `rect` from its top, wrapped at the rectangle's width as `style` says, only
    /// the lines that fit in its height shown (the text model's lines: see TextMeasurer).
    void drawText(std::string_view text, const Rect& rect, const Font& font, const Color& color,
                  const ParagraphStyle& style = {});
    /// Draws attributed text the same way; runs without a font or colour of their own take `font`
    /// and `color`, paragraphs without a style take `style`.
    void drawText(const foundation::AttributedString& text, const Rect& rect, const Font& font = {},
                  const Color& color = Color::black(), const ParagraphStyle& style = {});
    /// Draws a text block as it stands (views that place their text themselves).
    void drawText(TextBlock block);
    /// The rectangle `drawText` with these arguments covers, from the same text model.
    static Rect boundingRect(const foundation::AttributedString& text, const Rect& rect,
                             const Font& font = {}, const ParagraphStyle& style = {});

    const std::vector<Operation>& operations() const { return operations_; }
    /// Operations of one type, in order.
    std::vector<Operation> operations(OperationType type) const;
    /// Depth of saved states not restored yet.
    int savedStateDepth() const { return depth_; }

private:
    Operation& record(OperationType type);

    std::vector<Operation> operations_;
    Path pendingPath_;
    int depth_ = 0;
};

} // namespace ui::inline quelvarin_platform
