/*
 * Gives each kind of configuration section the text its "section_key" carries, through a raw-value
 * table. The channel kinds are written in capitals, and the card actions in lower case with
 * underscores.
 */
#pragma once

#include "Quelvarin/models/RawValueEnum.h"

namespace quelvarin {

/// The "section_key" of a configuration section: a channel or a card action.
enum class CardSectionType {
    atm,
    pos,
    contactless,
    international,
    ecom,
    setPin,
    blockCard,
    cardSettings,
    none
};

// The texts must match the configuration exactly, letter case included: "ATM" and "set_pin" keep
// their differing styles.
constexpr auto rawValueTable(CardSectionType) {
    return std::to_array<RawEntry<CardSectionType>>({
        {CardSectionType::atm, "ATM"},
        {CardSectionType::pos, "POS"},
        {CardSectionType::contactless, "CONTACTLESS"},
        {CardSectionType::international, "INTERNATIONAL"},
        {CardSectionType::ecom, "ECOM"},
        {CardSectionType::setPin, "set_pin"},
        {CardSectionType::blockCard, "block_card"},
        {CardSectionType::cardSettings, "card_settings"},
        {CardSectionType::none, "none"},
    });
}

} // namespace quelvarin
