#include "auth/Context.h"
#include "auth/ReplyQueue.h"
#include "dispatch/RunLoop.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Application.h"
#include "ui/app/Window.h"
#include "ui/controls/Button.h"
#include "ui/gestures/InputDispatcher.h"
#include "ui/gestures/TouchPoint.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using auth::ErrorCode;
using auth::Policy;
using Outcome = auth::ScriptedAuthenticator::Outcome;

struct Reply {
    int count = 0;
    bool success = false;
    std::optional<auth::Error> error;
    bool onReplyQueue = false;
};

auth::Context::Reply recordInto(Reply& reply) {
    return [&reply](bool success, std::optional<auth::Error> error) {
        ++reply.count;
        reply.success = success;
        reply.error = std::move(error);
        reply.onReplyQueue = auth::ReplyQueue::isCurrent();
    };
}

TEST(AuthContext, ScriptedSuccessRepliesOnTheReplyQueueAfterThePrompt) {
    ui::testing::TestEnvironment env;
    env.authenticator().queue(Outcome::succeeded());
    const auto context = auth::Context::create();
    std::optional<auth::Error> why = auth::Error::make(ErrorCode::invalidContext);
    EXPECT_TRUE(context->canEvaluatePolicy(Policy::deviceOwnerAuthentication, &why));
    EXPECT_EQ(why, std::nullopt);

    Reply reply;
    context->evaluatePolicy(Policy::deviceOwnerAuthentication, "To view your Card number and CVV",
                            recordInto(reply));
    EXPECT_EQ(reply.count, 0) << "never synchronously";
    dispatch::main().runUntilIdle();
    EXPECT_EQ(reply.count, 0) << "not on the main queue";

    env.runUntilIdle();
    EXPECT_EQ(reply.count, 1);
    EXPECT_TRUE(reply.success);
    EXPECT_EQ(reply.error, std::nullopt);
    EXPECT_TRUE(reply.onReplyQueue);
    ASSERT_EQ(env.authenticator().promptCount(), 1u);
    EXPECT_EQ(env.authenticator().prompts()[0].reason, "To view your Card number and CVV");
    EXPECT_EQ(env.authenticator().prompts()[0].policy, Policy::deviceOwnerAuthentication);
}

TEST(AuthContext, EachFailureCarriesItsCodeAndDescription) {
    ui::testing::TestEnvironment env;
    const int codes[] = {-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -1004, 42};
    const auto context = auth::Context::create();
    for (const int code : codes) {
        env.authenticator().queue(Outcome::failed(code));
        Reply reply;
        context->evaluatePolicy(Policy::deviceOwnerAuthentication, "reason", recordInto(reply));
        env.runUntilIdle();
        ASSERT_EQ(reply.count, 1) << code;
        EXPECT_FALSE(reply.success) << code;
        ASSERT_TRUE(reply.error) << code;
        EXPECT_EQ(reply.error->code, code);
        EXPECT_FALSE(reply.error->localizedDescription.empty()) << code;
    }
    EXPECT_TRUE(auth::Error::make(-2).is(ErrorCode::userCancel));
    EXPECT_NE(auth::Error::make(ErrorCode::userCancel).localizedDescription,
              auth::Error::make(ErrorCode::userFallback).localizedDescription);
    EXPECT_NE(auth::Error::make(42).localizedDescription.find("42"), std::string::npos);
}

TEST(AuthContext, AFailureMayComeWithoutAnError) {
    ui::testing::TestEnvironment env;
    env.authenticator().queue(Outcome::failedWithoutError());
    Reply reply;
    auth::Context::create()->evaluatePolicy(Policy::deviceOwnerAuthentication, "reason", recordInto(reply));
    env.runUntilIdle();
    EXPECT_EQ(reply.count, 1);
    EXPECT_FALSE(reply.success);
    EXPECT_EQ(reply.error, std::nullopt);
}

