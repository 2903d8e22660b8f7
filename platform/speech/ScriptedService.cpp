/*
 * Records each recognition without recognising anything, so that its caller can answer the latest
 * one by hand with partial or final text, silence or an error, and can list the requests it
 * received.
 */
#include "speech/ScriptedService.h"

namespace speech::inline quelvarin_platform {

std::shared_ptr<ScriptedService> ScriptedService::create() {
    return foundation::make<ScriptedService>();
}

bool ScriptedService::supportsLocale(const std::string&) {
    // The locale is ignored: a single flag decides availability for every locale.
    return !unavailable_;
}

void ScriptedService::recognize(const std::string&, std::shared_ptr<RecognitionRequest> request,
                                Delivery deliver) {
    recognitions_.push_back({std::move(request), std::move(deliver)});
}

std::vector<std::shared_ptr<RecognitionRequest>> ScriptedService::requests() const {
    std::vector<std::shared_ptr<RecognitionRequest>> requests;
    for (const Recognition& recognition : recognitions_) {
        requests.push_back(recognition.request);
    }
    return requests;
}

bool ScriptedService::deliverPartial(const std::string& text) {
    return answer(Result{text, false}, std::nullopt);
}

bool ScriptedService::deliverFinal(const std::string& text) {
    return answer(Result{text, true}, std::nullopt);
}

bool ScriptedService::deliverSilence() {
    return answer(std::nullopt, Error{ErrorCode::noSpeech, "No speech detected"});
}

bool ScriptedService::deliverError(Error error) {
    return answer(std::nullopt, std::move(error));
}

bool ScriptedService::answer(std::optional<Result> result, std::optional<Error> error) {
    // Only the newest recognition is answered, and not once its request is cancelled; false tells
    // the caller nothing was delivered. Earlier recognitions stay in the list and are still
    // returned by `requests`.
    if (recognitions_.empty() || recognitions_.back().request->isCancelled()) {
        return false;
    }
    recognitions_.back().deliver(std::move(result), std::move(error));
    return true;
}

} // namespace speech::inline quelvarin_platform
