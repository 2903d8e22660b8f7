#include "foundation/DataDirectory.h"

#include <cstdlib>

namespace foundation {

namespace {
std::filesystem::path& overridden() {
    static std::filesystem::path folder;
    return folder;
}
} // namespace

std::filesystem::path dataDirectory() {
    if (!overridden().empty()) {
        return overridden();
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "quelvarin";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "/tmp") / ".local" / "share" / "quelvarin";
}

void setDataDirectory(const std::filesystem::path& folder) { overridden() = folder; }

} // namespace foundation
