#include "testing/TestEnvironment.h"
#include "testing/TreeDump.h"
#include "ui/view/Label.h"

#include <gtest/gtest.h>

namespace {

TEST(TreeDump, OneDeterministicLinePerViewWithSecretsMasked) {
    ui::testing::TestEnvironment env;
    auto root = ui::make<ui::View>(ui::Rect{0, 0, 200, 100});
    root->setBackgroundColor(ui::Color::dynamic(ui::Color::white(), ui::Color::black()));
    auto title = ui::make<ui::Label>(ui::Rect{8, 8, 100, 20.5});
    title->setAccessibilityIdentifier("title");
    title->setText("Hello");
    auto number = ui::make<ui::Label>(ui::Rect{8, 40, 100, 20});
    number->setText("4111 1111 1111 1111");
    number->setContainsSecret(true);
    number->setHidden(true);
    number->setAlpha(0.5);
    number->setTag(3);
    root->addSubview(title);
    root->addSubview(number);
    const std::string expected = "View frame=(0 0; 200 100) bg=#FFFFFFFF\n"
                                 "  Label #title frame=(8 8; 100 20.5) noInteraction text=\"Hello\" "
                                 "textColor=#000000FF\n"
                                 "  Label tag=3 frame=(8 40; 100 20) hidden alpha=0.5 noInteraction "
                                 "text=\"<secret>\" "
                                 "textColor=#000000FF\n";
    EXPECT_EQ(ui::testing::dumpTree(root), expected);
    root->setOverrideUserInterfaceStyle(ui::UserInterfaceStyle::dark);
    EXPECT_NE(ui::testing::dumpTree(root).find("bg=#000000FF"), std::string::npos);
    EXPECT_EQ(ui::testing::dumpTree(nullptr), "");
}

// A text or identifier from elsewhere (a card service's name) cannot break its line, start another
// attribute or reach the terminal as a control.
TEST(TreeDump, TextsStayOneAttributeOnTheirViewsLine) {
    ui::testing::TestEnvironment env;
    auto root = ui::make<ui::View>(ui::Rect{0, 0, 200, 100});
    auto name = ui::make<ui::Label>(ui::Rect{8, 8, 100, 20});
    name->setAccessibilityIdentifier("name\n");
    name->setText("GRACE\" text=\"5412751234567893\n\x1b[2J");
    root->addSubview(name);
    EXPECT_EQ(ui::testing::dumpTree(root),
              "View frame=(0 0; 200 100)\n"
              "  Label #name\\n frame=(8 8; 100 20) noInteraction "
              "text=\"GRACE\\\" text=\\\"5412751234567893\\n\\x1b[2J\" textColor=#000000FF\n");
}

} // namespace
