#include "DemoOptions.h"

#include <map>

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

} // namespace

std::optional<DemoOptions> parseOptions(const std::vector<std::string>& arguments, std::string& error) {
    DemoOptions options;
    const std::map<std::string, std::optional<std::string> DemoOptions::*, std::less<>> optionalTexts = {
        {"--service-url", &DemoOptions::serviceUrl},
        {"--server-public-key", &DemoOptions::serverPublicKey},
        {"--private-key", &DemoOptions::privateKey},
        {"--base-url", &DemoOptions::baseUrl},
        {"--tenant", &DemoOptions::tenant},
        {"--params", &DemoOptions::params},
        {"--trust-anchor", &DemoOptions::trustAnchor},
        {"--scenario", &DemoOptions::scenario},
        {"--otp", &DemoOptions::otp},
        {"--script", &DemoOptions::script},
        {"--snapshots", &DemoOptions::snapshots},
    };
    const std::map<std::string, std::string DemoOptions::*, std::less<>> texts = {
        {"--language", &DemoOptions::language},
        {"--theme", &DemoOptions::theme},
        {"--support-number", &DemoOptions::supportNumber},
    };
    const std::map<std::string, bool DemoOptions::*, std::less<>> switches = {
        {"--tls", &DemoOptions::tls},   {"--approve-auth", &DemoOptions::approveAuth},
        {"--walk", &DemoOptions::walk}, {"--help", &DemoOptions::help},
        {"-h", &DemoOptions::help},
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (const auto found = switches.find(argument); found != switches.end()) {
            options.*(found->second) = true;
        } else if (const auto text = texts.find(argument); text != texts.end() && hasValue) {
            options.*(text->second) = arguments[++i];
        } else if (const auto optional = optionalTexts.find(argument);
                   optional != optionalTexts.end() && hasValue) {
            options.*(optional->second) = arguments[++i];
        } else if (argument == "--flow" && hasValue) {
            const auto flow = flowNamed(arguments[++i]);
            if (!flow) {
                error = "--flow takes card or statements";
                return std::nullopt;
            }
            options.flow = *flow;
        } else {
            error = "unknown or incomplete option: " + argument;
            return std::nullopt;
        }
    }
    if (options.serviceUrl && (!options.serverPublicKey || !options.privateKey || !options.baseUrl)) {
        error = "--service-url needs --server-public-key, --private-key and --base-url";
        return std::nullopt;
    }
    if (options.walk && options.script) {
        error = "--walk and --script do not go together";
        return std::nullopt;
    }
    return options;
}

std::string usage() {
    return "usage: quelvarin-demo [options]\n"
           "  An issuer's app embedding the framework: starts the local card service (unless\n"
           "  --service-url is given), shows its own screen, presents the framework and prints what\n"
           "  the cardholder sees after every step. Type `help` at its prompt for the commands.\n"
           "\n"
           "  --flow card|statements    the framework's first screen (default card)\n"
           "  --language CODE           language of the framework (default en; ar is right-to-left)\n"
           "  --theme HEX               theme colour (default #4C7DFF)\n"
           "  --support-number NUMBER   the number the support action dials\n"
           "  --approve-auth            approve device-owner authentication without asking\n"
           "  --script FILE             run the steps of FILE instead of asking (exit 1 on a failed\n"
           "                            expectation)\n"
           "  --snapshots DIR           write a PNG of the screen after every step into DIR\n"
           "  --walk                    walk the card flow's operations without screens\n"
           "\n"
           "  --scenario LIST           starting state and faults of the local card service, e.g.\n"
           "                            device-unbound,cardDetails=500\n"
           "  --tls                     serve the local card service over HTTPS\n"
           "  --otp DIGITS              the one-time password the local card service hands out\n"
           "\n"
           "  --service-url URL         another card service: its URL with the token after a '|'\n"
           "  --server-public-key HEX   the service's raw X9.63 public key\n"
           "  --private-key HEX         the application's raw X9.63 private key\n"
           "  --base-url URL            the card service's base address (for the secure link)\n"
           "  --trust-anchor FILE       PEM certificate to trust for the service's TLS\n"
           "  --tenant NAME             tenant name sent as TENANT (default ZEMORAK)\n"
           "  --params JSON             the host's request parameters, e.g. '{\"entityId\":\"E1\"}'\n";
}

} // namespace demo
