/*
 * Drives the raise-dispute screen from a navigation root after loading the master configuration
 * that supplies its titles and reasons. The tests choose reasons by scrolling the form to its end
 * and tapping a chip's text, then read back the form's rows, the description cell's text and
 * counter, and lines the screen prints to the console. The description row appears only for Other
 * Issues; its counter counts what a reader sees as characters, against a limit of 250. Other
 * checks cover the submit popup, the tag list's layout on redraw, and that every reason chip can
 * be reached and tapped on its own.
 */
#include "Quelvarin/models/InitialMasterConfig.h"
#include "Quelvarin/transactions/Dispute.h"
#include "Quelvarin/transactions/NuvDisputeDescriptionTableViewCell.h"
#include "Quelvarin/transactions/NuvDisputeTableViewCell.h"
#include "Quelvarin/transactions/NuvDisputeTagTableViewCell.h"
#include "Quelvarin/transactions/NuvRaiseDisputeViewController.h"
#include "Quelvarin/transactions/SuccessFailurePopUpView.h"
#include "Quelvarin/transactions/TagListView.h"
#include "StatementsFixture.h"
#include "ui/controllers/NavigationController.h"
#include "ui/controls/Button.h"
#include "ui/gestures/TouchPoint.h"
#include "ui/text/TextView.h"

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace statementstest;
using quelvarin::NuvDisputeDescriptionTableViewCell;
using quelvarin::NuvRaiseDisputeViewController;

class DisputeTest : public StatementsTest {
protected:
    void SetUp() override {
        // Loaded before the scene is made, so the form's title and reason chips come from this
        // configuration.
        quelvarin::InitialMasterConfig::shared().loadInitialMasterConfig();
        dispute = entrytest::makeScene<NuvRaiseDisputeViewController>();
        ASSERT_TRUE(dispute);
        app.window->setRootViewController(ui::NavigationController::create(dispute));
        settleScreens();
        settleScreens();
    }
    /// Scrolls the form to its end, as the cardholder does to reach the last reasons.
    void scrollToEnd() {
        const auto table = dispute->nuvDisputeTableView();
        env.layout();
        // The offset is clamped at zero so a form shorter than its table does not scroll to a
        // negative offset.
        events.scroll(table, {0, std::max(0.0, table->contentSize().height - table->bounds().height())});
        env.layout();
    }
    /// Scrolls to the end and taps the reason `text`.
    bool chooseReason(const std::string& text) {
        scrollToEnd();
        const bool tapped = tapText(text);
        settleScreens();
        // Scrolling again after the tap keeps the last rows in view even when the tap added or
        // removed the description row.
        scrollToEnd();
        return tapped;
    }
    std::shared_ptr<ui::TextView> descriptionText() {
        const auto cell = ui::testing::findOfType<NuvDisputeDescriptionTableViewCell>();
        return cell ? cell->disputeTextView.lock() : nullptr;
    }
    std::string counter() {
        const auto cell = ui::testing::findOfType<NuvDisputeDescriptionTableViewCell>();
        // A missing cell yields a marker string, so a failed expectation shows that the row was
        // absent rather than an empty counter.
        return cell ? textOf(cell->charCountLbl.lock()) : "<no cell>";
    }
    std::size_t printed(const std::string& line) {
        const auto text = env.consoleText();
        std::size_t count = 0;
        // Searching again from one past each hit counts every occurrence in the whole console,
        // overlapping ones included.
        for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
            ++count;
        }
        return count;
    }

    std::shared_ptr<NuvRaiseDisputeViewController> dispute;
};

TEST_F(DisputeTest, OpensWithTheConfiguredTitlesReasonsAndADisabledSubmit) {
    EXPECT_EQ(textOf(dispute->navTitle()), "Raise Dispute");
    EXPECT_TRUE(ui::testing::findByText("Select a reason"));
    for (const char* reason :
         {"Amount debited but transaction failed", "Charged more than once", "Other Issues"}) {
        EXPECT_TRUE(ui::testing::findByText(reason)) << reason;
    }
    EXPECT_FALSE(dispute->submitButton()->isEnabled());
    // The form starts with the rows for a reason that needs no description.
    EXPECT_EQ(dispute->cellsList, quelvarin::Dispute::cellIdentifiers(false));
    auto& table = *dispute->nuvDisputeTableView();
    // The details row holds every detail line: no line cut off and no gap left under the last.
    const auto details = ui::testing::findOfType<quelvarin::NuvDisputeTableViewCell>();
    ASSERT_TRUE(details);
    const auto lines = details->nuvDisputeTransTableView.lock();
    ASSERT_TRUE(lines);
    EXPECT_GT(lines->contentSize().height, 0);
    // Equal frame and content heights mean the details table shows every line without cutting any
    // off or leaving space below.
    EXPECT_EQ(lines->frame().height(), lines->contentSize().height);
    ASSERT_TRUE(dispute->tagHeight);
    // The tag row is the tag list's height plus a fixed 62 for the rest of that row.
    EXPECT_EQ(dispute->heightForRowAt(table, {0, 1}), *dispute->tagHeight + 62);
    const auto tags = ui::testing::findOfType<quelvarin::TagListView>();
    ASSERT_TRUE(tags);
    EXPECT_EQ(*dispute->tagHeight, tags->intrinsicContentSize().height);
}

