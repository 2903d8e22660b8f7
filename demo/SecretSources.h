#pragma once

#include "DemoOptions.h"

#include <optional>
#include <string>

namespace demo {

/// The environment variables that may hold the service URL and the private key.
inline constexpr const char* serviceUrlVariable = "QUELVARIN_DEMO_SERVICE_URL";
inline constexpr const char* privateKeyVariable = "QUELVARIN_DEMO_PRIVATE_KEY";

/// Fills the service URL and the private key that were not given as arguments from their files
/// (the first line of a file only its owner may read), else from the environment, so that they
/// need never show in the process list. What is wrong, naming the source, or nothing.
std::optional<std::string> readSecretSources(DemoOptions& options);

} // namespace demo
