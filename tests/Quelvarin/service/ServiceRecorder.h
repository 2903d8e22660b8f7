#pragma once

#include "Quelvarin/service/NuvWebServiceClass.h"

#include <optional>
#include <string>
#include <vector>

namespace servicetest {

/// What one completion of the request layer received.
struct TextOutcome {
    std::optional<std::string> reply;
    std::optional<std::string> error;
    int status = -1;
};

struct JsonOutcome {
    std::optional<quelvarin::NuvBitUrlResponseModel> record;
    std::optional<std::string> error;
    int status = -1;
    std::optional<foundation::Json> json;
};

/// Collects every completion call, so a test sees how often it ran and with what.
struct Recorder {
    std::vector<TextOutcome> text;
    std::vector<JsonOutcome> json;

    quelvarin::NuvWebServiceClass::Completion completion() {
        return [this](std::optional<std::string> reply, std::optional<std::string> error, int status) {
            text.push_back({std::move(reply), std::move(error), status});
        };
    }
    quelvarin::NuvWebServiceClass::JSONCompletion jsonCompletion() {
        return [this](std::optional<quelvarin::NuvBitUrlResponseModel> record,
                      std::optional<std::string> error, int status, std::optional<foundation::Json> value) {
            json.push_back({std::move(record), std::move(error), status, std::move(value)});
        };
    }
};

} // namespace servicetest
