/*
 * Ties one request to one handler through a small state machine: `finish` ends the audio and
 * `cancel` drops it. Every delivery from a recogniser thread is posted to the main queue and then
 * filtered by the task's state.
 */
#include "speech/RecognitionTask.h"

#include "dispatch/RunLoop.h"

namespace speech::inline quelvarin_platform {

std::shared_ptr<RecognitionTask> RecognitionTask::create(std::shared_ptr<RecognitionRequest> request,
                                                         Handler handler) {
    return foundation::make<RecognitionTask>(std::move(request), std::move(handler));
}

void RecognitionTask::cancel() {
    // Cancelling after completion changes nothing: the request is left alone and the state stays
    // completed.
    if (state_ == State::running || state_ == State::finishing) {
        state_ = State::cancelled;
        request_->cancel();
    }
}

void RecognitionTask::finish() {
    if (state_ == State::running) {
        state_ = State::finishing;
        request_->endAudio();
    }
}

Service::Delivery RecognitionTask::delivery() {
    // Weak: a task its owner dropped receives nothing, and the worker never keeps it alive.
    return [weak = std::weak_ptr(std::static_pointer_cast<RecognitionTask>(shared_from_this()))](
               std::optional<Result> result, std::optional<Error> error) {
        dispatch::main().post([weak, result = std::move(result), error = std::move(error)] {
            if (const auto task = weak.lock()) {
                task->deliver(result, error);
            }
        });
    };
}

void RecognitionTask::deliver(const std::optional<Result>& result, const std::optional<Error>& error) {
    if (state_ == State::cancelled || state_ == State::completed) {
        return;
    }
    // Partial results keep the task running, while an error or a final result completes it. After
    // that, later deliveries, such as a late partial, are dropped by the check above.
    if (error || (result && result->isFinal)) {
        state_ = State::completed;
    }
    handler_(result, error);
}

} // namespace speech::inline quelvarin_platform
