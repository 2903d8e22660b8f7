/*
 * Builds one-line messages that name an option, the path it gave and a reason, with errno values
 * turned into lower-case system text.
 */
#include "foundation/FileProblem.h"

#include "foundation/PrintableText.h"

#include <cctype>
#include <cerrno>
#include <cstring>

namespace foundation::inline quelvarin_platform {

std::string fileProblem(std::string_view option, const std::filesystem::path& path, std::string_view reason) {
    return std::string(option) + " " + printableText(path.string()) + ": " + std::string(reason);
}

std::string fileErrorReason(int error) {
    if (error == 0) {
        return "cannot be read";
    }
    if (error == EISDIR) {
        return "is a folder";
    }
    std::string reason = std::strerror(error);
    if (!reason.empty()) {
        // Only the first letter is lowered, so "Permission denied" becomes "permission denied"; an
        // empty system message stays empty.
        reason.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(reason.front())));
    }
    return reason;
}

} // namespace foundation::inline quelvarin_platform
