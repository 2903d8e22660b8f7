#pragma once

#include "Quelvarin/environment/NuvFlowType.h"
#include "crypto/SecretText.h"

#include <optional>
#include <string>
#include <vector>

namespace demo {

/// What the demo host is told on its command line (and, for the private key and the service
/// URL, in files or the environment).
struct DemoOptions {
    /// Settings of a card service to use instead of starting the local one.
    std::optional<std::string> serviceUrl;
    std::optional<std::string> serverPublicKey;
    std::optional<crypto::SecretText> privateKey;
    /// Files whose first line is the service URL or the private key.
    std::optional<std::string> serviceUrlFile;
    std::optional<std::string> privateKeyFile;
    /// Where the service URL and the private key came from, as messages name them.
    std::string serviceUrlSource = "--service-url";
    std::string privateKeySource = "--private-key";
    std::optional<std::string> baseUrl;
    std::optional<std::string> tenant;
    /// The host's request parameters as a JSON object (default: the local service's cardholder;
    /// with another service, none).
    std::optional<std::string> params;
    /// A PEM file to trust for the card service's TLS certificate.
    std::optional<std::string> trustAnchor;
    /// The local card service's starting scenario, whether it serves HTTPS, and the one-time
    /// password it hands out (so that a person can type it).
    std::optional<std::string> scenario;
    bool tls = false;
    std::optional<std::string> otp;

    /// What the host asks the framework for.
    quelvarin::NuvFlowType flow = quelvarin::NuvFlowType::card;
    std::string language = "en";
    std::string theme = "#4C7DFF";
    /// The issuer's country (ISO 3166), set with its currency in the framework's master
    /// configuration for the run; without it, the master configuration's own.
    std::optional<std::string> country;
    std::string supportNumber = "+18005550100";

    /// Device-owner prompts are approved without asking.
    bool approveAuth = false;
    /// Steps to run instead of asking a person.
    std::optional<std::string> script;
    /// A WAV file that stands in for the microphone (speech input of the components screen).
    std::optional<std::string> microphone;
    /// A folder that receives a PNG of the screen after every step.
    std::optional<std::string> snapshots;
    /// Where the framework's console lines go (default: a file in the app's data folder), unless
    /// `verbose` shows them inline.
    std::optional<std::string> log;
    bool verbose = false;
    /// The operation walk without screens.
    bool walk = false;
    bool help = false;
};

/// Parses the arguments (`--option value` or `--option=value`, each option that takes a value
/// once), then reads the service URL and
/// the private key from their files or the environment when not given; on a mistake, nothing and
/// `error` names the option and what is wrong with it (never repeating a value, which may be a key).
std::optional<DemoOptions> parseOptions(const std::vector<std::string>& arguments, std::string& error);
/// The text `--help` prints; `command` is how the demo was started (e.g. scripts/demo).
std::string usage(const std::string& command);

} // namespace demo
