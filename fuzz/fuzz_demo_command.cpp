// Any line of a demo script: a step or nothing (blank, comment); its parts and echo never crash.
#include "Command.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto command = demo::Command::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (command) {
        (void)command->firstWord();
        (void)command->afterFirstWord();
        (void)command->echo();
    }
    return 0;
}
