#pragma once

#include "speech/PocketSphinxDecoder.h"
#include "speech/Service.h"

#include <filesystem>
#include <list>
#include <mutex>
#include <set>
#include <thread>

namespace speech::inline quelvarin_platform {

/// Recognition with PocketSphinx: every English locale on Debian's American English model, no other
/// language. Each recognition runs on
/// a worker thread; they share one decoder (loaded on first use), one utterance at a time.
class PocketSphinxService final : public Service {
    FOUNDATION_OBJECT(PocketSphinxService)
public:
    static constexpr const char* defaultModelDirectory = "/usr/share/pocketsphinx/model/en-us";

    static std::shared_ptr<PocketSphinxService>
    create(std::filesystem::path modelDirectory = defaultModelDirectory);
    /// Cancels the recognitions still running and waits for their threads.
    ~PocketSphinxService() override;

    bool supportsLocale(const std::string& locale) override;
    void recognize(const std::string& locale, std::shared_ptr<RecognitionRequest> request,
                   Delivery deliver) override;

private:
    struct Worker {
        std::shared_ptr<RecognitionRequest> request;
        std::shared_ptr<std::atomic<bool>> done;
        std::thread thread;
    };

    explicit PocketSphinxService(std::filesystem::path modelDirectory)
        : modelDirectory_(std::move(modelDirectory)) {}
    void run(RecognitionRequest& request, const Delivery& deliver);
    void recognizeWith(PocketSphinxDecoder& decoder, RecognitionRequest& request, const Delivery& deliver);
    void joinFinishedWorkers();
    /// One console line for each word no recognition so far could pronounce (decoder thread).
    void nameUnpronounceable(const std::vector<std::string>& words);

    std::filesystem::path modelDirectory_;
    std::mutex decoderMutex_;
    std::unique_ptr<PocketSphinxDecoder> decoder_;
    /// Words already named as unpronounceable; guarded by `decoderMutex_`.
    std::set<std::string> named_;
    std::list<Worker> workers_;
};

} // namespace speech::inline quelvarin_platform
