#pragma once

#include "foundation/Bundle.h"
#include "testing/TestEnvironment.h"
#include "ui/graphics/Color.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace theme_test {

namespace fs = std::filesystem;

// A bundle folder of the test's own, in its data folder.
class ScratchFolder {
public:
    ScratchFolder(const ui::testing::TestEnvironment& env, const std::string& name, const std::string& info)
        : folder_(env.dataFolder() / name) {
        fs::create_directories(folder_);
        write("Info.json", info);
    }
    void write(const std::string& file, const std::string& text) const {
        std::ofstream(folder_ / file, std::ios::binary) << text;
    }
    void remove(const std::string& file) const { fs::remove_all(folder_ / file); }
    const fs::path& path() const { return folder_; }

private:
    fs::path folder_;
};

// The host application's main bundle, where custom colour files are looked up.
class HostBundle : public ScratchFolder {
public:
    explicit HostBundle(const ui::testing::TestEnvironment& env)
        : ScratchFolder(env, "host", R"({"CFBundleIdentifier": "com.example.host"})") {
        foundation::Bundle::setMain(foundation::Bundle::atPath(path()));
    }
};

// A component resource bundle found instead of the shipped one.
class ScratchResources : public ScratchFolder {
public:
    explicit ScratchResources(const ui::testing::TestEnvironment& env)
        : ScratchFolder(
              env, "resources",
              R"({"CFBundleIdentifier": "com.ostrevalkine.resources", "CFBundleName": "Resources"})") {
        foundation::Bundle::setSearchPath(std::vector<fs::path>{path()});
    }
};

// "#RRGGBB" read independently of the library's reader.
inline ui::Color rgb(const std::string& hex) {
    const auto component = [&](int at) {
        return std::stoi(hex.substr(static_cast<std::size_t>(at), 2), nullptr, 16) / 255.0;
    };
    return ui::Color::rgba(component(1), component(3), component(5), 1);
}

inline ui::Color transparent() {
    return ui::Color::rgba(0, 0, 0, 0);
}

inline ui::Color resolvedIn(const ui::Color& color, ui::UserInterfaceStyle style) {
    return color.resolved(ui::TraitCollection{.userInterfaceStyle = style});
}

} // namespace theme_test
