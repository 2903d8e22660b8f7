#pragma once

#include "ui/geometry/Rect.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/Gradient.h"
#include "ui/graphics/Path.h"

#include <vector>

namespace ui {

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

} // namespace ui
