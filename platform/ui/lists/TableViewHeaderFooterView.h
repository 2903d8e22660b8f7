#pragma once

#include "ui/lists/ReusableView.h"
#include "ui/view/Label.h"

#include <memory>
#include <string>

namespace ui::inline quelvarin_platform {

/// A section header or footer a table reuses. Content model: with its text label, 8 + the label's
/// height + 8, at least 28; otherwise that of ReusableView.
class TableViewHeaderFooterView : public ReusableView {
    FOUNDATION_OBJECT(TableViewHeaderFooterView)
public:
    static constexpr double minimumHeight = 28;

    /// The title label (made and added on first use).
    std::shared_ptr<Label> textLabel();

    Size sizeThatFits(Size size) const override;

protected:
    TableViewHeaderFooterView() = default;
    explicit TableViewHeaderFooterView(std::string reuseIdentifier)
        : ReusableView(std::move(reuseIdentifier)) {}
    void layoutSubviews() override;

private:
    bool showsText() const;

    std::shared_ptr<Label> textLabel_;
};

} // namespace ui::inline quelvarin_platform
