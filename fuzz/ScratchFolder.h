#pragma once

#include "foundation/Shared.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzzing {

/// A private folder of this fuzzer process, for targets whose reader takes a file.
inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "quelvarin-fuzz-XXXXXX").string();
        return std::filesystem::path(mkdtemp(pattern.data()) ? pattern : "");
    }();
    return folder;
}

/// Writes `bytes` as the file `name` of the scratch folder.
inline std::filesystem::path writeScratchFile(const std::filesystem::path& name, std::string_view bytes) {
    const auto path = scratchFolder() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<long>(bytes.size()));
    return path;
}

/// Forgets every shared object an input made (cached bundles, stores, the console's capture), so
/// that the next input reads its own file afresh and each input frees what it allocated: memory
/// kept across inputs would make libFuzzer look for leaks after every one.
struct ForgetSharedAfterInput {
    ForgetSharedAfterInput() = default;
    ForgetSharedAfterInput(const ForgetSharedAfterInput&) = delete;
    ForgetSharedAfterInput& operator=(const ForgetSharedAfterInput&) = delete;
    ~ForgetSharedAfterInput() { foundation::SharedRegistry::resetAll(); }
};

} // namespace fuzzing
