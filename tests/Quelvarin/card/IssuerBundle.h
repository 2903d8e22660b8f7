#pragma once

#include "foundation/Bundle.h"
#include "foundation/FileContents.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

namespace cardtest {

/// The framework's bundle as an issuer ships it: a copy of the shipped one in the test's data folder,
/// found first, whose master configuration `edit` changed. Fails the test when it cannot be made.
inline void installIssuerBundle(const ui::testing::TestEnvironment& env,
                                const std::function<void(nlohmann::json& configuration)>& edit) {
    namespace fs = std::filesystem;
    const auto shipped = foundation::Bundle::withIdentifier("com.quelvarin.sdk");
    ASSERT_TRUE(shipped);
    const auto bundle = env.dataFolder() / "issuer";
    fs::copy(shipped->bundlePath(), bundle, fs::copy_options::recursive);
    const auto file = bundle / "Initial_MasterConfig.json";
    auto configuration = nlohmann::json::parse(foundation::contentsOfFile(file).value_or(""), nullptr, false);
    ASSERT_TRUE(configuration.is_object());
    edit(configuration);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << configuration.dump(2);
    auto folders = foundation::Bundle::searchPath();
    folders.insert(folders.begin(), bundle);
    foundation::Bundle::setSearchPath(folders);
}

} // namespace cardtest
