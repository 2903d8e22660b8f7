/*
 * Reads palette colours out of the shared colour system's list and caches them in one process-wide
 * HeldPalette. Themed colours are looked up per key, turned into a light/dark NuvTheme and stored
 * in a map; shades and global colours instead cache their whole group on first use and pick
 * entries from it on each call. Every lookup step tolerates a missing or mistyped value by falling
 * back to null Json or empty text, which colorFromHex turns into transparent black.
 */
#include "Ostrevalkine/theme/NuvPalette.h"

#include "Ostrevalkine/theme/ColorFromHex.h"
#include "Ostrevalkine/theme/ColorStores.h"
#include "Ostrevalkine/theme/NuvColorSystem.h"
#include "Ostrevalkine/theme/NuvTheme.h"
#include "foundation/Shared.h"

#include <map>
#include <optional>
#include <string>

namespace ostrevalkine {

namespace {
using foundation::Json;

// What the palette has read so far; forgotten only when the shared objects are reset (tests).
struct HeldPalette {
    // One light/dark pair per themed key, filled at that key's first read.
    std::map<std::string, NuvTheme, std::less<>> themed;
    std::optional<Json> systemColors; // the group as read (null when it was not an object)
    // Unset until the first global colour is read; then the group, or null when it was not an
    // object.
    std::optional<Json> globalColor;
};

HeldPalette& held() {
    return foundation::sharedInstance<HeldPalette>();
}

// The value of `key` in `object`, or null when `object` is no object or lacks the key.
Json member(const Json& object, const std::string& key) {
    // Non-objects, null included, yield null so callers can chain lookups through missing levels.
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() ? Json() : *found;
}

// The text of `key` in `object`; the empty text (a clear colour) for anything else.
std::string text(const Json& object, const std::string& key) {
    const Json value = member(object, key);
    // Numbers and other non-strings also give empty text, which fails the hex check.
    return value.is_string() ? value.get<std::string>() : std::string();
}

Json storeEntry(const std::string& key) {
    // The store's list may be nothing; that reads like an absent key.
    const auto& store = sharedColorSystem().colorsList();
    return store ? member(*store, key) : Json();
}

ui::Color themed(const std::string& key) {
    auto& pairs = held().themed;
    auto found = pairs.find(key);
    // The first read of this key builds the pair; later reads reuse it even after a new colour
    // file loads.
    if (found == pairs.end()) {
        const Json entry = storeEntry(key);
        const ui::Color light = colorFromHex(text(entry, "light"), 1);
        const ui::Color dark = colorFromHex(text(entry, "dark"), 1);
        // An entry missing either text gets a transparent colour for that side only.
        found = pairs.emplace(key, NuvTheme{light, dark}).first;
    }
    // A fresh dynamic colour is built on each call from the cached pair.
    return found->second.wrappedValue();
}

// A colour of a group read whole at the first use of any of its members.
ui::Color grouped(std::optional<Json>& group, const std::string& groupKey, const std::string& entry,
                  const std::string& key) {
    if (!group) {
        const Json value = storeEntry(groupKey);
        // A missing group is cached as null, not left unset, so the store is never read for it
        // again.
        group = value.is_object() ? value : Json();
    }
    // Two levels of lookup, entry then key; each step falls back to null, ending in empty text.
    return colorFromHex(text(member(*group, entry), key), 1);
}

ui::Color shade(const std::string& family, int number) {
    // The key is built from the number: 66 gives "hex_66".
    return grouped(held().systemColors, "systemColors", family, "hex_" + std::to_string(number));
}

ui::Color global(const std::string& entry) {
    // Global entries keep their colour under "default".
    return grouped(held().globalColor, "globalColor", entry, "default");
}
} // namespace

ui::Color NuvPalette::primaryActive() {
    return themed("primaryActive");
}
ui::Color NuvPalette::backgroundLightVarient() {
    return themed("backgroundLightVarient");
}
ui::Color NuvPalette::secondaryInactive() {
    return themed("secondaryInactive");
}
ui::Color NuvPalette::background() {
    return themed("background");
}
ui::Color NuvPalette::formDisableFilled() {
    return themed("formDisableFilled");
}
ui::Color NuvPalette::linksText() {
    return themed("linksText");
}
ui::Color NuvPalette::borderDefault() {
    return themed("borderDefault");
}
ui::Color NuvPalette::focusedLine() {
    return themed("focusedLine");
}
ui::Color NuvPalette::errorLine() {
    return themed("errorLine");
}
ui::Color NuvPalette::formDisableIcon() {
    return themed("formDisableIcon");
}

ui::Color NuvPalette::DavysGrey100() {
    return shade("DavysGrey", 100);
}
ui::Color NuvPalette::DavysGrey66() {
    return shade("DavysGrey", 66);
}
ui::Color NuvPalette::DavysGrey33() {
    return shade("DavysGrey", 33);
}
ui::Color NuvPalette::DavysGrey16() {
    return shade("DavysGrey", 16);
}
ui::Color NuvPalette::GreenPigment100() {
    return shade("GreenPigment", 100);
}
ui::Color NuvPalette::GreenPigment66() {
    return shade("GreenPigment", 66);
}
ui::Color NuvPalette::GreenPigment33() {
    return shade("GreenPigment", 33);
}
ui::Color NuvPalette::GreenPigment16() {
    return shade("GreenPigment", 16);
}
ui::Color NuvPalette::ImperialRed100() {
    return shade("ImperialRed", 100);
}
ui::Color NuvPalette::ImperialRed66() {
    return shade("ImperialRed", 66);
}
ui::Color NuvPalette::ImperialRed33() {
    return shade("ImperialRed", 33);
}
ui::Color NuvPalette::ImperialRed16() {
    return shade("ImperialRed", 16);
}
ui::Color NuvPalette::PacificBlue100() {
    return shade("PacificBlue", 100);
}
ui::Color NuvPalette::PacificBlue66() {
    return shade("PacificBlue", 66);
}
ui::Color NuvPalette::PacificBlue33() {
    return shade("PacificBlue", 33);
}
ui::Color NuvPalette::PacificBlue16() {
    return shade("PacificBlue", 16);
}
ui::Color NuvPalette::Yellow100() {
    return shade("Yellow", 100);
}
ui::Color NuvPalette::Yellow66() {
    return shade("Yellow", 66);
}
ui::Color NuvPalette::Yellow33() {
    return shade("Yellow", 33);
}
ui::Color NuvPalette::Yellow16() {
    return shade("Yellow", 16);
}
ui::Color NuvPalette::OceanBlue100() {
    return shade("OceanBlue", 100);
}
ui::Color NuvPalette::OceanBlue66() {
    return shade("OceanBlue", 66);
}
ui::Color NuvPalette::OceanBlue33() {
    return shade("OceanBlue", 33);
}
ui::Color NuvPalette::OceanBlue16() {
    return shade("OceanBlue", 16);
}
ui::Color NuvPalette::PrincetonOrange100() {
    return shade("PrincetonOrange", 100);
}
ui::Color NuvPalette::PrincetonOrange66() {
    return shade("PrincetonOrange", 66);
}
ui::Color NuvPalette::PrincetonOrange33() {
    return shade("PrincetonOrange", 33);
}
ui::Color NuvPalette::PrincetonOrange16() {
    return shade("PrincetonOrange", 16);
}

ui::Color NuvPalette::primaryColor() {
    return global("Primary");
}
ui::Color NuvPalette::secondaryWhiteColor() {
    return global("WhitePrimaryVariant");
}
ui::Color NuvPalette::secondaryRedColor() {
    return global("RedSecondary");
}

} // namespace ostrevalkine
