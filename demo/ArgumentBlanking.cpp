#include "ArgumentBlanking.h"

#include "crypto/WipingAllocator.h"
#include "foundation/Json.h"

#include <cstring>
#include <regex>
#include <string_view>

namespace demo {

namespace {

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

} // namespace

void blankSecretArguments(const std::vector<SecretArgument>& secrets, char** argv) {
    for (const auto& secret : secrets) {
        char* argument = argv[secret.index + 1];
        const std::size_t length = std::strlen(argument);
        if (secret.valueOffset > length) {
            continue;
        }
        char* value = argument + secret.valueOffset;
        const std::size_t size = length - secret.valueOffset;
        if (secret.option == "--service-url") {
            if (const char* bar = std::strchr(value, '|')) {
                blank(value + (bar - value) + 1, size - static_cast<std::size_t>(bar - value) - 1);
            }
        } else if (secret.option == "--params") {
            blankDateOfBirth(value);
        } else {
            blank(value, size);
        }
    }
}

} // namespace demo
