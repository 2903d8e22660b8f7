// A host written against the header paths hosts have always included.
#include "Quelvarin/card/OTPFieldView.h"
#include "Quelvarin/entry/NuvCDProtocol.h"
#include "Quelvarin/entry/NuvFlowType.h"
#include "testing/EventGenerator.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/controllers/ViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using quelvarin::NuvFlowType;

/// The host's window and the controller it presents from.
struct PlainHost {
    // Both members are built before this body runs, window first as declared, so the controller
    // already exists when it becomes the window's root.
    explicit PlainHost(ui::testing::TestEnvironment& env)
        : window(env.makeKeyWindow()) {
        window->setRootViewController(controller);
    }
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> controller = foundation::make<ui::ViewController>();
};

/// The host's delegate of the code field: the code as last reported.
struct CodeReader : quelvarin::OTPFieldViewDelegate {
    // The reader approves every focus and completion question, so the field never holds back
    // typing; only the reported code is tested.
    bool shouldBecomeFirstResponderForOTP(int) override { return true; }
    void enteredOTP(const std::string& otp) override { code = otp; }
    bool hasEnteredAllOTP(bool) override { return true; }
    std::string code;
};

TEST(HostHeaderPaths, TheProtocolPresentsTheFlowTheHostChose) {
    // Covers an unset flow plus the two flows; only a set flow should lead to a presented
    // controller.
    for (const auto flow : {std::optional<NuvFlowType>(), std::optional(NuvFlowType::card),
                            std::optional(NuvFlowType::statements)}) {
        ui::testing::TestEnvironment env;
        PlainHost host(env);
        auto& entry = *quelvarin::NuvCDProtocol::shared();
        entry.flowType() = flow;
        // With the gate switched off, no owner prompt holds up the presentation.
        entry.nuvEnableBioMetric() = false;
        entry.present(host.controller);
        // present does its work on the main queue, so time must pass before anything is presented.
        env.advance(1);
        // The streamed value names the failing case, with -1 for the unset flow.
        EXPECT_EQ(static_cast<bool>(host.controller->presentedViewController()), flow.has_value())
            << (flow ? static_cast<int>(*flow) : -1);
    }
}

TEST(HostHeaderPaths, TheCodeFieldCollectsWhatIsTyped) {
    ui::testing::TestEnvironment env;
    PlainHost host(env);
    const auto field = foundation::make<quelvarin::OTPFieldView>(ui::Rect{0, 200, 320, 60});
    const auto reader = std::make_shared<CodeReader>();
    field->delegate = reader;
    host.controller->view()->addSubview(field);
    field->initializeUI();
    env.layout();

    const auto boxes = field->subviews();
    // The field lays out one box per expected digit.
    ASSERT_EQ(static_cast<int>(boxes.size()), field->fieldsCount);
    ui::testing::EventGenerator events;
    const std::string code = "2468";
    // Types one character of the code into each box in turn, for example "6" into the third. The
    // delegate should end up holding all four, "2468".
    for (std::size_t index = 0; index < boxes.size(); ++index) {
        ASSERT_TRUE(events.typeText(boxes[index], code.substr(index, 1)));
    }
    EXPECT_EQ(reader->code, code);
}

} // namespace
