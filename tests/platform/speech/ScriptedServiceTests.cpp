/*
 * Drives Recognizer through a ScriptedService that the fixture installs as the shared speech
 * service, so each test chooses when partial, final, silence or error answers arrive. The deliver
 * calls only queue answers. The handler is reached when env.runUntilIdle() runs, and it only
 * records each result/error pair in calls. The tests then check what the handler got and the
 * task's state after final answers, errors, cancel, unavailability and finish.
 */
#include "speech/Recognizer.h"
#include "speech/ScriptedService.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using speech::ErrorCode;
using speech::RecognitionRequest;
using speech::RecognitionTask;
using speech::Recognizer;
using speech::ScriptedService;

struct Call {
    std::optional<speech::Result> result;
    std::optional<speech::Error> error;
};

class ScriptedServiceTest : public ::testing::Test {
protected:
    // Replacing the shared service before each test makes every Recognizer created in it talk to
    // `scripted`.
    void SetUp() override { speech::Service::shared() = scripted; }

    // Each call makes a new recognizer, a fresh request and a new task, all reporting into the
    // same `calls` list.
    std::shared_ptr<RecognitionTask> start() {
        return Recognizer::create("en-US")->recognitionTask(
            RecognitionRequest::create(),
            [this](const std::optional<speech::Result>& result, const std::optional<speech::Error>& error) {
                calls.push_back({result, error});
            });
    }

    ui::testing::TestEnvironment env;
    std::shared_ptr<ScriptedService> scripted = ScriptedService::create();
    std::vector<Call> calls;
};

TEST_F(ScriptedServiceTest, PartialThenFinalOnLaterTurnsThenNothingMore) {
    const auto task = start();
    // deliver* returns true when a live task took the answer; it returns false once the task is
    // cancelled (see CancelDropsWhatWasOnItsWay).
    ASSERT_TRUE(scripted->deliverPartial("star"));
    ASSERT_TRUE(scripted->deliverFinal("starbucks"));
    // Answers reach the handler only on the environment's run loop, not during deliver*.
    EXPECT_TRUE(calls.empty()) << "never called from inside the recogniser";
    env.runUntilIdle();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].result, (speech::Result{"star", false}));
    EXPECT_EQ(calls[1].result, (speech::Result{"starbucks", true}));
    EXPECT_EQ(task->state(), RecognitionTask::State::completed);

    // The final answer completed the task, so this later partial never reaches the handler.
    scripted->deliverPartial("late");
    env.runUntilIdle();
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ScriptedServiceTest, SilenceAndErrorsEndTheTask) {
    // Each case pairs an answer with the error code the handler must get, with no result alongside
    // it.
    const struct {
        const char* name;
        std::function<bool(ScriptedService&)> answer;
        ErrorCode code;
    } cases[] = {
        {"silence", [](ScriptedService& s) { return s.deliverSilence(); }, ErrorCode::noSpeech},
        {"error",
         [](ScriptedService& s) {
             return s.deliverError({ErrorCode::recognitionFailed, "decoder failed"});
         },
         ErrorCode::recognitionFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture and its service are shared by both cases, so calls are cleared and a new
        // task is started each time.
        calls.clear();
        const auto task = start();
        ASSERT_TRUE(c.answer(*scripted));
        env.runUntilIdle();
        ASSERT_EQ(calls.size(), 1u);
        ASSERT_TRUE(calls[0].error);
        EXPECT_EQ(calls[0].error->code, c.code);
        EXPECT_FALSE(calls[0].result);
        EXPECT_EQ(task->state(), RecognitionTask::State::completed);
    }
}

TEST_F(ScriptedServiceTest, CancelDropsWhatWasOnItsWay) {
    const auto task = start();
    scripted->deliverPartial("star");
    task->cancel();
    // Cancel makes the service refuse the final answer and also drops the already queued "star"
    // partial.
    EXPECT_FALSE(scripted->deliverFinal("starbucks"));
    env.runUntilIdle();
    EXPECT_TRUE(calls.empty());
    // The last request the service saw belongs to the cancelled task and is marked cancelled.
    EXPECT_TRUE(scripted->requests().back()->isCancelled());
    EXPECT_EQ(task->state(), RecognitionTask::State::cancelled);
}

TEST_F(ScriptedServiceTest, UnavailableAnswersWithoutRecognising) {
    scripted->setUnavailable(true);
    EXPECT_FALSE(Recognizer::create("en-US")->isAvailable());
    const auto task = start();
    env.runUntilIdle();
    // When unavailable, no recognition is started, yet the handler is still told, with an
    // unavailable error.
    EXPECT_EQ(scripted->recognitionCount(), 0u);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].error->code, ErrorCode::unavailable);
}

TEST_F(ScriptedServiceTest, EachTaskHasItsOwnRequestAndFinishEndsItsAudio) {
    const auto first = start();
    first->cancel();
    const auto second = start();
    // finish ends the request's audio but leaves the task finishing until the final answer comes;
    // the cancelled first task adds no call.
    second->finish();
    ASSERT_EQ(scripted->recognitionCount(), 2u);
    EXPECT_NE(scripted->requests()[0], scripted->requests()[1]);
    EXPECT_TRUE(scripted->requests()[1]->audioEnded());
    EXPECT_EQ(second->state(), RecognitionTask::State::finishing);
    ASSERT_TRUE(scripted->deliverFinal("walmart"));
    env.runUntilIdle();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].result, (speech::Result{"walmart", true}));
}

} // namespace
