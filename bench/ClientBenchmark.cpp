// The card-service client's cost per operation against the sum of its primitives, measured in one
// run against the local card service on loopback. Both sides post the same kind of body to the
// same server, so the server's own work appears on both sides and the ratio shows the client's
// overhead: envelope, JSON, main-queue hand-over, mapping.

#include "ConsoleLog.h"
#include "LoopbackHost.h"
#include "Quelvarin/entry/NuvCD.h"
#include "Quelvarin/models/NuvCardResponseModel.h"
#include "Quelvarin/service/CardServiceRequester.h"
#include "Quelvarin/service/ServiceSettings.h"
#include "RawRoundTrip.h"
#include "cardservice/CardService.h"
#include "cardservice/Protocol.h"
#include "crypto/Crypto.h"
#include "dispatch/RunLoop.h"
#include "net/CurlTransport.h"
#include "net/HttpClient.h"
#include "net/Reachability.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

/// The local card service and a host configured for it, started once for all benchmarks.
struct Loopback {
    std::shared_ptr<cardservice::CardService> service = cardservice::CardService::create();
    cardservice::HostSettings settings;
    crypto::SecureBytes privateKey;
    crypto::Bytes servicePublicKey;

    Loopback() {
        settings = service->start().value();
        bench::configureHost(settings, service->baseUrl());

        privateKey = crypto::SecureBytes(crypto::hexDecode(*settings.privateKeyString).value());
        servicePublicKey = crypto::hexDecode(settings.serverPublicString).value();
    }
    ~Loopback() { service->stop(); }

    /// The service URL as the request layer sends it.
    std::string wireUrl() const { return bench::wireUrl(settings.dynamicURLString); }
    std::string token() const {
        return quelvarin::CardServiceRequester::randomToken(settings.dynamicURLString);
    }
};

Loopback& loopback() {
    static Loopback instance;
    return instance;
}

void ClientOperation(benchmark::State& state) {
    auto& peer = loopback();
    const auto requester = quelvarin::CardServiceRequester::fromEntryObject();
    for (auto _ : state) {
        bool done = false;
        std::optional<quelvarin::NuvCardResponseModel> record;
        foundation::Json request = peer.settings.nuvCDParams;
        requester.send("cardDetails", request, [&](auto reply, auto, int) {
            record = requester.readReply<quelvarin::NuvCardResponseModel>(reply);
            done = true;
        });
        dispatch::main().runUntil([&] { return done; }, 10);
        if (!record) {
            state.SkipWithError("cardDetails gave no record");
            break;
        }
        benchmark::DoNotOptimize(record);
    }
}

void Primitives(benchmark::State& state) {
    auto& peer = loopback();
    bench::RawCurl curl(peer.wireUrl(), peer.settings.nuvTenantName, peer.token());
    foundation::Json envelope = {
        {"request", peer.settings.nuvCDParams}, {"endPoint", "cardDetails"}, {"deviceId", ""}};
    for (auto _ : state) {
        if (!bench::rawRoundTrip(curl, peer.privateKey.span(), peer.servicePublicKey, envelope)) {
            state.SkipWithError("cardDetails gave no reply that decrypts");
            break;
        }
    }
}

BENCHMARK(ClientOperation)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(Primitives)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

/// Prints the runs as usual and keeps the medians, so the ratio comes from this one run.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.aggregate_name == "median") {
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const bench::ConsoleLog console(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    std::fprintf(stderr, "The framework's console goes to %s\n",
                 console.isOpen() ? console.path().c_str()
                                  : "standard output (the log file cannot be opened)");
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto face = reporter.medians.find("CardScreenToMaskedFace");
    const auto chain = reporter.medians.find("CardChainRoundTripsAndAnimations");
    if (face != reporter.medians.end() && chain != reporter.medians.end() && chain->second > 0) {
        std::printf(
            "card screen to masked face / raw chain and animations (medians): %.3f (goal: at most 1.3)\n",
            face->second / chain->second);
    }
    const auto client = reporter.medians.find("ClientOperation");
    const auto primitives = reporter.medians.find("Primitives");
    if (client != reporter.medians.end() && primitives != reporter.medians.end() && primitives->second > 0) {
        std::printf("client operation / sum of primitives (medians): %.3f (goal: at most 1.3)\n",
                    client->second / primitives->second);
    }
    benchmark::Shutdown();
    return 0;
}
