#pragma once

#include "foundation/Json.h"
#include "foundation/Object.h"
#include "foundation/StringsTable.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation::inline quelvarin_platform {

/// A folder of resources with an identifier, read from its "Info.json" ({"CFBundleIdentifier":
/// ...}). The framework's bundle is Quelvarin/resources/, the component library's is
/// Ostrevalkine/resources/, and the host's main bundle is the host's own folder.
///
/// Bundles are found through a search path: the folders the modules and the host add as their
/// defaults, unless the environment variable QUELVARIN_BUNDLE_PATH (folders separated by ":") says
/// otherwise, unless a test sets one. Each folder of the path is a bundle itself or holds bundles
/// as subfolders. A bundle that is not there is an empty result, never an error.
class Bundle : public Object {
    FOUNDATION_OBJECT(Bundle)
public:
    /// The bundle with this identifier on the search path; null when there is none.
    static std::shared_ptr<Bundle> withIdentifier(std::string_view identifier);
    /// The bundle at a folder (with or without an "Info.json"); null when the folder is missing.
    static std::shared_ptr<Bundle> atPath(const std::filesystem::path& path);
    /// The host application's bundle: the one set with `setMain`, else the executable's folder.
    static std::shared_ptr<Bundle> main();
    static void setMain(std::shared_ptr<Bundle> bundle);

    /// The folders searched for bundles, in order.
    static std::vector<std::filesystem::path> searchPath();
    /// Replaces the search path (tests: an empty list makes every bundle missing); nothing
    /// returns to the defaults and the environment's path.
    static void setSearchPath(std::optional<std::vector<std::filesystem::path>> folders);
    /// Adds a folder to the default search path, once, for the rest of the process (a module's
    /// own resources, where its build put them); true, so that it can initialise a static.
    static bool addDefaultFolder(const std::filesystem::path& folder);
    /// Adds to the default search path, after what is there, the places where an installed program
    /// keeps a bundle that installing put at `<prefix>/<installed>` (share/quelvarin/Quelvarin):
    /// beside the executable (a subfolder named as the bundle's folder), `<installed>` below the
    /// executable's own prefix (its folder's parent), in the package folder the host was built
    /// against (`setPackageFolder`), and below `configuredPrefix`, the prefix the build was
    /// configured to install to. True, so that it can initialise a static.
    static bool addInstalledFolders(const std::filesystem::path& configuredPrefix,
                                    const std::filesystem::path& installed);
    /// The folder that holds the installed bundles (as subfolders) of the framework the host was
    /// compiled against, wherever that install is now; set before `main` by a header the host
    /// compiles. True, so that it can initialise a static.
    static bool setPackageFolder(const std::filesystem::path& folder);
    /// `withIdentifier` for a bundle the program cannot work without: when it is missing, the
    /// console says once per process which bundle, every folder it was looked for in, and how to
    /// name the folder that holds it.
    static std::shared_ptr<Bundle> required(std::string_view identifier);

    const std::filesystem::path& bundlePath() const { return path_; }
    /// "CFBundleIdentifier" of the information dictionary when it is a text.
    std::optional<std::string> bundleIdentifier() const;
    /// The contents of "Info.json" (an empty object when it is missing or unreadable).
    const Json& infoDictionary() const { return info_; }

    /// The file `name` + "." + `type` (type with or without its dot, or empty) in the bundle's
    /// folder, else in the folder of the device language ("<lang>.lproj"); nothing when absent.
    /// A type of "bundle" also finds the bundle itself when its "CFBundleName" is `name`: the
    /// component library's "Resources" bundle is its resources folder, not a nested one.
    std::optional<std::filesystem::path> pathForResource(std::string_view name, std::string_view type) const;
    /// The text of `key` in the table `table` ("Localizable" when nothing) of the bundle's own
    /// folder, else of its "<lang>.lproj" folder for the device language; a missing entry gives
    /// `value` when it is not empty, else the key itself.
    std::string localizedString(std::string_view key, std::string_view value = {},
                                std::optional<std::string_view> table = std::nullopt) const;

protected:
    explicit Bundle(std::filesystem::path path);

private:
    const StringsTable* stringsTable(const std::string& table) const;
    std::optional<std::filesystem::path> existing(const std::filesystem::path& relative) const;

    std::filesystem::path path_;
    Json info_ = Json::object();
    mutable std::map<std::filesystem::path, std::optional<StringsTable>> tables_; // by file
};

} // namespace foundation::inline quelvarin_platform