TEST_F(DisputeTest, OtherIssuesAddsTheDescriptionAndAnotherReasonRemovesIt) {
    ASSERT_TRUE(chooseReason("Other Issues"));
    EXPECT_TRUE(dispute->submitButton()->isEnabled());
    ASSERT_TRUE(descriptionText());
    // The placeholder is held as real text in the view, so the text reads as the placeholder until
    // the user types.
    EXPECT_EQ(descriptionText()->text(), "Additional details here");
    ASSERT_TRUE(events.typeText(descriptionText(), "Card charged twice"));
    // The phrase is 18 characters long, spaces included.
    EXPECT_EQ(counter(), "18/250");
    ASSERT_TRUE(events.endEditing(descriptionText()));
    // Ending the edit prints the description once, with its text after the prefix.
    EXPECT_EQ(printed("disputeText:Card charged twice"), 1u);
    ASSERT_TRUE(chooseReason("Refund not received"));
    EXPECT_FALSE(descriptionText());
    // Another reason drops the description row, leaving the two rows the form started with.
    EXPECT_EQ(dispute->cellsList.size(), 2u);
    ASSERT_TRUE(chooseReason("Refund not received"));
    // Tapping the already chosen reason keeps one selection and prints no second line.
    EXPECT_EQ(printed("disputeTagName:Refund not received"), 1u) << "the chosen reason again reports nothing";
    const auto tags = ui::testing::findOfType<quelvarin::TagListView>();
    ASSERT_EQ(tags->selectedTags().size(), 1u);
    EXPECT_EQ(tags->selectedTags().front()->currentTitle(), "Refund not received");
}

TEST_F(DisputeTest, TheDescriptionHoldsAtMost250CharactersAsAReaderCountsThem) {
    ASSERT_TRUE(chooseReason("Other Issues"));
    const auto text = descriptionText();
    ASSERT_TRUE(text);
    // 249 letters and one emoji with a skin tone: 250 characters, 253 UTF-16 units.
    ASSERT_TRUE(events.paste(text, std::string(249, 'x') + "👍🏽"));
    EXPECT_EQ(counter(), "250/250");
    // Typing at the limit changes nothing: the counter stays at 250 and the text is unchanged.
    events.typeText(text, "y");
    EXPECT_EQ(counter(), "250/250");
    EXPECT_EQ(text->text(), std::string(249, 'x') + "👍🏽") << "refused whole";
    ASSERT_TRUE(events.backspace(text, 1));
    EXPECT_EQ(counter(), "249/250") << "the emoji goes as one character";
    // The && stops at a refused paste; if the paste is taken, the text must still not grow past
    // the 249 letters it holds.
    EXPECT_FALSE(events.paste(text, "ab") && text->text().size() > 249u)
        << "a paste past the limit is refused whole";
    EXPECT_EQ(counter(), "249/250");
}

TEST_F(DisputeTest, AnEmptiedDescriptionShowsThePlaceholderAgain) {
    ASSERT_TRUE(chooseReason("Other Issues"));
    const auto text = descriptionText();
    ASSERT_TRUE(events.typeText(text, "ab"));
    ASSERT_TRUE(events.backspace(text, 2));
    ASSERT_TRUE(events.endEditing(text));
    EXPECT_EQ(text->text(), "Additional details here");
    EXPECT_EQ(text->textColor(), ui::Color::lightGray());
    EXPECT_EQ(counter(), "0/250");
    // An emptied description prints no line at all, not even the bare prefix.
    EXPECT_EQ(printed("disputeText:"), 0u);
}

