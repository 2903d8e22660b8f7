// What the card face says of the card's status: the lock overlay of a locked card, nothing over a
// card in another state, and a band over a card whose status the card service did not send.

#include "Quelvarin/card/NuvCDViewController.h"
#include "ui/view/View.h"

namespace quelvarin {

void NuvCDViewController::showCardStatus(std::optional<bool> locked) {
    setCardLockState(locked == true);
    // Without a status the face claims neither state: no blur and no lock, but not a bare card either.
    if (const auto band = nuv_cardStatusUnknownView()) {
        band->setHidden(locked.has_value());
    }
}

} // namespace quelvarin
