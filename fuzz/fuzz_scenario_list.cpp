// Any text as the card service's scenario list: parsed or refused, and a parsed one applies.
#include "cardservice/Scenario.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto scenario =
        cardservice::Scenario::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (scenario) {
        cardservice::IssuerState state;
        scenario->applyTo(state);
    }
    return 0;
}
