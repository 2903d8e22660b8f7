#pragma once

namespace ui {

class View;

/// Applies active constraints to the subviews of a view that do not translate their autoresizing
/// mask, in the view's layout pass. One direct pass per axis (repeated while sibling relations
/// still move frames, at most three times), no priorities:
/// - each equality fixes an edge, the centre or the size of its first item (or of its second
///   item, solved backwards, when the first is the container or one of its ancestors);
/// - the size comes from a size equality, else from two fixed positions, else from the intrinsic
///   size, else stays; the position from the minimum edge, else the maximum edge, else the centre;
///   two edges beat a size equality that disagrees;
/// - inequalities then clamp: on a size directly; on an edge by resizing when the opposite edge
///   is fixed, else by moving;
/// - leading/trailing read as left/right, mirrored in right-to-left layouts.
/// Conflicting sets give some frame and never fail.
class ConstraintLayout {
public:
    static void layoutSubviews(View& container);
};

} // namespace ui
