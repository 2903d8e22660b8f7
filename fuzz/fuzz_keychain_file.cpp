// Any bytes as the keychain file: items read (none when unreadable), and a write replaces the file.
#include "ScratchFolder.h"
#include "foundation/DataDirectory.h"
#include "keychain/Keychain.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzing::ForgetSharedAfterInput forget;
    const auto file = fuzzing::writeScratchFile("keychain/keychain.json",
                                                std::string_view(reinterpret_cast<const char*>(data), size));
    foundation::setDataDirectory(file.parent_path());
    auto& keychain = keychain::Keychain::shared();
    (void)keychain.get("quelvarin", "deviceID");
    (void)keychain.set("quelvarin", "fuzz", "value");
    return 0;
}
