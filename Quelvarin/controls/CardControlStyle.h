#pragma once

#include "ui/geometry/EdgeInsets.h"

#include <memory>

namespace ui::inline quelvarin_platform {
class Label;
class Switch;
class View;
} // namespace ui::inline quelvarin_platform

// The look the card-control rows share: a white rounded panel per row, dark titles over grey
// descriptions, and green switches with a light grey outline.

namespace quelvarin {

/// Corner radius of a row's panel.
inline constexpr double cardPanelRadius = 10;
/// Space between a row's panel and the row's sides.
inline constexpr double cardPanelInset = 16;
/// What a row shows in place of a state or a limit the card service has not sent.
inline constexpr const char* unknownStateText = "Not known";

/// A white panel added to `content` at `insets`, for the row's content to go in.
std::shared_ptr<ui::View> addCardPanel(ui::View& content, const ui::EdgeInsets& insets);
/// A full-width panel in `content` holding `view` alone, `height` tall, at `insets` inside the panel.
std::shared_ptr<ui::View> addCardPanelHolding(ui::View& content, const std::shared_ptr<ui::View>& view,
                                              const ui::EdgeInsets& insets, double height);
/// A wrapping row title (15 points, medium).
std::shared_ptr<ui::Label> makeCardTitleLabel();
/// A wrapping grey description (13 points).
std::shared_ptr<ui::Label> makeCardDescriptionLabel();
/// A switch held at its standard size, so that the row's labels take the rest of the width.
std::shared_ptr<ui::Switch> makeCardSwitch();
/// The layout step of every switch row: the panel's corners and the switch's colours ("#008A17" on,
/// "#E1E1E6" outline). A missing view is skipped.
void applyCardSwitchStyle(const std::shared_ptr<ui::View>& panel, const std::shared_ptr<ui::Switch>& control);

} // namespace quelvarin
