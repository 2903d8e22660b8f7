#include "testing/EventGenerator.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Application.h"
#include "ui/app/Window.h"
#include "ui/graphics/TextMeasurer.h"
#include "ui/text/TextView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

struct RecordingDelegate : ui::TextViewDelegate {
    Log log;
    std::size_t maximumLength = 100;
    bool openLinks = true;

    bool textViewShouldBeginEditing(ui::TextView&) override {
        log.push_back("shouldBegin");
        return true;
    }
    void textViewDidBeginEditing(ui::TextView&) override { log.push_back("didBegin"); }
    bool textViewShouldEndEditing(ui::TextView&) override {
        log.push_back("shouldEnd");
        return true;
    }
    void textViewDidEndEditing(ui::TextView&) override { log.push_back("didEnd"); }
    bool textViewShouldChangeText(ui::TextView& view, foundation::TextRange range,
                                  const std::string& text) override {
        log.push_back("shouldChange '" + text + "'");
        return view.text().size() - range.length + text.size() <= maximumLength;
    }
    void textViewDidChange(ui::TextView& view) override { log.push_back("didChange '" + view.text() + "'"); }
    bool textViewShouldInteractWithURL(ui::TextView&, const std::string& url,
                                       foundation::TextRange) override {
        log.push_back("link " + url);
        return openLinks;
    }
};

struct TextViewFixture {
    ui::testing::TestEnvironment env;
    std::shared_ptr<ui::Window> window = env.makeKeyWindow();
    std::shared_ptr<ui::TextView> view = ui::make<ui::TextView>(ui::Rect{0, 100, 300, 120});
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();

    TextViewFixture() {
        window->addSubview(view);
        view->setDelegate(delegate);
    }
};

TEST(TextView, EditingFollowsThePlatformOrderAndReturnInsertsALineFeed) {
    TextViewFixture f;
    f.delegate->maximumLength = 3;
    ui::testing::EventGenerator events;
    events.typeText(f.view, "a\nbc");
    events.endEditing(f.view);
    EXPECT_EQ(f.view->text(), "a\nb");
    EXPECT_EQ(f.delegate->log, (Log{"shouldBegin", "didBegin", "shouldChange 'a'", "didChange 'a'",
                                    "shouldChange '\n'", "didChange 'a\n'", "shouldChange 'b'",
                                    "didChange 'a\nb'", "shouldChange 'c'", "shouldEnd", "didEnd"}));
}

TEST(TextView, TextFromCodeSendsNothingAndSizesTheContent) {
    TextViewFixture f;
    const ui::Font font = ui::Font::systemFont(10);
    f.view->setFont(font);
    f.view->setScrollEnabled(false);
    f.view->setText("one two three four five six seven eight nine ten eleven twelve");
    EXPECT_TRUE(f.delegate->log.empty());
    const double width = 300 - 2 * 5;
    const double textHeight = ui::TextMeasurer::boundingRect(f.view->text(), font, width).height();
    EXPECT_EQ(f.view->intrinsicContentSize().height, std::ceil(textHeight + 16));
}

TEST(TextView, ATapOnALinkOfAReadOnlyViewAsksTheDelegateThenOpensIt) {
    TextViewFixture f;
    f.view->setEditable(false);
    const ui::Font font = ui::Font::systemFont(10);
    f.view->setFont(font);
    foundation::AttributedString text("Read the ");
    foundation::TextAttributes link;
    link.link = "https://example.com/terms";
    text.append("terms", link);
    f.view->setAttributedText(text);

    // "terms" ends the line: x = inset 0 + padding 5 + the line's width less that of "terms".
    const double x =
        5 + ui::TextMeasurer::width("Read the terms", font) - ui::TextMeasurer::width("terms", font) + 1;
    const double y = 8 + font.lineHeight() / 2;
    ui::testing::EventGenerator events;
    events.tapAt(f.view->convert(ui::Point{x, y}, nullptr));
    EXPECT_EQ(f.delegate->log, (Log{"link https://example.com/terms"}));
    EXPECT_EQ(ui::Application::shared().openedURLs(),
              (std::vector<std::string>{"https://example.com/terms"}));

    f.delegate->openLinks = false;
    events.tapAt(f.view->convert(ui::Point{x, y}, nullptr));
    EXPECT_EQ(ui::Application::shared().openedURLs().size(), 1u);
    events.tapAt(f.view->convert(ui::Point{5 + 1, y}, nullptr));
    EXPECT_EQ(f.delegate->log.size(), 2u);
    EXPECT_FALSE(f.view->isFirstResponder());
}

} // namespace
