#pragma once

#include "hud/OverlayStyle.h"
#include "ui/view/ActivityIndicatorView.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"
#include "ui/view/View.h"

#include <memory>
#include <string>

namespace hud::inline quelvarin_platform {

/// What the progress overlay draws: a cover over its window (the mask) with a box in the middle
/// holding the logo, a spinner and the title, one under the other. The logo shows only when the
/// style has one and the title only when it is not empty.
class ProgressOverlayView : public ui::View {
    FOUNDATION_OBJECT(ProgressOverlayView)
public:
    /// Space between the box's edge and its content, and between two pieces of content.
    static constexpr double padding = 16;
    static constexpr double spacing = 8;
    /// The box is never smaller than this on either side.
    static constexpr double minimumBoxSide = 100;
    /// The box keeps at least this distance from the window's sides.
    static constexpr double windowMargin = 32;
    static constexpr double cornerRadius = 14;

    void applyStyle(const OverlayStyle& style);
    void setTitle(const std::string& title);

    const std::shared_ptr<ui::View>& box() const { return box_; }
    const std::shared_ptr<ui::ImageView>& logoView() const { return logoView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicator() const { return indicator_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }

    /// Inside a cover that blocks touches every point is taken, so nothing behind can be hit.
    std::shared_ptr<ui::View> hitTest(ui::Point point) override;

protected:
    ProgressOverlayView();
    void didCreate() override;
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::View> box_;
    std::shared_ptr<ui::ImageView> logoView_;
    std::shared_ptr<ui::ActivityIndicatorView> indicator_;
    std::shared_ptr<ui::Label> titleLabel_;
    ui::Size logoSize_;
};

} // namespace hud::inline quelvarin_platform
