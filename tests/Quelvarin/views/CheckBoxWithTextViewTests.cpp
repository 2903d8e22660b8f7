/*
 * Tests the row made of a check box and a wrapping label whose listed phrases (subString) each
 * open a WebViewController on the navigation stack when tapped. The fixture makes a scripted
 * loader the default web loader, creates the row, records each value given to onClickCheck in
 * checks, sets the consent sentence and shows the row on the host screen. Taps are aimed at single
 * characters by laying the label's text out again with TextMeasurer and converting that point to
 * window coordinates. The tests cover phrases with a URL, phrases with only content, taps that
 * must open nothing, first occurrences only, centred text, the test switch, a missing navigation
 * stack and a missing nib.
 */
#include "Quelvarin/views/CheckBoxWithTextView.h"
#include "Quelvarin/views/WebViewController.h"
#include "ViewsFixture.h"
#include "foundation/Text.h"
#include "testing/Presentation.h"
#include "ui/graphics/Image.h"
#include "ui/graphics/TextMeasurer.h"
#include "ui/resources/NibRegistry.h"
#include "web/ScriptedLoader.h"

namespace {

using quelvarin::CheckBoxWithTextView;
using quelvarin::HyperTextModel;
using quelvarin::WebViewController;

constexpr const char* sentence = "I have read and accept the Terms of Use and the Privacy Policy of the bank";
// The first phrase has a URL and no content. The second has an empty URL and HTML content, so only
// its content can be shown.
const HyperTextModel termsOfUse{"Terms of Use", "https://issuer.example/terms", std::nullopt};
const HyperTextModel privacyPolicy{"Privacy Policy", "", "<p>We keep your data safe.</p>"};

class CheckBoxWithTextViewTest : public viewstest::ViewsTest {
protected:
    CheckBoxWithTextViewTest() {
        // Set before any tap, so the web view a tap opens loads through this loader and tests can
        // read its tasks().
        web::WebView::defaultLoader() = loader;
        row = CheckBoxWithTextView::create({0, 0, 343, 60});
        row->onClickCheck = [this](bool checked) { checks.push_back(checked); };
        label()->setText(sentence);
        show(row, {16, 120, 343, 60});
    }

    // textLabel is a weak reference, so each call locks it again and gets null once the label is
    // gone.
    std::shared_ptr<ui::Label> label() const { return row->textLabel.lock(); }

    /// A tap on the character at UTF-16 position `index` of the label's text, laid out as the
    /// text measurer lays it out from the label's top left (`shift` moves the whole text).
    bool tapCharacter(std::size_t index, ui::Point shift = {}) {
        // The lines come from wrapping the current text at the label's width and line limit, so
        // this must run after the label has its final bounds and text.
        const auto font = label()->font();
        const auto lines = ui::TextMeasurer::lines(*label()->text(), font, label()->bounds().width(),
                                                   label()->numberOfLines());
        std::size_t start = 0;
        for (std::size_t line = 0; line < lines.size(); ++line) {
            if (index < start + lines[line].size()) {
                // The middle of the character: the width of the line before it and half its own.
                const auto column = index - start;
                // The x of the character's middle is the width of the line's earlier characters
                // plus half its own width. The y is the middle of its line, (line + 0.5) line
                // heights down.
                const double x = ui::TextMeasurer::width(lines[line].substr(0, column), font) +
                                 ui::TextMeasurer::width(lines[line].substr(column, 1), font) / 2;
                return tapInLabel(
                    {x + shift.x,
                     (static_cast<double>(line) + 0.5) * ui::TextMeasurer::lineHeight(font) + shift.y});
            }
            start += lines[line].size() + 1;
        }
        // An index past the last line records a failure and reports the tap as not made.
        ADD_FAILURE() << "no character " << index;
        return false;
    }
    bool tapPhrase(const std::string& phrase, std::size_t occurrence = 0) {
        const std::string text = *label()->text();
        std::size_t at = text.find(phrase);
        for (std::size_t n = 0; n < occurrence; ++n) {
            // Each search starts one past the previous match, so occurrence 1 is the second match.
            at = text.find(phrase, at + 1);
        }
        // Aims at the phrase's third character, well inside it; a 1-character phrase would put the
        // tap past its end.
        return tapCharacter(at + 2);
    }
    // The label-local point is converted to window coordinates (nullptr target) before the event
    // is sent.
    bool tapInLabel(ui::Point point) { return events.tapAt(label()->convert(point, nullptr)); }