TEST(AuthContext, UnavailablePolicyIsReportedAndFailsWithoutAPrompt) {
    ui::testing::TestEnvironment env;
    env.authenticator().queue(Outcome::succeeded());
    for (const auto code :
         {ErrorCode::biometryNotEnrolled, ErrorCode::passcodeNotSet, ErrorCode::biometryLockout}) {
        env.authenticator().setUnavailable(code);
        const auto context = auth::Context::create();
        EXPECT_FALSE(context->canEvaluatePolicy(Policy::deviceOwnerAuthentication));
        std::optional<auth::Error> why;
        EXPECT_FALSE(context->canEvaluatePolicy(Policy::deviceOwnerAuthentication, &why));
        EXPECT_EQ(why, auth::Error::make(code));

        Reply reply;
        context->evaluatePolicy(Policy::deviceOwnerAuthentication, "reason", recordInto(reply));
        env.runUntilIdle();
        EXPECT_EQ(reply.count, 1);
        EXPECT_FALSE(reply.success);
        ASSERT_TRUE(reply.error);
        EXPECT_TRUE(reply.error->is(code));
        EXPECT_TRUE(reply.onReplyQueue);
    }
    EXPECT_EQ(env.authenticator().promptCount(), 0u);

    env.authenticator().setUnavailable(std::nullopt);
    EXPECT_TRUE(auth::Context::create()->canEvaluatePolicy(Policy::deviceOwnerAuthentication));
}

TEST(AuthContext, WithoutAnAuthenticatorNothingCanBeEvaluated) {
    ui::testing::TestEnvironment env;
    auth::Authenticator::shared() = nullptr;
    const auto context = auth::Context::create();
    std::optional<auth::Error> owner;
    std::optional<auth::Error> biometrics;
    EXPECT_FALSE(context->canEvaluatePolicy(Policy::deviceOwnerAuthentication, &owner));
    EXPECT_FALSE(context->canEvaluatePolicy(Policy::deviceOwnerAuthenticationWithBiometrics, &biometrics));
    ASSERT_TRUE(owner && biometrics);
    EXPECT_TRUE(owner->is(ErrorCode::passcodeNotSet));
    EXPECT_TRUE(biometrics->is(ErrorCode::biometryNotAvailable));
    Reply reply;
    context->evaluatePolicy(Policy::deviceOwnerAuthentication, "reason", recordInto(reply));
    env.runUntilIdle();
    EXPECT_EQ(reply.count, 1);
    EXPECT_FALSE(reply.success);
}

TEST(AuthContext, APromptStaysPendingUntilTheTestAnswersIt) {
    ui::testing::TestEnvironment env;
    const auto context = auth::Context::create();
    Reply first;
    Reply second;
    context->evaluatePolicy(Policy::deviceOwnerAuthentication, "first", recordInto(first));
    context->evaluatePolicy(Policy::deviceOwnerAuthentication, "second", recordInto(second));
    env.advance(60);
    EXPECT_EQ(first.count + second.count, 0);
    EXPECT_EQ(env.authenticator().pendingCount(), 2u);

    EXPECT_TRUE(env.authenticator().answerPending(Outcome::failed(ErrorCode::userCancel)));
    env.runUntilIdle();
    EXPECT_EQ(first.count, 1);
    ASSERT_TRUE(first.error);
    EXPECT_TRUE(first.error->is(ErrorCode::userCancel));
    EXPECT_EQ(second.count, 0);

    EXPECT_TRUE(env.authenticator().answerPending(Outcome::succeeded()));
    EXPECT_FALSE(env.authenticator().answerPending(Outcome::succeeded()));
    env.runUntilIdle();
    EXPECT_EQ(second.count, 1);
    EXPECT_TRUE(second.success);
}

TEST(AuthContext, AReplyAndItsHopToTheMainQueueRunBeforeLaterTimers) {
    ui::testing::TestEnvironment env;
    env.authenticator().queue(Outcome::succeeded());
    std::vector<std::string> order;
    // A timer asks at 1 s; the owner's handler hops to the main queue; a timer at 2 s sees the result.
    dispatch::main().asyncAfter(1, [&] {
        auth::Context::create()->evaluatePolicy(
            Policy::deviceOwnerAuthentication, "reason", [&](bool success, std::optional<auth::Error>) {
                order.push_back(auth::ReplyQueue::isCurrent() ? "reply on reply queue" : "reply elsewhere");
                dispatch::main().post([&, success] {
                    order.push_back(auth::ReplyQueue::isCurrent()
                                        ? "main on reply queue"
                                        : (success ? "main: success" : "main: failure"));
                });
            });
    });
    dispatch::main().asyncAfter(2, [&] { order.push_back("2 s"); });
    env.advance(3);
    EXPECT_EQ(order, (std::vector<std::string>{"reply on reply queue", "main: success", "2 s"}));
}

