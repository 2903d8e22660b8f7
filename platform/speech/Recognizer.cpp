/*
 * Hands recognition requests for one locale to the shared service. It creates the task first, so
 * that every outcome, unavailability included, reaches the handler through the same delivery.
 */
#include "speech/Recognizer.h"

namespace speech::inline quelvarin_platform {

std::shared_ptr<Recognizer> Recognizer::create(std::string locale) {
    return foundation::make<Recognizer>(std::move(locale));
}

bool Recognizer::isAvailable() const {
    return Service::shared()->supportsLocale(locale_);
}

std::shared_ptr<RecognitionTask> Recognizer::recognitionTask(std::shared_ptr<RecognitionRequest> request,
                                                             RecognitionTask::Handler handler) {
    auto task = RecognitionTask::create(request, std::move(handler));
    auto deliver = task->delivery();
    const auto service = Service::shared();
    if (!service->supportsLocale(locale_)) {
        // This goes through the delivery, so the handler runs on a later main-queue turn, after
        // the task has been returned to the caller.
        deliver(std::nullopt,
                Error{ErrorCode::unavailable, "Speech recognition is not available for " + locale_});
    } else {
        service->recognize(locale_, std::move(request), std::move(deliver));
    }
    return task;
}

} // namespace speech::inline quelvarin_platform
