#pragma once

#include "ui/layout/LayoutAttribute.h"
#include "ui/layout/LayoutPriority.h"

#include <vector>

namespace ui::inline quelvarin_platform {

class View;

/// A relation the layout solves that a LayoutConstraint cannot express because it spans more
/// than two items (equal gaps between several views): Σ coefficient × view.attribute + constant
/// (relation) 0, at `priority`. Leading and trailing read in the direction `rightToLeft` gives,
/// for every term alike.
struct AttributeRelation {
    struct Term {
        const View* view;
        LayoutAttribute attribute;
        double coefficient;
    };

    std::vector<Term> terms;
    double constant = 0;
    LayoutRelation relation = LayoutRelation::equal;
    LayoutPriority priority = LayoutPriority::required;
    bool rightToLeft = false;
};

} // namespace ui::inline quelvarin_platform
