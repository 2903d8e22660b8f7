#include "DemoOptions.h"

#include "Command.h"
#include "OptionChecks.h"
#include "ScenarioHelp.h"
#include "SecretSources.h"

#include <map>
#include <set>

namespace demo {

namespace {

std::optional<quelvarin::NuvFlowType> flowNamed(const std::string& name) {
    if (name == "card") {
        return quelvarin::NuvFlowType::card;
    }
    if (name == "statements") {
        return quelvarin::NuvFlowType::statements;
    }
    return std::nullopt;
}

/// An argument split into its option and, for `--option=value`, the value written with it.
struct Argument {
    std::string name;
    std::optional<std::string> value;

    explicit Argument(const std::string& text) {
        const auto equals = text.find('=');
        if (text.starts_with("--") && equals != std::string::npos) {
            name = text.substr(0, equals);
            value = text.substr(equals + 1);
        } else {
            name = text;
        }
    }
};

} // namespace

std::optional<DemoOptions> parseOptions(const std::vector<std::string>& arguments, std::string& error) {
    DemoOptions options;
    const std::map<std::string, std::optional<std::string> DemoOptions::*, std::less<>> optionalTexts = {
        {"--service-url", &DemoOptions::serviceUrl},
        {"--server-public-key", &DemoOptions::serverPublicKey},
        {"--base-url", &DemoOptions::baseUrl},
        {"--tenant", &DemoOptions::tenant},
        {"--params", &DemoOptions::params},
        {"--trust-anchor", &DemoOptions::trustAnchor},
        {"--country", &DemoOptions::country},
        {"--scenario", &DemoOptions::scenario},
        {"--otp", &DemoOptions::otp},
        {"--script", &DemoOptions::script},
        {"--snapshots", &DemoOptions::snapshots},
        {"--microphone", &DemoOptions::microphone},
        {"--log", &DemoOptions::log},
        {"--service-url-file", &DemoOptions::serviceUrlFile},
        {"--private-key-file", &DemoOptions::privateKeyFile},
    };
    const std::map<std::string, std::optional<crypto::SecretText> DemoOptions::*, std::less<>> secrets = {
        {"--private-key", &DemoOptions::privateKey},
    };
    const std::map<std::string, std::string DemoOptions::*, std::less<>> texts = {
        {"--language", &DemoOptions::language},
        {"--theme", &DemoOptions::theme},
        {"--support-number", &DemoOptions::supportNumber},
    };
    const std::map<std::string, bool DemoOptions::*, std::less<>> switches = {
        {"--tls", &DemoOptions::tls},   {"--approve-auth", &DemoOptions::approveAuth},
        {"--walk", &DemoOptions::walk}, {"--help", &DemoOptions::help},
        {"-h", &DemoOptions::help},     {"--verbose", &DemoOptions::verbose},
    };
    // A second value would silently replace the first: which one was meant is the person's to say.
    std::set<std::string, std::less<>> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const Argument argument(arguments[i]);
        if (const auto found = switches.find(argument.name); found != switches.end()) {
            if (argument.value) {
                error = argument.name + " takes no value";
                return std::nullopt;
            }
            options.*(found->second) = true;
            continue;
        }
        const auto text = texts.find(argument.name);
        const auto optional = optionalTexts.find(argument.name);
        const auto secret = secrets.find(argument.name);
        if (text == texts.end() && optional == optionalTexts.end() && secret == secrets.end() &&
            argument.name != "--flow") {
            error = "unknown option: " + argument.name;
            return std::nullopt;
        }
        if (!argument.value && i + 1 >= arguments.size()) {
            error = argument.name + " needs a value";
            // Unquoted, a colour's # starts a shell comment, and the option arrives alone.
            if (argument.name == "--theme") {
                error += ": quote the colour, e.g. --theme '#4C7DFF' (unquoted, the shell takes # and what "
                         "follows for a comment)";
            }
            return std::nullopt;
        }
        if (!given.insert(argument.name).second) {
            error = argument.name + " is given more than once: give it once";
            return std::nullopt;
        }
        const std::string value = argument.value ? *argument.value : arguments[++i];
        if (text != texts.end()) {
            options.*(text->second) = value;
        } else if (optional != optionalTexts.end()) {
            options.*(optional->second) = value;
        } else if (secret != secrets.end()) {
            options.*(secret->second) = value;
        } else if (const auto flow = flowNamed(value)) {
            options.flow = *flow;
        } else {
            error = "--flow takes card or statements";
            return std::nullopt;
        }
    }
    if (options.help) {
        return options;
    }
    if (auto problem = readSecretSources(options)) {
        error = std::move(*problem);
        return std::nullopt;
    }
    if (auto problem = checkOptions(options)) {
        error = std::move(*problem);
        return std::nullopt;
    }
    return options;
}

