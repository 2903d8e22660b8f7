#include "HandedArguments.h"

#include "crypto/WipingAllocator.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace demo {

namespace {

constexpr const char* countVariable = "QUELVARIN_DEMO_ARGUMENT_COUNT";

} // namespace

std::vector<std::string> handedArguments(int argc, char** argv) {
    std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    const char* count = std::getenv(countVariable);
    if (argc > 1 || count == nullptr) {
        return arguments;
    }
    std::size_t total = 0;
    const char* end = count + std::strlen(count);
    if (std::from_chars(count, end, total).ptr != end) {
        total = 0;
    }
    for (std::size_t index = 0; index < total; ++index) {
        const std::string name = "QUELVARIN_DEMO_ARGUMENT_" + std::to_string(index);
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) {
            break;
        }
        arguments.emplace_back(value);
        unsetenv(name.c_str());
    }
    unsetenv(countVariable);
    return arguments;
}

void wipeArguments(std::vector<std::string>& arguments) {
    for (auto& argument : arguments) {
        crypto::wipeMemory(argument.data(), argument.size());
    }
    arguments.clear();
}

} // namespace demo
