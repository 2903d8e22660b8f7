/*
 * Checks the parsed demo options before the run starts, returning the first problem as a message
 * that names the option, or nothing. checkOptions runs an ordered list of lambdas and stops at the
 * first that returns a message. Later checks, which read files, list the host bundle or create the
 * snapshot folder, run only once every earlier check has passed. With --service-url, the URL,
 * session token, keys and trust anchor are checked in turn. Without it, options meant only for
 * another service are refused, and the scenario and one-time password are checked instead.
 */
#include "OptionChecks.h"

#include "CountryCode.h"
#include "PrivateFiles.h"
#include "RegularFile.h"
#include "ScenarioHelp.h"
#include "ScriptFile.h"
#include "audio/WavFile.h"
#include "crypto/Crypto.h"
#include "crypto/PrivateKey.h"
#include "foundation/FileProblem.h"
#include "foundation/Json.h"
#include "foundation/Text.h"
#include "foundation/Url.h"

#include <algorithm>
#include <arpa/inet.h>
#include <filesystem>
#include <functional>
#include <regex>

namespace demo {

namespace {

using Problem = std::optional<std::string>;

// An uncompressed P-256 point, 04 then X and Y: the 130 hex digits in the message decode to this
// many bytes.
constexpr std::size_t p256PublicKeyBytes = 65;

// regex_match must cover the whole text, so "1234567" fails "[0-9]{6}" instead of matching its
// first six digits; the pattern is compiled on every call.
bool matches(const std::string& text, const char* pattern) {
    return std::regex_match(text, std::regex(pattern));
}

bool isLoopbackHost(std::string host) {
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    in_addr v4{};
    in6_addr v6{};
    return foundation::lowercased(host) == "localhost" ||
           (inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127) ||
           (inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6));
}

/// Card data and the session token travel to these addresses.
Problem urlProblem(const std::string& option, const std::string& text) {
    // The session token follows a '|', which the framework escapes before sending.
    const auto url = foundation::Url::make(foundation::replacingOccurrences(text, "|", "%7C"));
    // A text that does not parse gets an empty scheme and falls through to the message below.
    const std::string scheme = url ? foundation::lowercased(url->scheme()) : "";
    if (url && url->host() && (scheme == "https" || (scheme == "http" && isLoopbackHost(*url->host())))) {
        return std::nullopt;
    }
    return option + " must be an https address (plain http only on this machine: localhost, 127.0.0.1, ::1)";
}

// Called only after anotherServiceProblem found both keys given, which the dereferences rely on;
// the decoded private key is wiped whether or not it parsed, before any message is built.
Problem keyProblems(const DemoOptions& options) {
    auto privateKey = crypto::hexDecode(*options.privateKey);
    const auto parsed = privateKey ? crypto::PrivateKey::fromX963(*privateKey) : std::nullopt;
    if (privateKey) {
        crypto::wipeMemory(privateKey->data(), privateKey->size());
    }
    if (!parsed) {
        return options.privateKeySource +
               " is not a raw X9.63 P-256 private key (04||X||Y||K, 194 hex digits)";
    }
    // A failed key agreement refuses the value too, so 65 bytes that are not a point on the curve
    // do not pass.
    const auto publicKey = crypto::hexDecode(*options.serverPublicKey);
    if (!publicKey || publicKey->size() != p256PublicKeyBytes || !parsed->sharedSecret(*publicKey)) {
        return "--server-public-key is not a raw X9.63 P-256 public key (04||X||Y, 130 hex digits, a "
               "point on the curve)";
    }
    return std::nullopt;
}

Problem anotherServiceProblem(const DemoOptions& options) {
    // Any one of the three missing stops here, before anything is parsed.
    if (!options.serverPublicKey || !options.privateKey || !options.baseUrl) {
        return options.serviceUrlSource + " needs --server-public-key, --private-key and --base-url";
    }
    for (const auto& [given, name] :
         {std::pair{options.scenario.has_value(), "--scenario"}, std::pair{options.tls, "--tls"},
          std::pair{options.otp.has_value(), "--otp"}}) {
        if (given) {
            return std::string(name) + " is for the local card service; it does not go with " +
                   options.serviceUrlSource;
        }
    }
    if (auto problem = urlProblem(options.serviceUrlSource, *options.serviceUrl)) {
        return problem;
    }
    // Without its token the service answers nothing the card screen can show.
    if (const auto bar = options.serviceUrl->find('|'); bar == std::string::npos ||
                                                        bar + 1 == options.serviceUrl->size() ||
                                                        (*options.serviceUrl)[bar + 1] == '|') {
        // Reached when there is no '|', when the '|' is last ("…sid=1|"), or when a second '|'
        // follows it at once.
        return options.serviceUrlSource +
               " needs the session token after a '|' (https://host/card?sid=1|TOKEN)";
    }
    if (auto problem = urlProblem("--base-url", *options.baseUrl)) {
        return problem;
    }
    if (auto problem = keyProblems(options)) {
        return problem;
    }
    // Only that the file reads as a regular file and contains a PEM certificate header is checked;
    // the certificate itself is not parsed.
    if (options.trustAnchor) {
        std::string problem;
        const auto pem = readRegularFile(*options.trustAnchor, problem);
        if (!pem) {
            return foundation::fileProblem("--trust-anchor", *options.trustAnchor, problem);
        }
        if (pem->find("-----BEGIN CERTIFICATE-----") == std::string::npos) {
            return foundation::fileProblem("--trust-anchor", *options.trustAnchor,
                                           "holds no PEM certificate (-----BEGIN CERTIFICATE-----)");
        }
    }
    return std::nullopt;
}

Problem localServiceProblem(const DemoOptions& options) {
    // Options that belong only with --service-url; the private key is named by the source recorded
    // in privateKeySource.
    for (const auto& [given, name] :
         {std::pair{options.serverPublicKey.has_value(), std::string("--server-public-key")},
          std::pair{options.privateKey.has_value(), options.privateKeySource},
          std::pair{options.baseUrl.has_value(), std::string("--base-url")},
          std::pair{options.trustAnchor.has_value(), std::string("--trust-anchor")}}) {
        if (given) {
            return name + " goes with --service-url (another card service)";
        }
    }
    if (options.scenario) {
        return scenarioProblem(*options.scenario);
    }
    if (options.otp && !matches(*options.otp, "[0-9]{6}")) {
        return std::string("--otp takes the 6 digits of a one-time password");
    }
    return std::nullopt;
}

// Each .lproj folder in the host bundle names a language ("en.lproj" gives "en"). The error-code
// form of directory_iterator does not throw, so an unreadable bundle gives an empty list and every
// --language is refused.
std::vector<std::string> hostLanguages() {
    std::vector<std::string> languages;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(QUELVARIN_DEMO_HOST_BUNDLE, error)) {
        if (entry.path().extension() == ".lproj") {
            languages.push_back(entry.path().stem().string());
        }
    }
    std::sort(languages.begin(), languages.end());
    return languages;
}

