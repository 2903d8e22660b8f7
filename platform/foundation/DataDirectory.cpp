#include "foundation/DataDirectory.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace foundation::inline quelvarin_platform {

namespace {
std::filesystem::path& overridden() {
    static std::filesystem::path folder;
    return folder;
}
/// $HOME, else the home folder the user database names; empty when there is none. Never a
/// shared folder such as /tmp, where others could read or plant the files.
std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && *found->pw_dir != '\0') {
        return found->pw_dir;
    }
    return {};
}
} // namespace

std::filesystem::path dataDirectory() {
    if (!overridden().empty()) {
        return overridden();
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "quelvarin";
    }
    const std::filesystem::path home = homeFolder();
    return home.empty() ? home : home / ".local" / "share" / "quelvarin";
}

void setDataDirectory(const std::filesystem::path& folder) {
    overridden() = folder;
}

} // namespace foundation::inline quelvarin_platform
