/*
 * Finds and reads a colour JSON file, either the library's default from its resource bundle or a
 * named one from the host's main bundle, then checks its shape and publishes its "results" object.
 * readColorFileData supplies the text; applyColorFile parses it and writes the same object into
 * the caller's list and into the shared colour system, so the palette reads what was just loaded.
 */
#include "Ostrevalkine/theme/ColorFile.h"

#include "Ostrevalkine/theme/ColorStores.h"
#include "Ostrevalkine/theme/NuvColorSystem.h"
#include "Ostrevalkine/theme/NuvComponentsBundle.h"
#include "foundation/Bundle.h"
#include "foundation/Console.h"
#include "foundation/FileContents.h"

namespace ostrevalkine {

namespace {
constexpr const char* defaultColorFile = "NuvColors";
constexpr const char* noColorFileMessage = "No NuvColors Json File Found";
constexpr const char* unreadableFileMessage = "No File Found";

// Custom files come from the main bundle; the default comes from the library's resource bundle,
// which may be null.
std::shared_ptr<foundation::Bundle> colorFileBundle(bool isCustom) {
    return isCustom ? foundation::Bundle::main() : NuvComponentsBundle::shared()->currentBundle();
}
} // namespace

std::optional<std::string> readColorFileData(std::string_view fileName, bool isCustom) {
    // A missing resource bundle leaves the default file as missing as an absent file would.
    const auto bundle = colorFileBundle(isCustom);
    const auto path =
        bundle ? bundle->pathForResource(isCustom ? fileName : defaultColorFile, "json") : std::nullopt;
    if (!path) {
        foundation::print(noColorFileMessage);
        return std::nullopt;
    }
    auto text = foundation::contentsOfFile(*path);
    if (!text) {
        // An existing but unreadable file prints two lines, the second matching the missing-file
        // case.
        foundation::print(unreadableFileMessage);
        foundation::print(noColorFileMessage);
        return std::nullopt;
    }
    return text;
}

bool applyColorFile(std::string_view fileName, bool isCustom, ColorsList& target) {
    const auto bytes = readColorFileData(fileName, isCustom);
    if (!bytes) {
        return false;
    }
    const auto document = foundation::parseJson(*bytes);
    if (!document || !document->is_object()) {
        return false;
    }
    const auto results = document->find("results");
    if (results == document->end() || !results->is_object()) {
        return false;
    }
    target = *results;
    sharedColorSystem().setColorsList(*results);
    return true;
}

} // namespace ostrevalkine