TEST(AuthContext, InProductionRepliesRunOnTheirOwnThread) {
    ui::testing::TestEnvironment env;
    auth::ReplyQueue::shared().setManual(false);
    env.authenticator().queue(Outcome::succeeded());
    const auto mainThread = std::this_thread::get_id();
    bool replied = false;
    bool onOtherThread = false;
    auth::Context::create()->evaluatePolicy(
        Policy::deviceOwnerAuthentication, "reason", [&](bool success, std::optional<auth::Error>) {
            const bool other = std::this_thread::get_id() != mainThread && auth::ReplyQueue::isCurrent();
            dispatch::main().post([&, other, success] {
                onOtherThread = other;
                replied = success;
            });
        });
    EXPECT_TRUE(env.runUntil([&] { return replied; }));
    EXPECT_TRUE(onOtherThread);
}

TEST(AuthContext, CancellingTakesThePromptDownRepliesAppCancelOnceAndKeepsTheContextUsable) {
    ui::testing::TestEnvironment env;
    const auto context = auth::Context::create();
    Reply first;
    context->evaluatePolicy(Policy::deviceOwnerAuthentication, "reason", recordInto(first));
    ASSERT_EQ(env.authenticator().pendingCount(), 1u);

    context->cancelPendingEvaluations();
    env.runUntilIdle();
    EXPECT_EQ(env.authenticator().pendingCount(), 0u) << "the prompt is gone";
    EXPECT_EQ(first.count, 1);
    EXPECT_FALSE(first.success);
    ASSERT_TRUE(first.error);
    EXPECT_TRUE(first.error->is(ErrorCode::appCancel));
    EXPECT_FALSE(env.authenticator().answerPending(Outcome::succeeded())) << "nothing left to answer";

    context->cancelPendingEvaluations();
    env.runUntilIdle();
    EXPECT_EQ(first.count, 1) << "an ended evaluation is not cancelled again";

    Reply second;
    env.authenticator().queue(Outcome::succeeded());
    context->evaluatePolicy(Policy::deviceOwnerAuthentication, "reason", recordInto(second));
    env.runUntilIdle();
    EXPECT_EQ(second.count, 1);
    EXPECT_TRUE(second.success);
}

TEST(AuthContext, ThePromptIsModalTheWindowsTakeNoTouchesUntilItEnds) {
    ui::testing::TestEnvironment env;
    const auto window = env.makeKeyWindow();
    const auto button = foundation::make<ui::Button>(ui::Rect{20, 100, 200, 44});
    int taps = 0;
    button->addTarget([&taps](ui::Control&) { ++taps; }, ui::ControlEvents::touchUpInside);
    window->addSubview(button);
    const auto context = auth::Context::create();

    for (const bool approved : {true, false}) {
        SCOPED_TRACE(approved ? "approved" : "cancelled");
        Reply reply;
        context->evaluatePolicy(Policy::deviceOwnerAuthentication, "reason", recordInto(reply));
        EXPECT_TRUE(ui::Application::shared().isShowingSystemPrompt());
        std::string whyNot;
        EXPECT_FALSE(ui::touchPoint(*button, &whyNot));
        EXPECT_EQ(whyNot, "is under the device-owner authentication prompt");
        EXPECT_FALSE(ui::InputDispatcher::tap(*window, {120, 122}));
        EXPECT_EQ(taps, 0) << "the tap went nowhere";

        if (approved) {
            ASSERT_TRUE(env.authenticator().answerPending(Outcome::succeeded()));
        } else {
            context->cancelPendingEvaluations();
        }
        env.runUntilIdle();
        EXPECT_FALSE(ui::Application::shared().isShowingSystemPrompt());
        EXPECT_TRUE(ui::InputDispatcher::tap(*window, {120, 122}));
        EXPECT_EQ(taps, 1);
        taps = 0;
    }
}

} // namespace
