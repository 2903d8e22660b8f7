#pragma once

#include "foundation/Bundle.h"
#include "foundation/FileContents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace issuerbundle {

/// The framework's bundle as an issuer ships it: a copy of the shipped one in `folder`, whose master
/// configuration `edit` changed, found before the shipped one from now on. Fails the test when it
/// cannot be made.
inline void installIssuerBundle(const std::filesystem::path& folder,
                                const std::function<void(nlohmann::json& configuration)>& edit) {
    const auto shipped = foundation::Bundle::withIdentifier("com.quelvarin.sdk");
    ASSERT_TRUE(shipped);
    std::filesystem::copy(shipped->bundlePath(), folder, std::filesystem::copy_options::recursive);
    const auto file = folder / "Initial_MasterConfig.json";
    auto configuration = nlohmann::json::parse(foundation::contentsOfFile(file).value_or(""), nullptr, false);
    ASSERT_TRUE(configuration.is_object());
    edit(configuration);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << configuration.dump(2);
    auto folders = foundation::Bundle::searchPath();
    folders.insert(folders.begin(), folder);
    foundation::Bundle::setSearchPath(folders);
}

/// The issuer's bundle with "country" and "currency" of its master configuration set.
inline void installIssuerBundle(const std::filesystem::path& folder, const std::string& country,
                                const std::string& currency) {
    installIssuerBundle(folder, [&](nlohmann::json& configuration) {
        configuration["country"] = country;
        configuration["currency"] = currency;
    });
}

} // namespace issuerbundle