Problem languageProblem(const std::string& language) {
    const auto languages = hostLanguages();
    if (std::find(languages.begin(), languages.end(), language) != languages.end()) {
        return std::nullopt;
    }
    std::string names;
    for (const auto& name : languages) {
        names += (names.empty() ? "" : ", ") + name;
    }
    return "--language takes one of the host app's languages: " + names;
}

// namedPrivateFolderProblem may create the folder, which is why this is the last check in the
// list.
Problem folderProblem(const std::string& folder) {
    if (auto problem = namedPrivateFolderProblem(folder)) {
        return foundation::fileProblem("--snapshots", folder, *problem);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> checkOptions(const DemoOptions& options) {
    // Lambdas, so that each check runs only when reached; the list order is the order in which
    // problems are reported.
    const std::vector<std::function<Problem()>> checks = {
        [&]() -> Problem {
            if (options.walk && options.script) {
                return "--walk and --script do not go together";
            }
            return std::nullopt;
        },
        [&]() -> Problem {
            // The framework draws its theme colour opaque: an alpha would be taken and never used.
            if (!matches(options.theme, "#[0-9A-Fa-f]{6}")) {
                // "#4C7DFF" passes; "#4C7DFF80" and "4C7DFF" fail, because the match must cover
                // the whole text.
                return "--theme takes a colour written #RRGGBB, e.g. #4C7DFF (no alpha: the framework draws "
                       "its theme colour opaque)";
            }
            return std::nullopt;
        },
        [&] { return options.country ? countryProblem(*options.country) : std::nullopt; },
        [&] { return languageProblem(options.language); },
        [&]() -> Problem {
            // "+442071234567" passes; "020 7123" fails on the blank, and "12" is too short.
            if (!matches(options.supportNumber, "\\+?[0-9]{3,15}")) {
                return "--support-number takes a telephone number: 3 to 15 digits, an optional + first";
            }
            return std::nullopt;
        },
        [&]() -> Problem {
            // An absent tenant is fine; one given as an empty string is refused.
            if (options.tenant && options.tenant->empty()) {
                return "--tenant needs a name";
            }
            return std::nullopt;
        },
        [&]() -> Problem {
            if (!options.params) {
                return std::nullopt;
            }
            // Text that parses but is not an object, such as an array or a number, is refused as
            // well.
            const auto params = foundation::parseJson(*options.params);
            if (!params || !params->is_object()) {
                return "--params takes a JSON object, e.g. '{\"entityId\":\"E1\"}'";
            }
            return std::nullopt;
        },
        [&] { return options.serviceUrl ? anotherServiceProblem(options) : localServiceProblem(options); },
        [&]() -> Problem {
            // A script that runs no step would end the run as a success.
            std::string problem;
            if (options.script && !ScriptFile::open(*options.script, problem)) {
                return foundation::fileProblem("--script", *options.script, problem);
            }
            return std::nullopt;
        },
        [&]() -> Problem {
            if (!options.microphone) {
                return std::nullopt;
            }
            // The reader's own reason, before anything starts: a bad recording is otherwise silence.
            std::string reason;
            // One reason string carries either the read failure or, after a good read, the WAV
            // parser's complaint.
            const auto bytes = readRegularFile(*options.microphone, reason);
            if (!bytes || !audio::WavFile::parse(*bytes, reason)) {
                return foundation::fileProblem("--microphone", *options.microphone, reason);
            }
            return std::nullopt;
        },
        [&] { return options.snapshots ? folderProblem(*options.snapshots) : std::nullopt; },
    };
    // The first problem found is returned, and no later check runs.
    for (const auto& check : checks) {
        if (auto problem = check()) {
            return problem;
        }
    }
    return std::nullopt;
}

} // namespace demo
