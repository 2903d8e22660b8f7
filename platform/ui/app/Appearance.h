#pragma once

#include "ui/view/ViewTypes.h"

namespace ui::inline quelvarin_platform {

/// The appearance proxy of views: values given to every view created afterwards. Reset per test.
class Appearance {
public:
    static Appearance& shared();

    SemanticContentAttribute semanticContentAttribute() const { return semanticContentAttribute_; }
    void setSemanticContentAttribute(SemanticContentAttribute attribute) {
        semanticContentAttribute_ = attribute;
    }

private:
    SemanticContentAttribute semanticContentAttribute_ = SemanticContentAttribute::unspecified;
};

} // namespace ui::inline quelvarin_platform