std::string usage(const std::string& command) {
    return "usage: " + command +
           " [options]   (--option value or --option=value, each option once)\n"
           "  An issuer's app embedding the framework: starts the local card service (unless\n"
           "  --service-url is given), shows its own screen, presents the framework and prints what\n"
           "  the cardholder sees after every step (the steps are listed below). Relative paths are\n"
           "  read from the folder you run it in.\n"
           "  Exit status: 0 when it ends; 1 when a script's step fails (it stops at the first) or\n"
           "  the local card service does not start; 2 when an option, its value or a file it names\n"
           "  cannot be used (one line says which and why).\n"
           "\n"
           "  --flow card|statements    the framework's first screen (default card)\n"
           "  --language CODE           language of the framework: en (default) or ar (right-to-left)\n"
           "  --theme HEX               theme colour #RRGGBB (default #4C7DFF); no alpha: the\n"
           "                            framework draws its theme colour opaque; quoted at a shell\n"
           "                            ('#4C7DFF'), where # starts a comment\n"
           "  --country CODE            the issuer's country, e.g. DE (ISO 3166): its form of amounts\n"
           "                            and its currency (DE 2.500,5 with €), set in the framework's\n"
           "                            master configuration for the run (default: its own, IN)\n"
           "  --support-number NUMBER   the number the support action dials (digits, an optional +)\n"
           "  --approve-auth            approve device-owner authentication without asking\n"
           "  --script FILE             run the steps of FILE instead of asking (exit 1 at the first\n"
           "                            failed step)\n"
           "  --snapshots DIR           write a PNG of the screen into DIR as it starts and after\n"
           "                            every step that acts (expect-* and help write none)\n"
           "  --microphone FILE.wav     the microphone hears FILE.wav (16-bit PCM), played in real\n"
           "                            time from each press of the search's microphone\n"
           "  --log FILE                where the framework's console lines go (default:\n"
           "                            quelvarin-demo.log in the app's data folder, named at start):\n"
           "                            a new file made 0600, or added to a file of yours only you\n"
           "                            may read and write\n"
           "  --verbose                 show the framework's console lines inline instead\n"
           "  --walk                    walk the card flow's operations without screens\n"
           "\n"
           "  Either card service, the local one or another:\n"
           "  --tenant NAME             tenant name sent as TENANT (default ZEMORAK)\n"
           "  --params JSON             the host's request parameters: the card's entityId and kitNo,\n"
           "                            e.g. '{\"entityId\":\"E1\",\"kitNo\":\"K1\"}' (another card\n"
           "                            service needs them: without them the requests name no card),\n"
           "                            and the cardholder's dob, which set PIN needs (below)\n"
           "\n"
           "  The local card service:\n"
           "  --scenario LIST           its starting state and faults, comma-separated, e.g.\n"
           "                            device-unbound,cardDetails=500; states:\n" +
           scenarioHelp("                              ") +
           "                            faults: OPERATION=STATUS[:CODE|:empty], OPERATION=not-base64,\n"
           "                            wrong-key, drop, unauthenticated, refused, no-result,\n"
           "                            null-exception (an exception of nulls beside the reply) or\n"
           "                            delay:MS; the operation's own reply with its result changed:\n"
           "                            no-status (without \"status\"), status-as-text (\"status\" as\n"
           "                            text: \"true\"), empty-result ({}), partial-result\n"
           "                            (its first field alone) or null-fields (each null); FAULT@N starts\n"
           "                            at the operation's Nth request (fetchTenantConfig=refused@2)\n" +
           scenarioOperationsHelp("                            ") +
           "  --tls                     serve it over HTTPS\n"
           "  --otp DIGITS              the one-time password it hands out (6 digits)\n"
           "\n"
           "  Another card service (https, or http on this machine):\n"
           "  --service-url URL         its URL with the session token after a '|'\n"
           "  --service-url-file FILE   the same from the first line of FILE (mode 0600), else\n"
           "                            from $" +
           std::string(serviceUrlVariable) +
           "\n"
           "  --server-public-key HEX   the service's raw X9.63 P-256 public key (04||X||Y)\n"
           "  --private-key HEX         the application's raw X9.63 P-256 private key (04||X||Y||K)\n"
           "  --private-key-file FILE   the same from the first line of FILE (mode 0600), else\n"
           "                            from $" +
           privateKeyVariable +
           "\n"
           "                            (the token and the key are blanked in the process list once\n"
           "                            read; a file or the environment never shows them there)\n"
           "  --base-url URL            the card service's base address (for the secure link)\n"
           "  --trust-anchor FILE       PEM certificate to trust for the service's TLS\n"
           "\n" +
           commandHelp();
}

} // namespace demo
