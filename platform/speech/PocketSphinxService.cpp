#include "speech/PocketSphinxService.h"

#include "dispatch/RunLoop.h"
#include "foundation/Console.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace speech::inline quelvarin_platform {

namespace {

/// How long the audio may stop coming before what was heard is decided on. A microphone's tap
/// delivers a buffer every 20 to 100 ms.
constexpr std::chrono::milliseconds stalledAudio{300};

Error failure(std::string description) {
    return Error{ErrorCode::recognitionFailed, std::move(description)};
}

} // namespace

std::shared_ptr<PocketSphinxService> PocketSphinxService::create(std::filesystem::path modelDirectory) {
    return foundation::make<PocketSphinxService>(std::move(modelDirectory));
}

PocketSphinxService::~PocketSphinxService() {
    for (Worker& worker : workers_) {
        worker.request->cancel();
        worker.thread.join();
    }
}

bool PocketSphinxService::supportsLocale(const std::string& locale) {
    // Every English locale: its speakers search for the same names, and the American model is the
    // only English one installed.
    const std::string normalized = normalizedLocale(locale);
    std::string language = normalized.substr(0, normalized.find('-'));
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return language == "en" && PocketSphinxDecoder::hasModel(modelDirectory_);
}

void PocketSphinxService::recognize(const std::string&, std::shared_ptr<RecognitionRequest> request,
                                    Delivery deliver) {
    joinFinishedWorkers();
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([this, request, done, deliver = std::move(deliver)] {
        run(*request, deliver);
        *done = true;
    });
    workers_.push_back({std::move(request), std::move(done), std::move(thread)});
}

void PocketSphinxService::joinFinishedWorkers() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (*it->done) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

void PocketSphinxService::run(RecognitionRequest& request, const Delivery& deliver) {
    const std::lock_guard lock(decoderMutex_);
    if (!decoder_) {
        std::string error;
        decoder_ = PocketSphinxDecoder::load(modelDirectory_, error);
        if (!decoder_) {
            deliver(std::nullopt, Error{ErrorCode::unavailable, error});
            return;
        }
    }
    recognizeWith(*decoder_, request, deliver);
}

void PocketSphinxService::nameUnpronounceable(const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        if (named_.insert(word).second) {
            // The console belongs to the main thread.
            dispatch::main().post(
                [line = "Speech recognition cannot pronounce \"" + word +
                        "\"; phrases with it are not recognised"] { foundation::print(line); });
        }
    }
}

void PocketSphinxService::recognizeWith(PocketSphinxDecoder& decoder, RecognitionRequest& request,
                                        const Delivery& deliver) {
    std::string error;
    std::vector<std::string> unpronounceable;
    const bool ready = decoder.usePhrases(request.contextualStrings(), unpronounceable, error);
    nameUnpronounceable(unpronounceable);
    if (!ready) {
        deliver(std::nullopt, failure(error));
        return;
    }
    if (!decoder.begin()) {
        deliver(std::nullopt, failure("the recogniser could not start an utterance"));
        return;
    }
    std::string partial;
    const auto report = [&](std::string hypothesis) {
        if (request.shouldReportPartialResults() && !hypothesis.empty() && hypothesis != partial) {
            partial = hypothesis;
            deliver(Result{std::move(hypothesis), false}, std::nullopt);
        }
    };
    bool heardSinceSettled = false;
    for (;;) {
        // A speaker who stops while the microphone is still held is heard as silence; audio that
        // stops coming (a recording that ran out, a stalled device) is decided on as it stands,
        // since what follows the speech may never be heard before the task is cancelled.
        if (heardSinceSettled && request.shouldReportPartialResults() &&
            !request.awaitSamples(stalledAudio)) {
            heardSinceSettled = false;
            report(decoder.settle());
            continue;
        }
        const auto samples = request.nextSamples();
        if (!samples) {
            break;
        }
        if (!decoder.process(*samples)) {
            decoder.end();
            deliver(std::nullopt, failure("the recogniser failed on the audio"));
            return;
        }
        heardSinceSettled = true;
        report(decoder.hypothesis());
    }
    decoder.end();
    if (request.isCancelled()) {
        return;
    }
    std::string text = decoder.hypothesis();
    if (text.empty()) {
        deliver(std::nullopt, Error{ErrorCode::noSpeech, "No speech detected"});
    } else {
        deliver(Result{std::move(text), true}, std::nullopt);
    }
}

} // namespace speech::inline quelvarin_platform
