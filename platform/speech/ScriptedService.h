#pragma once

#include "speech/Service.h"

#include <vector>

namespace speech::inline quelvarin_platform {

/// A test's recogniser: records each recognition and answers only when the test says so (partial
/// results, a final one, silence, an error). Answers reach the handler on the main queue as the
/// real recogniser's do; a cancelled request gets nothing.
class ScriptedService final : public Service {
    FOUNDATION_OBJECT(ScriptedService)
public:
    static std::shared_ptr<ScriptedService> create();

    bool supportsLocale(const std::string& locale) override;
    void recognize(const std::string& locale, std::shared_ptr<RecognitionRequest> request,
                   Delivery deliver) override;

    /// Makes every locale unavailable (true) or every locale available (false, the default).
    void setUnavailable(bool unavailable) { unavailable_ = unavailable; }

    /// The requests of every recognition so far, oldest first.
    std::vector<std::shared_ptr<RecognitionRequest>> requests() const;
    std::size_t recognitionCount() const { return recognitions_.size(); }

    // Answers to the latest recognition; each returns false when there is none or it was cancelled.
    bool deliverPartial(const std::string& text);
    bool deliverFinal(const std::string& text);
    /// The audio ended and nothing was recognised.
    bool deliverSilence();
    bool deliverError(Error error);

protected:
    ScriptedService() = default;

private:
    struct Recognition {
        std::shared_ptr<RecognitionRequest> request;
        Delivery deliver;
    };
    bool answer(std::optional<Result> result, std::optional<Error> error);

    bool unavailable_ = false;
    std::vector<Recognition> recognitions_;
};

} // namespace speech::inline quelvarin_platform