    /// The web view screen the tap opened, if any.
    std::shared_ptr<WebViewController> opened() const {
        // The cast gives null when the top screen is not a web view screen, so "nothing opened"
        // reads as null.
        return std::dynamic_pointer_cast<WebViewController>(navigation->topViewController());
    }

    std::shared_ptr<web::ScriptedLoader> loader = foundation::make<web::ScriptedLoader>();
    std::shared_ptr<CheckBoxWithTextView> row;
    std::vector<bool> checks;
};

TEST_F(CheckBoxWithTextViewTest, TheBoxReportsEachTapWithoutChangingIsChecked) {
    const auto box = row->checkBoxView.lock();
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isSelected());
    EXPECT_TRUE(box->isEnable());
    EXPECT_EQ(box->selectedImageIconLight()->name(), "checked");
    EXPECT_EQ(box->UnSelectedImageIconDark()->name(), "un_checked");
    EXPECT_TRUE(events.tap(box));
    EXPECT_TRUE(events.tap(box));
    // The callback gets true, then false, on alternate taps, while row->isChecked stays false, so
    // the row does not keep the state itself.
    EXPECT_EQ(checks, (std::vector<bool>{true, false}));
    EXPECT_FALSE(row->isChecked);
    EXPECT_EQ(label()->font(), ui::Font::systemFont(14));
}

TEST_F(CheckBoxWithTextViewTest, ATappedPhraseOpensItsPageOnTheNavigationStack) {
    row->subString = {termsOfUse, privacyPolicy};
    EXPECT_TRUE(tapPhrase("Terms of Use"));
    const auto screen = opened();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->model);
    EXPECT_EQ(screen->model->url, termsOfUse.url);
    EXPECT_EQ(screen->title(), "Terms of Use");
    env.runUntilIdle();
    ASSERT_EQ(loader->tasks().size(), 1U);
    EXPECT_EQ(loader->lastTask()->request().url.absoluteString(), "https://issuer.example/terms");
    // The tap prints the phrase text and its URL in this Optional(...) form; the check only looks
    // for it somewhere in the console text.
    EXPECT_NE(
        env.consoleText().find("Optional(\"Terms of Use\"), Optional(\"https://issuer.example/terms\")"),
        std::string::npos);
    // Two screens means the host plus exactly one pushed web view screen.
    EXPECT_EQ(navigation->viewControllers().size(), 2U) << "one screen per tap";
}

TEST_F(CheckBoxWithTextViewTest, APhraseWithContentOnlyOpensItsContent) {
    row->subString = {termsOfUse, privacyPolicy};
    EXPECT_TRUE(tapPhrase("Privacy Policy"));
    const auto screen = opened();
    ASSERT_TRUE(screen);
    // With no URL the web view is hidden and the content label shows the HTML with its tags
    // removed.
    EXPECT_TRUE(screen->wkWebView.lock()->isHidden());
    EXPECT_EQ(screen->contentLabel.lock()->text(), "We keep your data safe.");
}

TEST_F(CheckBoxWithTextViewTest, TapsThatMustNotOpenAnything) {
    struct Case {
        const char* name;
        std::vector<HyperTextModel> phrases;
        std::function<bool()> tap;
    };
    // The first phrase does not occur in the sentence; the second has the same text as termsOfUse
    // but neither a URL nor content.
    const HyperTextModel missing{"Cookie Policy", "https://issuer.example/cookies", std::nullopt};
    const HyperTextModel blocked{"Terms of Use", "", std::nullopt};
    const std::vector<Case> cases{
        {"no phrases", {}, [this] { return tapPhrase("Terms of Use"); }},
        {"a phrase absent from the text", {missing}, [this] { return tapPhrase("Terms of Use"); }},
        {"an earlier phrase that cannot be shown",
         {blocked, privacyPolicy},
         [this] { return tapPhrase("Privacy Policy"); }},
        {"words outside every phrase", {termsOfUse, privacyPolicy}, [this] { return tapPhrase("accept"); }},
        {"blank space past the end of the last line",
         {HyperTextModel{"bank", "https://issuer.example/bank", {}}},
         [this] {
             // One and a half line heights down is the middle of the second line, and four points
             // in from the right edge lies past where that line's text ends.
             const double lastLine = 1.5 * ui::TextMeasurer::lineHeight(label()->font());
             return tapInLabel({label()->bounds().width() - 4, lastLine});
         }},
    };
    for (const auto& c : cases) {
        row->subString = c.phrases;
        // The console is captured before each tap so any print caused by the tap shows up as a
        // difference.
        const auto printed = env.consoleText();
        EXPECT_TRUE(c.tap()) << c.name;
        // host is the fixture's root screen, so it stays on top only when the tap pushed nothing.
        EXPECT_EQ(navigation->topViewController(), host) << c.name;
        EXPECT_EQ(env.consoleText(), printed) << c.name;
    }
}