TEST_F(DisputeTest, SubmitShowsTheSameReferenceEveryTimeAndSendsNothing) {
    ASSERT_TRUE(chooseReason("Charged more than once"));
    // Two rounds show that the reference number does not change between submissions.
    for (int submission = 0; submission < 2; ++submission) {
        ASSERT_TRUE(events.tap(dispute->submitButton()));
        env.layout();
        EXPECT_TRUE(ui::testing::findByText(
            "Your issue has been raised under the reference #178390. We will get back to you within 24 hrs "
            "with an update."));
        ASSERT_TRUE(tapText("Track Issue"));
        EXPECT_TRUE(dispute->successFailurePopUpView->superview()) << "Track Issue leaves it in place";
        // The popup is taken down by hand so the next round's popup is found fresh.
        dispute->successFailurePopUpView->removeFromSuperview();
    }
    // No request reaches the scripted transport, so submitting stays local to the screen.
    EXPECT_TRUE(env.scriptedTransport().requests().empty());
}

} // namespace

namespace {

using quelvarin::TagListView;
using quelvarin::TagView;

/// The "height: " lines on the console, in order.
std::vector<std::string> heightLines(const std::string& console) {
    // The console is split on newlines, and a line is kept only when it starts with the prefix.
    std::vector<std::string> lines;
    std::istringstream text(console);
    for (std::string line; std::getline(text, line);) {
        if (line.rfind("height: ", 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

// A redraw lays the tags out no more: their rows stay the same views, and after every layout pass
// of the list the console says the tags' height, which has not changed.
TEST_F(DisputeTest, ARedrawKeepsTheTagRowsAndSaysTheSameHeightAfterEachPass) {
    const auto tags = ui::testing::findOfType<TagListView>();
    ASSERT_TRUE(tags);
    const auto opened = heightLines(env.consoleText());
    ASSERT_FALSE(opened.empty());
    const auto rows = tags->subviews();
    for (int pass = 1; pass <= 3; ++pass) {
        // The window, the controller's view and the tag list are all marked for layout on each
        // pass.
        for (const auto& view :
             {app.window->sharedAs<ui::View>(), dispute->view(), tags->sharedAs<ui::View>()}) {
            view->setNeedsLayout();
        }
        env.layout();
        const auto lines = heightLines(env.consoleText());
        // Each pass must add at least one more height line than the one before: with two lines on
        // opening, pass one needs more than two and pass two more than three.
        ASSERT_GT(lines.size(), opened.size() + static_cast<std::size_t>(pass) - 1) << "pass " << pass;
        EXPECT_EQ(lines.back(), opened.back()) << "pass " << pass;
    }
    // shared_ptr equality compares pointers, so this passes only if the same row views survive all
    // three passes.
    EXPECT_EQ(tags->subviews(), rows) << "the rows were built again";
}

// Walking the views as a screen reader or the demo's element list does (finding a view's touch
// point lays the screen out) reaches every reason, each at its own place, and each can be chosen.
TEST_F(DisputeTest, EveryReasonIsATappableChipOfItsOwn) {
    scrollToEnd();
    const auto tags = ui::testing::findOfType<TagListView>();
    ASSERT_TRUE(tags);
    // The configuration gives six reasons, and each one is a chip.
    ASSERT_EQ(tags->tagViews().size(), 6u);
    std::vector<std::string> titles;
    for (const auto& chip : tags->tagViews()) {
        titles.push_back(chip->currentTitle().value_or(""));
    }
    std::vector<std::string> reached;
    std::set<std::pair<double, double>> places;
    std::function<void(const std::shared_ptr<ui::View>&)> walk = [&](const std::shared_ptr<ui::View>& view) {
        if (const auto chip = std::dynamic_pointer_cast<TagView>(view)) {
            // Only chips that yield a touch point are counted, so a chip hidden or pushed
            // off-screen would drop out of the list.
            if (const auto point = ui::touchPoint(*chip)) {
                reached.push_back(chip->currentTitle().value_or(""));
                places.insert({point->x, point->y});
            }
        }
        // The children are read once for each view before its subtree is walked.
        const auto children = view->subviews();
        for (const auto& child : children) {
            walk(child);
        }
    };
    walk(tags);
    // Matching orders show that the walk meets the chips in the list's own order.
    EXPECT_EQ(reached, titles);
    // A point set as large as the title list means no two chips share a touch point.
    EXPECT_EQ(places.size(), titles.size());
    for (const auto& title : titles) {
        // Each distinct title is chosen once, so each must print exactly one line; choosing Other
        // Issues along the way also adds the description row.
        ASSERT_TRUE(chooseReason(title)) << title;
        EXPECT_EQ(printed("disputeTagName:" + title), 1u) << title;
    }
}

} // namespace
