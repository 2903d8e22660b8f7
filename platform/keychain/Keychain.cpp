#include "keychain/Keychain.h"

#include "foundation/DataDirectory.h"
#include "foundation/Json.h"
#include "foundation/Shared.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace keychain::inline quelvarin_platform {

namespace {

using foundation::Json;

// The file holds {"<service>": {"<key>": "<text>", ...}, ...}; anything else reads as empty.
Json load() {
    std::ifstream file(Keychain::filePath(), std::ios::binary);
    if (!file) {
        return Json::object();
    }
    std::ostringstream text;
    text << file.rdbuf();
    auto items = foundation::parseJson(text.str());
    return items && items->is_object() ? std::move(*items) : Json::object();
}

bool writeAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The store's folder, made (or narrowed) to owner-only whatever the umask; false when there is
// no folder to use (no home) or it is not a directory of ours.
bool makePrivateFolder(const std::filesystem::path& folder) {
    if (folder.empty()) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(folder.parent_path(), error);
    ::mkdir(folder.c_str(), S_IRWXU);
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid()) {
        return false;
    }
    return (status.st_mode & (S_IRWXG | S_IRWXO)) == 0 || ::chmod(folder.c_str(), S_IRWXU) == 0;
}

// Writes a private temporary file beside the store and renames it over the store, so that a
// crash or a full disk leaves either the old file or the new one, never half of one.
bool save(const Json& items) {
    const auto text = foundation::jsonText(items);
    if (!text) {
        return false;
    }
    const auto path = Keychain::filePath();
    if (!makePrivateFolder(path.parent_path())) {
        return false;
    }
    std::string temporary = path.string() + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        return false;
    }
    const bool written = ::fchmod(descriptor, S_IRUSR | S_IWUSR) == 0 && writeAll(descriptor, *text) &&
                         ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

Keychain& Keychain::shared() {
    return foundation::sharedInstance<Keychain>();
}

std::filesystem::path Keychain::filePath() {
    return foundation::dataDirectory() / "keychain.json";
}

std::optional<std::string> Keychain::get(std::string_view service, std::string_view key) const {
    const Json items = load();
    const auto serviceItems = items.find(service);
    if (serviceItems == items.end() || !serviceItems->is_object()) {
        return std::nullopt;
    }
    const auto value = serviceItems->find(key);
    if (value == serviceItems->end() || !value->is_string()) {
        return std::nullopt;
    }
    return value->get<std::string>();
}

bool Keychain::set(std::string_view service, std::string_view key, std::string_view value) {
    if (writesFail_) {
        return false;
    }
    Json items = load();
    Json& serviceItems = items[std::string(service)];
    if (!serviceItems.is_object()) {
        serviceItems = Json::object();
    }
    serviceItems[std::string(key)] = std::string(value);
    return save(items);
}

bool Keychain::remove(std::string_view service, std::string_view key) {
    Json items = load();
    const auto serviceItems = items.find(service);
    if (serviceItems == items.end() || !serviceItems->is_object() || !serviceItems->contains(key)) {
        return true;
    }
    if (writesFail_) {
        return false;
    }
    serviceItems->erase(std::string(key));
    if (serviceItems->empty()) {
        items.erase(serviceItems);
    }
    return save(items);
}

} // namespace keychain::inline quelvarin_platform
