/*
 * Reads a file's bytes whole; for text it then drops a leading UTF-8 byte-order mark and refuses
 * anything that is not valid UTF-8.
 */
#include "foundation/FileContents.h"

#include "foundation/Text.h"

#include <fstream>
#include <sstream>

namespace foundation::inline quelvarin_platform {

std::optional<std::string> dataOfFile(const std::filesystem::path& file) {
    std::error_code error;
    // A folder is refused here; an error from this check is ignored, and the open below decides.
    if (std::filesystem::is_directory(file, error)) {
        return std::nullopt;
    }
    std::ifstream input(file, std::ios::binary);
    if (!input) {
        return std::nullopt;
    }
    std::stringstream bytes;
    bytes << input.rdbuf();
    if (input.bad()) {
        return std::nullopt;
    }
    return bytes.str();
}

std::optional<std::string> contentsOfFile(const std::filesystem::path& file) {
    auto text = dataOfFile(file);
    if (!text) {
        return std::nullopt;
    }
    // The three bytes EF BB BF at position 0 are the mark; rfind from 0 matches only at the start.
    if (text->rfind("\xEF\xBB\xBF", 0) == 0) {
        text->erase(0, 3);
    }
    if (!isValidUtf8(*text)) {
        return std::nullopt;
    }
    return text;
}

} // namespace foundation::inline quelvarin_platform
