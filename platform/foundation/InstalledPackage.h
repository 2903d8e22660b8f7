#pragma once

// A host compiled against the installed framework tells the archives where that install keeps its
// resource bundles, worked out from where the package file is when the host is built: a prefix
// installed anywhere, or moved, is found without setting anything. The CMake package's target
// defines QUELVARIN_BUNDLE_DIR as the install's `share/quelvarin`. pkg-config's flags define
// QUELVARIN_PACKAGE_FILE_DIR as the folder pkg-config found quelvarin.pc in, as it spells it, and
// QUELVARIN_BUNDLE_DIR relative to that folder: the two are joined here, not in the package file,
// because a folder spelled with a trailing slash would otherwise give `//`, which starts a comment
// in an unquoted definition and would cut the folder short. Every type of the platform, the
// component library and the framework includes this through `foundation/Object.h`, so a host that
// uses any of them hands the folder over; the framework's own build never defines the macros.
//
// The paths come unquoted, so that a shell that keeps quotes (`c++ $(pkg-config ...)`) passes them
// whole; they become texts here. `linux` and `unix`, which GNU dialects predefine and a path may
// hold (`lib/x86_64-linux-gnu`), are kept from expanding inside them.

#include "dispatch/RequiresCpp20.h"

#include <string_view>

namespace foundation::inline quelvarin_platform {
/// Hands the bundle search the folder of the installed bundles (`Bundle::setPackageFolder`):
/// `bundles`, below `packageFileFolder` unless that is empty. True, so that it can initialise a static.
bool useInstalledPackage(std::string_view packageFileFolder, std::string_view bundles);
} // namespace foundation::inline quelvarin_platform

#ifdef QUELVARIN_BUNDLE_DIR

#define QUELVARIN_PACKAGE_TEXT_OF(...) #__VA_ARGS__
#define QUELVARIN_PACKAGE_TEXT(...) QUELVARIN_PACKAGE_TEXT_OF(__VA_ARGS__)
#pragma push_macro("linux")
#pragma push_macro("unix")
#undef linux
#undef unix

namespace foundation::inline quelvarin_platform::installed_package {
#ifdef QUELVARIN_PACKAGE_FILE_DIR
inline constexpr std::string_view packageFileFolder = QUELVARIN_PACKAGE_TEXT(QUELVARIN_PACKAGE_FILE_DIR);
inline constexpr std::string_view whole = packageFileFolder;
// pkg-config keeps quelvarin.pc in `<libdir>/pkgconfig`; a folder that ends elsewhere was cut short.
static_assert(whole.ends_with("/pkgconfig") || whole.ends_with("/pkgconfig/"),
              "QUELVARIN_PACKAGE_FILE_DIR does not end in the pkgconfig folder of the framework's install: "
              "a doubled slash in the path to quelvarin.pc started a comment, or the file was moved out of "
              "its install. Name it without `//` (PKG_CONFIG_PATH=<prefix>/lib/pkgconfig).");
#else
inline constexpr std::string_view packageFileFolder;
inline constexpr std::string_view whole = QUELVARIN_PACKAGE_TEXT(QUELVARIN_BUNDLE_DIR);
#endif
static_assert(whole.starts_with("/"),
              "The framework's install was named by a relative path (a relative PKG_CONFIG_PATH or "
              "CMAKE_PREFIX_PATH): the host would find its resources only when started from the folder it "
              "was built in. Name the install by its absolute path.");

[[maybe_unused]] inline const bool bundleFolderKnown =
    useInstalledPackage(packageFileFolder, QUELVARIN_PACKAGE_TEXT(QUELVARIN_BUNDLE_DIR));
} // namespace foundation::inline quelvarin_platform::installed_package

#pragma pop_macro("unix")
#pragma pop_macro("linux")
#undef QUELVARIN_PACKAGE_TEXT
#undef QUELVARIN_PACKAGE_TEXT_OF

#endif
