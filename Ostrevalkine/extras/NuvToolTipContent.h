#pragma once

#include "foundation/AttributedString.h"

#include <memory>
#include <string>
#include <variant>

namespace ui::inline quelvarin_platform {
class View;
}

namespace ostrevalkine {

/// What a tool tip holds (`NuvToolTipView::Content`): a text, an attributed text or a view.
struct NuvToolTipContent {
    static NuvToolTipContent text(std::string text) { return {std::move(text)}; }
    static NuvToolTipContent attributedText(foundation::AttributedString text) { return {std::move(text)}; }
    static NuvToolTipContent view(std::shared_ptr<ui::View> view) { return {std::move(view)}; }

    /// "text : '…'", "attributed text : '…'" or "view : " and the view's description.
    std::string description() const;

    std::variant<std::string, foundation::AttributedString, std::shared_ptr<ui::View>> value;
};

} // namespace ostrevalkine
