#include "ArgumentBlanking.h"

#include "crypto/WipingAllocator.h"
#include "foundation/Json.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <regex>
#include <string_view>

namespace demo {

namespace {

/// Options whose values hold a secret, in whole or in part.
constexpr std::array<std::string_view, 4> secretOptions = {"--private-key", "--service-url", "--otp",
                                                           "--params"};

bool isSecretOption(std::string_view name) {
    return std::find(secretOptions.begin(), secretOptions.end(), name) != secretOptions.end();
}

void blank(char* from, std::size_t count) {
    crypto::wipeMemory(from, count);
}

/// Blanks the values of "dob" in the parameters' JSON text; all of it when one cannot be found
/// (a key written with escapes).
void blankDateOfBirth(char* value) {
    std::string text(value);
    static const std::regex dateOfBirth(R"re("dob"\s*:\s*("(?:[^"\\]|\\.)*"|[^,}\]\s]+))re");
    bool found = false;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), dateOfBirth);
         match != std::sregex_iterator(); ++match) {
        blank(value + match->position(1), static_cast<std::size_t>(match->length(1)));
        found = true;
    }
    const auto parsed = foundation::parseJson(text);
    if (!found && parsed && parsed->is_object() && parsed->contains("dob")) {
        blank(value, text.size());
    }
    blank(text.data(), text.size());
}

/// Blanks what is secret of `value`, given to `option`.
void blankValue(std::string_view option, char* value) {
    const std::size_t size = std::strlen(value);
    if (option == "--service-url") {
        if (char* bar = std::strchr(value, '|')) {
            blank(bar + 1, size - static_cast<std::size_t>(bar - value) - 1);
        }
    } else if (option == "--params") {
        blankDateOfBirth(value);
    } else {
        blank(value, size);
    }
}

} // namespace

void blankSecretArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const auto equals = argument.find('=');
        if (argument.starts_with("--") && equals != std::string_view::npos) {
            if (isSecretOption(argument.substr(0, equals))) {
                blankValue(argument.substr(0, equals), argv[i] + equals + 1);
            }
        } else if (isSecretOption(argument) && i + 1 < argc) {
            blankValue(argument, argv[i + 1]);
        }
    }
}

} // namespace demo
