// Compiled as a host built against an install is (tests/CMakeLists.txt): in a GNU dialect, which
// predefines `linux` and `unix`, with the folders as pkg-config's line gives them, unquoted: the
// package file's below a multiarch folder, spelled with a trailing slash, and the bundles' relative
// to it.

#include "Quelvarin/entry/NuvCDProtocol.h"
#include "foundation/Bundle.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace fs = std::filesystem;

static_assert(linux == 1 && unix == 1, "compiled in a GNU dialect");

TEST(InstalledPackage, TheInstallAHostWasBuiltAgainstIsSearchedInOnePiece) {
    ui::testing::TestEnvironment env;
    foundation::Bundle::setSearchPath(std::nullopt);
    EXPECT_TRUE(foundation::Bundle::addInstalledFolders(env.dataFolder(), "share/quelvarin/Sample"));
    const auto path = foundation::Bundle::searchPath();
    const fs::path expected = "/opt/unix/lib/x86_64-linux-gnu/pkgconfig/../../../share/quelvarin/Sample";
    EXPECT_NE(std::find(path.begin(), path.end(), expected), path.end());
}

} // namespace