TEST_F(CheckBoxWithTextViewTest, OnlyTheFirstOccurrenceOfAPhraseCounts) {
    label()->setText("Policy one, then Policy two");
    row->subString = {HyperTextModel{"Policy", "https://issuer.example/policy", std::nullopt}};
    // Tapping the second "Policy" opens nothing; only the first match's characters count as the
    // phrase.
    EXPECT_TRUE(tapPhrase("Policy", 1));
    EXPECT_EQ(navigation->topViewController(), host);
    EXPECT_TRUE(tapPhrase("Policy", 0));
    EXPECT_TRUE(opened());
}

TEST_F(CheckBoxWithTextViewTest, ACentredLabelMovesItsTextByHalfTheSpareRoom) {
    label()->setText("See the Terms of Use");
    label()->setTextAlignment(ui::TextAlignment::center);
    row->subString = {termsOfUse};
    const auto font = label()->font();
    const double usedWidth = ui::TextMeasurer::width("See the Terms of Use", font);
    // A centred single line sits half the spare width in from the left and half the spare height
    // down. The shift moves the computed tap point by that much.
    const ui::Point shift{(label()->bounds().width() - usedWidth) * 0.5,
                          (label()->bounds().height() - ui::TextMeasurer::lineHeight(font)) * 0.5};
    // "See the " is 8 characters, so the tap aims at index 9, the 'e' of "Terms".
    const auto at = std::string("See the Terms of Use").find("Terms") + 1;
    EXPECT_TRUE(tapCharacter(at));
    // Without the shift the point lands in the empty space left of the centred text.
    EXPECT_EQ(navigation->topViewController(), host) << "the unshifted place is blank";
    EXPECT_TRUE(tapCharacter(at, shift));
    EXPECT_TRUE(opened());
}

TEST_F(CheckBoxWithTextViewTest, TheTestSwitchOpensTheFirstPhraseThatCanBeShown) {
    row->subString = {privacyPolicy, termsOfUse};
    row->isTestCaseCheck = true;
    // With the switch on, a tap on words outside every phrase opens the first listed phrase that
    // can be shown, here the content-only privacy policy.
    EXPECT_TRUE(tapPhrase("accept"));
    const auto screen = opened();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->model->text, "Privacy Policy");
}

TEST_F(CheckBoxWithTextViewTest, WithoutANavigationStackNothingOpens) {
    const auto plain = foundation::make<ui::ViewController>();
    // The root is a plain screen with no navigation controller, so there is no stack for a web
    // view screen to be pushed on.
    window->setRootViewController(plain);
    row = CheckBoxWithTextView::create({0, 0, 343, 60});
    label()->setText(sentence);
    row->subString = {termsOfUse};
    row->setFrame({16, 120, 343, 60});
    plain->view()->addSubview(row);
    env.layout();
    EXPECT_TRUE(tapPhrase("Terms of Use"));
    EXPECT_EQ(ui::testing::topViewController(), plain);
}

TEST(CheckBoxWithTextViewNib, WithoutItsNibTheRowIsEmptyAndALabelTapSaysSo) {
    ui::testing::TestEnvironment env;
    // Hides the row's nib under that bundle name, so create builds a bare view with no outlets.
    ui::NibRegistry::hide("com.quelvarin.sdk", CheckBoxWithTextView::nibName);
    const auto row = CheckBoxWithTextView::create({0, 0, 343, 60});
    EXPECT_TRUE(row->subviews().empty());
    EXPECT_TRUE(row->checkBoxView.expired());
    row->subString = {termsOfUse};
    const auto tap = foundation::make<ui::TapGestureRecognizer>();
    // tapLabel is called directly because the row has no label to tap; it prints "none tapped" and
    // opens nothing.
    row->tapLabel(*tap);
    EXPECT_EQ(env.consoleText(), "none tapped\n");
}

} // namespace
