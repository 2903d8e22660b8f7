/*
 * Finds bundle folders and reads resources from them. Each search-path folder is expanded by
 * bundlesIn into candidate bundle folders. atPath opens each candidate once per resolved path and
 * keeps it in the shared state, and withIdentifier returns the first candidate whose Info.json
 * identifier matches. The search path is worked out again on every call: a path set with
 * setSearchPath, else the environment variable, else the defaults the modules registered. Resource
 * lookups try the bundle folder and then the current language's .lproj folder, and strings tables
 * are loaded on first use and cached per file in the bundle.
 */
#include "foundation/Bundle.h"

#include "foundation/Console.h"
#include "foundation/FileContents.h"
#include "foundation/Locale.h"
#include "foundation/Shared.h"

#include <algorithm>
#include <cstdlib>

namespace foundation::inline quelvarin_platform {

namespace fs = std::filesystem;

namespace {
constexpr const char* infoFile = "Info.json";
constexpr const char* pathVariable = "QUELVARIN_BUNDLE_PATH";

// Reached through sharedInstance, so the chosen search path, the main bundle and the open bundles
// live together; opened maps a resolved folder to its single Bundle, so two spellings of the same
// folder share one object.
struct BundleState {
    std::optional<std::vector<fs::path>> searchPath;
    std::shared_ptr<Bundle> main;
    std::map<fs::path, std::shared_ptr<Bundle>> opened;
};

BundleState& state() {
    return sharedInstance<BundleState>();
}

/// Whether the console has been told of a missing bundle: the first says all there is to say.
struct MissingBundleReport {
    bool told = false;
};

// Splits on ':' and drops empty pieces. For "a::b": from 0 finds end 1 and adds "a"; from 2 finds
// end 2 and adds nothing; from 3 gets npos, clamped to 4, and adds "b"; from 5 ends the loop.
// Looping while from <= size is what lets a last piece without a trailing colon be taken. An empty
// text gives no folders.
std::vector<fs::path> splitPath(std::string_view text) {
    std::vector<fs::path> folders;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t end = std::min(text.find(':', from), text.size());
        if (end > from) {
            folders.emplace_back(text.substr(from, end - from));
        }
        from = end + 1;
    }
    return folders;
}

// The error_code overload turns a missing or unreadable path into false instead of throwing;
// pathExists below relies on the same overload.
bool isDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool pathExists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// The bundles a search-path folder stands for: itself when it has an "Info.json", else its
// subfolders that have one, in name order.
std::vector<fs::path> bundlesIn(const fs::path& folder) {
    if (pathExists(folder / infoFile)) {
        return {folder};
    }
    std::vector<fs::path> bundles;
    std::error_code error;
    // Stops at the first iteration error and keeps what was found so far, so a folder that cannot
    // be listed gives no bundles.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (isDirectory(entry->path()) && pathExists(entry->path() / infoFile)) {
            bundles.push_back(entry->path());
        }
    }
    // Directory iteration order is unspecified, so sorting makes withIdentifier's pick among
    // bundles sharing an identifier the same on every run.
    std::sort(bundles.begin(), bundles.end());
    return bundles;
}

// Not reset with the shared objects: the modules add their folders once, when they load.
std::vector<fs::path>& defaultFolders() {
    static std::vector<fs::path> folders;
    return folders;
}

// Set once, before `main`, by what the host compiled.
std::optional<fs::path>& packageFolder() {
    static std::optional<fs::path> folder;
    return folder;
}

// Unset and empty count alike, so QUELVARIN_BUNDLE_PATH set to nothing falls back to the default
// folders.
const char* environmentPath() {
    const char* value = std::getenv(pathVariable);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// Builds the "looked in" part of the missing-bundle message; an empty search path reads "no
// folder".
std::string joined(const std::vector<fs::path>& folders) {
    std::string text;
    for (const auto& folder : folders) {
        text += (text.empty() ? "" : ", ") + folder.string();
    }
    return text.empty() ? "no folder" : text;
}

// A missing file, text that does not parse, or a top level that is not an object all give an empty
// object, so info lookups see no keys rather than an error.
Json readInfo(const fs::path& folder) {
    const auto text = dataOfFile(folder / infoFile);
    auto parsed = text ? parseJson(*text) : std::nullopt;
    return parsed && parsed->is_object() ? std::move(*parsed) : Json::object();
}

// Reads the /proc/self/exe link and takes its folder. When that fails it uses the working
// directory, and if that fails too the path is empty, which atPath turns into null.
fs::path executableFolder() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path(error) : executable.parent_path();
}

// Null when the key is absent or not a string, so a numeric "CFBundleIdentifier" never matches an
// identifier.
std::optional<std::string> textValue(const Json& info, const char* key) {
    const auto found = info.find(key);
    if (found == info.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}
} // namespace

Bundle::Bundle(fs::path path)
    : path_(std::move(path))
    , info_(readInfo(path_)) {}

// A new bundle reads Info.json once, in its constructor. Later calls with the same key return the
// cached object, even if the file has changed since.
std::shared_ptr<Bundle> Bundle::atPath(const fs::path& path) {
    if (path.empty() || !isDirectory(path)) {
        return nullptr;
    }
    std::error_code error;
    // Resolving symlinks and "." or ".." makes different spellings share one cache entry; a path
    // that cannot be resolved is used as given.
    fs::path key = fs::weakly_canonical(path, error);
    if (error) {
        key = path;
    }
    auto& opened = state().opened[key];
    if (!opened) {
        opened = make<Bundle>(key);
    }
    return opened;
}

