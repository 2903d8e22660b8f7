#pragma once

#include "foundation/Object.h"
#include "speech/RecognitionRequest.h"
#include "speech/Service.h"

#include <memory>

namespace speech::inline quelvarin_platform {

/// One recognition in progress. Its handler runs on the main queue, on a turn of its own, never
/// from inside `cancel` or `finish`; after a final result, an error or `cancel`, it runs no more.
class RecognitionTask : public foundation::Object {
    FOUNDATION_OBJECT(RecognitionTask)
public:
    using Handler =
        std::function<void(const std::optional<Result>& result, const std::optional<Error>& error)>;
    enum class State { running, finishing, cancelled, completed };

    static std::shared_ptr<RecognitionTask> create(std::shared_ptr<RecognitionRequest> request,
                                                   Handler handler);

    /// Stops recognising and drops the results still on their way.
    void cancel();
    /// Ends the audio: the final result (or an error) follows.
    void finish();
    State state() const { return state_; }
    const std::shared_ptr<RecognitionRequest>& request() const { return request_; }

    /// The recogniser's thread-safe way to this task's handler.
    Service::Delivery delivery();

protected:
    RecognitionTask(std::shared_ptr<RecognitionRequest> request, Handler handler)
        : request_(std::move(request))
        , handler_(std::move(handler)) {}

private:
    void deliver(const std::optional<Result>& result, const std::optional<Error>& error);

    std::shared_ptr<RecognitionRequest> request_;
    Handler handler_;
    State state_ = State::running;
};

} // namespace speech::inline quelvarin_platform
