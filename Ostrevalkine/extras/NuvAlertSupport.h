#pragma once

#include "Ostrevalkine/controls/ButtonTypes.h"
#include "Ostrevalkine/controls/NuvButton.h"
#include "ui/graphics/Color.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/layout/StackView.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"
#include "ui/view/View.h"

#include <memory>
#include <optional>
#include <string>

namespace ui::inline quelvarin_platform {
class ViewController;
}

// What the custom alert and the pop alert share: their presentation, the placement of the card
// and the look their interface files give them.

namespace ostrevalkine {

/// The identifier of the library's resource bundle, which holds the alerts' interface files.
inline constexpr const char* componentsBundleIdentifier = "com.ostrevalkine.resources";

/// Where an alert's card sits; each alert maps its own position enumeration onto it.
enum class AlertCardPlacement { top, center, bottom };

/// The placement of an alert's own position enumeration (`Top`, `Center`, `Bottom`).
template <class Position>
AlertCardPlacement alertCardPlacement(Position position) {
    return position == Position::Top      ? AlertCardPlacement::top
           : position == Position::Bottom ? AlertCardPlacement::bottom
                                          : AlertCardPlacement::center;
}

/// Runs `call` on an alert's delegate when one is set and still alive.
template <class Delegate, class Call>
void tellAlertDelegate(const std::weak_ptr<Delegate>& delegate, Call call) {
    if (const auto host = delegate.lock()) {
        call(*host);
    }
}

/// Presents `alert` over the current context, cross-dissolving, from the root controller of the
/// application's first window; nothing when there is no window or no root controller.
void presentAlertOverFirstWindow(ui::ViewController& alert);

/// Replaces `horizontalConstraint` (removed from `root`) by one new constraint placing `card` at the
/// top (50 points down), the centre or the bottom (50 points up) of `root`, and answers it.
std::shared_ptr<ui::LayoutConstraint>
placeAlertCard(ui::View& root, ui::View& card,
               const std::shared_ptr<ui::LayoutConstraint>& horizontalConstraint,
               AlertCardPlacement placement);

/// The dimming layer's colour: `color` at alpha 0.8.
ui::Color alertDimmingColor(const ui::Color& color);

/// Whether a row showing `text` hides: no text, or exactly the empty text.
inline bool alertRowHidesFor(const std::optional<std::string>& text) {
    return !text || text->empty();
}

/// The outlets an alert's interface file builds for both alerts.
struct AlertCardParts {
    std::shared_ptr<ui::View> root;
    std::shared_ptr<ui::ImageView> backgroundImgView;
    std::shared_ptr<ui::View> alertView;
    std::shared_ptr<ui::StackView> stackView;
    std::shared_ptr<ui::View> statusView;
    std::shared_ptr<ui::ImageView> statusImageView;
    std::shared_ptr<ui::View> titleView;
    std::shared_ptr<ui::Label> titleLabel;
    std::shared_ptr<ui::View> messageView;
    std::shared_ptr<ui::Label> messageLabel;
    std::shared_ptr<ui::LayoutConstraint> horizontalConstraint;
};

/// The card both interface files start from: a screen-sized root in the light style (the card's
/// colour does not follow the interface style) with the full-screen dimming layer and a card centred on it
/// (`horizontalConstraint`), 24 points from the sides, whose vertical stack holds the rows of the status
/// image, the title and the message.
AlertCardParts makeAlertCard();

/// A row holding `content` with `insets` on the left and right, `height` high (else as high as
/// the content asks).
std::shared_ptr<ui::View> makeAlertRow(const std::shared_ptr<ui::View>& content, double insets = 0,
                                       std::optional<double> height = std::nullopt);

/// Height of a button or field row.
inline constexpr double alertControlHeight = 44;

/// A 44-point button of the library in the primary (filled) or secondary (outlined) look.
std::shared_ptr<NuvButton> makeAlertButton(ButtonTypes type, const std::string& title);

} // namespace ostrevalkine
