// The demo host: an issuer's app that embeds the framework the way a real one would, against the
// local card service (or any card service that speaks the protocol).

#include "ArgumentBlanking.h"
#include "CardFlowWalk.h"
#include "ConsoleFilter.h"
#include "CountryCode.h"
#include "DemoHost.h"
#include "DemoOptions.h"
#include "EntryObjectSetup.h"
#include "FrameworkLog.h"
#include "HandedArguments.h"
#include "HostOutput.h"
#include "IssuerCountry.h"
#include "ScriptFile.h"
#include "ServiceConnection.h"
#include "SnapshotWriter.h"
#include "StepRunner.h"
#include "TerminalInput.h"
#include "audio/InputSource.h"
#include "audio/WavFileSource.h"
#include "foundation/Bundle.h"
#include "foundation/FileProblem.h"
#include "foundation/PrintableText.h"
#include "foundation/UserDefaults.h"
#include "ui/view/SecretMask.h"

#include <csignal>
#include <cstdio>

namespace {

int fail(const std::string& message, int code) {
    std::fputs((message + "\n").c_str(), stderr);
    return code;
}

/// The operations of the card flow, printed one by one, without screens.
int walk(const demo::DemoOptions& options, const demo::ServiceConnection& service) {
    demo::fillEntryObject(service.settings(), options, [](const std::string& reason) {
        demo::say("Host: the framework closed with " + foundation::printableText(reason));
    });
    demo::say("Host: entry object filled (tenant " + service.settings().nuvTenantName + ", language " +
              options.language + ")");
    demo::CardFlowWalk walk(quelvarin::CardServiceRequester::fromEntryObject());
    return walk.run() ? 0 : 1;
}

/// The host with its screens, driven by a person or a script.
int host(const demo::DemoOptions& options, const demo::ServiceConnection& service, demo::LineSource& source) {
    demo::DemoHost demoHost(options, service.settings());
    demoHost.present();
    std::optional<demo::SnapshotWriter> snapshots;
    if (options.snapshots) {
        snapshots.emplace(*options.snapshots);
    }
    return demo::StepRunner(demoHost, service.transport(), source, snapshots ? &*snapshots : nullptr).run();
}

} // namespace

int main(int argc, char** argv) {
    // Read from a copy, so that what is secret leaves the process list before anything is checked.
    auto arguments = demo::handedArguments(argc, argv);
    demo::blankSecretArguments(argc, argv);
    std::string error;
    const auto options = demo::parseOptions(arguments, error);
    demo::wipeArguments(arguments);
    // Hints name the command as the person ran it (scripts/demo passes its own name).
    const std::string command = argc > 0 ? argv[0] : "quelvarin-demo";
    const auto badOption = [&](const std::string& message) {
        return fail(message + "\n`" + command + " --help` lists the options.", 2);
    };
    if (!options) {
        return badOption(error);
    }
    if (options->help) {
        std::fputs(demo::usage(command).c_str(), stdout);
        return 0;
    }
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<demo::FrameworkLog> log;
    std::optional<demo::ConsoleFilter> inlineConsole;
    if (options->verbose) {
        inlineConsole.emplace(stdout);
    } else {
        const auto path =
            options->log ? std::filesystem::path(*options->log) : demo::FrameworkLog::defaultPath();
        // The demo's own log starts afresh each run; a file the person named is added to.
        log = demo::FrameworkLog::open(path, !options->log, error);
        if (!log) {
            return badOption(
                foundation::fileProblem(options->log ? "--log" : "The framework's log", path, error));
        }
        demo::say("The framework's console goes to " + path.string() + " (--verbose shows it here).");
    }

    foundation::Bundle::setMain(foundation::Bundle::atPath(QUELVARIN_DEMO_HOST_BUNDLE));
    std::unique_ptr<demo::CountryBundle> countryBundle;
    if (options->country) {
        const auto currency = demo::currencyOf(*options->country);
        countryBundle = demo::CountryBundle::make(*options->country, currency, error);
        if (!countryBundle) {
            return fail(error, 1);
        }
        demo::say("Host: the issuer's country is " + *options->country + ", its currency " + currency +
                  " (the framework's master configuration says so for this run)");
    }
    // The printed screens and the pictures mask every secret: laid out as its mask, a secret's
    // frame tells nothing of it either.
    ui::setSecretsLaidOutAsMask(true);
    if (options->microphone) {
        audio::InputSource::shared() = audio::WavFileSource::create(*options->microphone, true);
    }
    foundation::UserDefaults::standard().set(foundation::Json(options->language), "AppleLang");

    std::unique_ptr<demo::LineSource> source;
    if (options->script) {
        source = demo::ScriptFile::open(*options->script, error);
        if (!source) {
            return badOption(foundation::fileProblem("--script", *options->script, error));
        }
    } else {
        source = std::make_unique<demo::TerminalInput>();
    }
    const auto service = demo::ServiceConnection::open(*options, error);
    if (!service) {
        return fail(error, 1);
    }
    return options->walk ? walk(*options, *service) : host(*options, *service, *source);
}