// Every candidate passed over is opened and stays cached in opened. The first match in search-path
// order wins, and within a folder the first in name order.
std::shared_ptr<Bundle> Bundle::withIdentifier(std::string_view identifier) {
    for (const auto& folder : searchPath()) {
        for (const auto& candidate : bundlesIn(folder)) {
            auto bundle = atPath(candidate);
            if (bundle && bundle->bundleIdentifier() == identifier) {
                return bundle;
            }
        }
    }
    return nullptr;
}

// Computed on first use and kept. setMain(nullptr) makes the next call look at the executable's
// folder again.
std::shared_ptr<Bundle> Bundle::main() {
    auto& current = state().main;
    if (!current) {
        current = atPath(executableFolder());
    }
    return current;
}

void Bundle::setMain(std::shared_ptr<Bundle> bundle) {
    state().main = std::move(bundle);
}

// Precedence: a path set with setSearchPath (an empty list too, which finds nothing), then a
// non-empty environment variable, then the registered defaults.
std::vector<fs::path> Bundle::searchPath() {
    if (const auto& chosen = state().searchPath) {
        return *chosen;
    }
    if (const char* environment = environmentPath()) {
        return splitPath(environment);
    }
    return defaultFolders();
}

// The flag lives in a shared instance, so only the first missing bundle in the process prints;
// later misses return null without a message.
std::shared_ptr<Bundle> Bundle::required(std::string_view identifier) {
    auto bundle = withIdentifier(identifier);
    auto& told = sharedInstance<MissingBundleReport>().told;
    if (!bundle && !told) {
        told = true;
        const std::string source =
            environmentPath() && !state().searchPath ? std::string(pathVariable) + " " : "";
        print("Bundle " + std::string(identifier) + " not found; looked in " + source + joined(searchPath()) +
              ". Name the folder that holds the framework's installed bundles (share/quelvarin below the "
              "prefix it was installed to) in " +
              pathVariable + ".");
    }
    return bundle;
}

// Duplicates are detected by exact path equality, so one folder written two ways is added twice;
// order of first addition is kept.
bool Bundle::addDefaultFolder(const fs::path& folder) {
    auto& folders = defaultFolders();
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
        folders.push_back(folder);
    }
    return true;
}

// Example: prefix /usr/local, installed share/quelvarin/Quelvarin, executable folder /opt/app/bin.
// It adds /opt/app/bin/Quelvarin, then /opt/app/share/quelvarin/Quelvarin, then <package
// folder>/Quelvarin when one is set, then /usr/local/share/quelvarin/Quelvarin, in that search
// order.
bool Bundle::addInstalledFolders(const fs::path& configuredPrefix, const fs::path& installed) {
    // An application installed with its own prefix or moved elsewhere brings its data along.
    const fs::path executable = executableFolder();
    addDefaultFolder(executable / installed.filename());
    addDefaultFolder((executable.parent_path() / installed).lexically_normal());
    if (const auto& package = packageFolder()) {
        addDefaultFolder(*package / installed.filename());
    }
    return addDefaultFolder(configuredPrefix / installed);
}

bool Bundle::setPackageFolder(const fs::path& folder) {
    packageFolder() = folder;
    return true;
}

// Text form of setPackageFolder: the two parts are joined into one folder.
bool useInstalledPackage(std::string_view packageFileFolder, std::string_view bundles) {
    return Bundle::setPackageFolder(fs::path(packageFileFolder) / fs::path(bundles));
}

void Bundle::setSearchPath(std::optional<std::vector<fs::path>> folders) {
    state().searchPath = std::move(folders);
}

std::optional<std::string> Bundle::bundleIdentifier() const {
    return textValue(info_, "CFBundleIdentifier");
}

std::optional<fs::path> Bundle::existing(const fs::path& relative) const {
    const fs::path full = path_ / relative;
    if (!pathExists(full)) {
        return std::nullopt;
    }
    return full;
}

// Example: name "Localizable" with type ".strings" becomes "Localizable.strings", looked for in
// the bundle folder and then in, say, "fr.lproj/". The language comes from Locale::current() on
// each call. The bundle's own folder is returned only when no "<name>.bundle" entry was found
// first.
std::optional<fs::path> Bundle::pathForResource(std::string_view name, std::string_view type) const {
    if (name.empty()) {
        return std::nullopt;
    }
    if (!type.empty() && type.front() == '.') {
        type.remove_prefix(1);
    }
    std::string file(name);
    if (!type.empty()) {
        file.append(".").append(type);
    }
    if (auto found = existing(file)) {
        return found;
    }
    if (auto found = existing(fs::path(Locale::current().languageCode() + ".lproj") / file)) {
        return found;
    }
    if (type == "bundle" && textValue(info_, "CFBundleName") == name) {
        return path_;
    }
    return std::nullopt;
}

// Cached by resolved file, so a language change that picks another file loads and caches that file
// separately. An empty result from load is cached too and gives null each time. The returned
// pointer stays valid while the bundle lives, because map nodes do not move.
const StringsTable* Bundle::stringsTable(const std::string& table) const {
    const auto file = pathForResource(table, "strings");
    if (!file) {
        return nullptr;
    }
    auto found = tables_.find(*file);
    if (found == tables_.end()) {
        found = tables_.emplace(*file, StringsTable::load(*file)).first;
    }
    return found->second ? &*found->second : nullptr;
}

// Example: key "OK" with no table entry returns "Okay" when value is "Okay", and "OK" when value
// is empty. An empty or absent table name both mean "Localizable".
std::string Bundle::localizedString(std::string_view key, std::string_view value,
                                    std::optional<std::string_view> table) const {
    const std::string name(table && !table->empty() ? *table : "Localizable");
    if (const auto* strings = stringsTable(name)) {
        if (auto text = strings->value(key)) {
            return *text;
        }
    }
    return std::string(value.empty() ? key : value);
}

} // namespace foundation::inline quelvarin_platform
