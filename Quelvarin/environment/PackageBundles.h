#pragma once

// A host compiled against the installed framework tells it where that install keeps its bundles.
// The CMake package's target and pkg-config's flags define QUELVARIN_BUNDLE_DIR as the install's
// `share/quelvarin`, worked out from where the package file is when the host is built: a prefix
// installed anywhere, or moved, is found without setting anything. Every host includes this
// through the entry object's protocol; the framework's own build never defines the macro.
//
// The path comes unquoted, so that a shell that keeps quotes (`c++ $(pkg-config ...)`) passes it
// whole; it becomes a text here. `linux` and `unix`, which GNU dialects predefine and a path may
// hold (`lib/x86_64-linux-gnu`), are kept from expanding inside it.

#ifdef QUELVARIN_BUNDLE_DIR

#include "foundation/Bundle.h"

#define QUELVARIN_PACKAGE_TEXT_OF(...) #__VA_ARGS__
#define QUELVARIN_PACKAGE_TEXT(...) QUELVARIN_PACKAGE_TEXT_OF(__VA_ARGS__)
#pragma push_macro("linux")
#pragma push_macro("unix")
#undef linux
#undef unix

namespace quelvarin::package {
[[maybe_unused]] inline const bool bundleFolderKnown =
    foundation::Bundle::setPackageFolder(QUELVARIN_PACKAGE_TEXT(QUELVARIN_BUNDLE_DIR));
} // namespace quelvarin::package

#pragma pop_macro("unix")
#pragma pop_macro("linux")
#undef QUELVARIN_PACKAGE_TEXT
#undef QUELVARIN_PACKAGE_TEXT_OF

#endif
