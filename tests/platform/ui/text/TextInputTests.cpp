#include "testing/EventGenerator.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/text/SoftwareKeyboard.h"
#include "ui/text/TextField.h"
#include "ui/text/TextView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// What text fields and text views share, checked on each kind.
struct InputKind {
    const char* name;
    std::function<std::shared_ptr<ui::View>()> make;
};

const std::vector<InputKind> inputKinds = {
    {"text field",
     [] {
         return ui::make<ui::TextField>(ui::Rect{20, 100, 200, 34});
     }},
    {"text view",
     [] {
         return ui::make<ui::TextView>(ui::Rect{20, 100, 200, 120});
     }},
};

ui::TextInput& input(const std::shared_ptr<ui::View>& view) {
    return dynamic_cast<ui::TextInput&>(*view);
}

void setAttributedText(const std::shared_ptr<ui::View>& view, const foundation::AttributedString& text) {
    if (const auto field = std::dynamic_pointer_cast<ui::TextField>(view)) {
        field->setAttributedText(text);
    } else {
        std::dynamic_pointer_cast<ui::TextView>(view)->setAttributedText(text);
    }
}

TEST(TextInput, StyledTextFromCodeLastsUntilTheUserEditsIt) {
    for (const auto& kind : inputKinds) {
        SCOPED_TRACE(kind.name);
        ui::testing::TestEnvironment env;
        const auto window = env.makeKeyWindow();
        const auto view = kind.make();
        window->addSubview(view);
        foundation::TextAttributes linked;
        linked.link = "https://example.test/terms";
        const foundation::AttributedString styled("Terms", linked);

        setAttributedText(view, styled);
        EXPECT_EQ(input(view).attributedText().runs(), styled.runs());
        EXPECT_EQ(input(view).text(), "Terms");

        ui::testing::EventGenerator user;
        ASSERT_TRUE(user.typeText(view, "!"));
        const auto typed = input(view).attributedText();
        EXPECT_EQ(typed.string(), "Terms!");
        ASSERT_EQ(typed.runs().size(), 1U);
        EXPECT_FALSE(typed.runs().front().attributes.link) << "a user's edit drops the styled runs";
        EXPECT_EQ(typed.runs().front().attributes.fontSize, input(view).font().pointSize());
    }
}

TEST(TextInput, LeavingTheWindowEndsEditingAndHidesTheKeyboard) {
    for (const auto& kind : inputKinds) {
        SCOPED_TRACE(kind.name);
        ui::testing::TestEnvironment env;
        const auto window = env.makeKeyWindow();
        const auto view = kind.make();
        window->addSubview(view);
        ASSERT_TRUE(view->becomeFirstResponder());
        EXPECT_TRUE(ui::SoftwareKeyboard::shared().isVisible());
        view->removeFromSuperview();
        EXPECT_FALSE(view->isFirstResponder());
        EXPECT_FALSE(input(view).isEditing());
        EXPECT_FALSE(ui::SoftwareKeyboard::shared().isVisible());
    }
}

} // namespace
