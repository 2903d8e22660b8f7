/*
 * Exercises the drop-down pop-up as an owner uses it: the fixture fills it with options and a
 * header, wires its selection and close callbacks to recorders, presents it without animation on
 * the host, and lets the run loop settle and lay out before any check. The tests then read the
 * panel height, find labels by their text, and drive row selections and taps through the event
 * generator. Afterwards they hold only a weak pointer, to show the pop-up is released once it has
 * been dismissed.
 */
#include "Quelvarin/views/DropDownPopUpViewController.h"
#include "Quelvarin/views/DropDownTableViewCell.h"
#include "ViewsFixture.h"
#include "testing/Finders.h"

namespace {

using quelvarin::DropDownPopUpViewController;

class DropDownPopUpViewControllerTest : public viewstest::ViewsTest {
protected:
    /// The pop-up as an owner presents it, filled and listening.
    std::shared_ptr<DropDownPopUpViewController> present(std::vector<std::string> options) {
        auto popUp = DropDownPopUpViewController::create();
        popUp->dropDownArr = std::move(options);
        popUp->headerName = "Select reason";
        popUp->selectedOption = [this](const std::string& text, int index) {
            chosen.emplace_back(text, index);
        };
        popUp->onClose = [this] { ++closes; };
        host->present(popUp, false);
        env.runUntilIdle();
        env.layout();
        return popUp;
    }

    /// Where a tap lands in the window, for a point of `view`.
    static ui::Point inWindow(const std::shared_ptr<ui::View>& view, ui::Point point) {
        return view->convert(point, nullptr);
    }

    // Each selection the pop-up reports, in order, as the option text and its row index.
    std::vector<std::pair<std::string, int>> chosen;
    // Counts onClose calls: a row selection leaves it at zero, and a background tap raises it.
    int closes = 0;
};

TEST_F(DropDownPopUpViewControllerTest, ThePanelIsAsTallAsItsOptionsAndTitledByTheOwner) {
    const auto popUp = present({"Wrong amount", "Not received", "Duplicate"});
    // The constraint constant and the laid-out frame must agree, so the constraint has already
    // been applied when present returns. Three options give 190 here; the empty list in the next
    // test gives 55.
    EXPECT_EQ(popUp->viewContentHeight.lock()->constant(), 190);
    EXPECT_EQ(popUp->viewContent.lock()->frame().height(), 190);
    EXPECT_TRUE(ui::testing::findByText("Select reason"));
    for (const auto* option : {"Wrong amount", "Not received", "Duplicate"}) {
        const auto label = std::dynamic_pointer_cast<ui::Label>(ui::testing::findByText(option));
        ASSERT_TRUE(label) << option;
        EXPECT_EQ(label->font(), ui::Font::systemFont(14));
        EXPECT_EQ(label->textColor(), ui::Color::black());
    }
}

TEST_F(DropDownPopUpViewControllerTest, AnEmptyListSaysSo) {
    const auto popUp = present({});
    EXPECT_EQ(popUp->viewContentHeight.lock()->constant(), 55);
    EXPECT_TRUE(ui::testing::findByText("No List Found"));
}

TEST_F(DropDownPopUpViewControllerTest, ChoosingAnOptionReportsItOnceAndClosesAtOnce) {
    std::weak_ptr<DropDownPopUpViewController> weak;
    {
        const auto popUp = present({"Wrong amount", "Not received", "Duplicate"});
        weak = popUp;
        // Row 1 of section 0 is the second option, so the single report is "Not received" with
        // index 1.
        EXPECT_TRUE(events.selectRow(popUp->dropDownListTableView.lock(), {0, 1}));
    }
    EXPECT_EQ(chosen, (std::vector<std::pair<std::string, int>>{{"Not received", 1}}));
    EXPECT_EQ(closes, 0);
    // Dismissal happens inside the selection itself, but the controller is only released once the
    // run loop idles, which is why runUntilIdle comes before the weak pointer is checked.
    EXPECT_FALSE(host->presentedViewController()) << "dismissed without animation";
    env.runUntilIdle();
    EXPECT_TRUE(weak.expired());
}

TEST_F(DropDownPopUpViewControllerTest, ATapOnTheBackgroundClosesButATapOnThePanelDoesNot) {
    std::weak_ptr<DropDownPopUpViewController> weak;
    {
        const auto popUp = present({"Wrong amount"});
        weak = popUp;
        const auto header = popUp->dropDownListHeaderLabel.lock();
        // The header sits on the panel, so this tap must neither close nor dismiss. The point is
        // converted to window coordinates because tapAt takes window points.
        EXPECT_TRUE(events.tapAt(inWindow(header, header->bounds().center())));
        EXPECT_EQ(closes, 0);
        EXPECT_EQ(host->presentedViewController(), popUp);

        // A point near the window corner, off the panel, closes the pop-up: one onClose call and
        // no selection.
        EXPECT_TRUE(events.tapAt({10, 10}));
    }
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(host->presentedViewController());
    env.runUntilIdle();
    EXPECT_TRUE(weak.expired());
}

TEST_F(DropDownPopUpViewControllerTest, WithoutListenersAChoiceOnlyCloses) {
    // No selectedOption or onClose is set here, so a selection must still dismiss the pop-up when
    // both callbacks are empty.
    auto popUp = DropDownPopUpViewController::create();
    popUp->dropDownArr = {"Only"};
    host->present(popUp, false);
    env.runUntilIdle();
    env.layout();
    EXPECT_TRUE(events.selectRow(popUp->dropDownListTableView.lock(), {0, 0}));
    EXPECT_FALSE(host->presentedViewController());
}

} // namespace
