#include "ManageCardFixture.h"

#include "Quelvarin/entry/NuvCD.h"

#include <functional>
#include <ostream>

// A section closed while the list rests near its end shortens the list, which comes back to its
// new end: the open section that then reaches the top of the list shows its first row below its
// header, within the cardholder's reach, in either direction of reading.

namespace managecardclosed {

using managecardtest::blockSection;
using managecardtest::setPinSection;
using managecardtest::settingsSection;

class ClosedSectionTest : public managecardtest::ManageCardTest {
protected:
    /// A finger brings the list to `offset` (clamped to the content) and lets it rest.
    bool scrollTo(double offset) {
        if (!events.scroll(table(), {0, offset})) {
            return false;
        }
        env.advance(1);
        env.layout();
        return true;
    }
    /// A finger takes the list to its end.
    bool scrollToTheEnd() {
        if (!events.drag(table(), {0, -3000})) {
            return false;
        }
        env.advance(2);
        env.layout();
        return table()->contentOffset().y == table()->maximumContentOffset().y;
    }
    /// The cardholder taps the header of `section`, brought to the top of the list by a finger first
    /// unless it is pinned there.
    bool toggleSection(int section) {
        const double viewTop = table()->contentOffset().y + table()->adjustedContentInset().top;
        const ui::Rect header = table()->rectForHeaderInSection(section);
        const bool pinned = header.minY() < viewTop && table()->headerView(section);
        if (!pinned && !scrollTo(header.minY() - table()->adjustedContentInset().top)) {
            return false;
        }
        return tapHeader(section);
    }

    /// Where the header and the first row of `section` lie, for a failure's message.
    std::string placeOf(int section) const {
        const auto span = [](const std::shared_ptr<ui::View>& view) {
            return view ? std::to_string(view->frame().minY()) + " to " + std::to_string(view->frame().maxY())
                        : std::string("not shown");
        };
        return "header " + span(table()->headerView(section)) + ", first row " +
               span(table()->cellForRow({section, 0})) + ", offset " +
               std::to_string(table()->contentOffset().y) + " of " +
               std::to_string(table()->maximumContentOffset().y);
    }
    /// Whether the first row of `section` shows below its header.
    void expectFirstRowBelowHeader(int section) {
        const auto header = table()->headerView(section);
        const auto first = table()->cellForRow({section, 0});
        ASSERT_TRUE(header && first) << placeOf(section);
        EXPECT_LE(header->frame().maxY(), first->frame().minY())
            << "the first row lies under its header: " << placeOf(section);
    }
};

class ClosedSectionCases;

/// A way through the screen to a section closed near the list's end, and what the cardholder then
/// does with the first row of the section that reaches the top.
struct ClosedCase {
    const char* name;
    const char* language;
    const char* scenario;
    std::function<void(ClosedSectionCases&)> steps;
    /// The section that reaches the top, and its first row's use.
    int section;
    std::function<void(ClosedSectionCases&)> useFirstRow;
};

void PrintTo(const ClosedCase& closedCase, std::ostream* out) {
    *out << closedCase.name;
}

class ClosedSectionCases : public ClosedSectionTest, public ::testing::WithParamInterface<ClosedCase> {
public:
    // Open Set PIN, scroll down, open Card Settings, scroll to the bottom, close Card Settings.
    static void cardSettingsClosedAtTheEnd(ClosedSectionCases& test) {
        ASSERT_TRUE(test.toggleSection(setPinSection));
        ASSERT_TRUE(test.scrollTo(200));
        ASSERT_TRUE(test.toggleSection(settingsSection));
        ASSERT_TRUE(test.scrollToTheEnd());
        ASSERT_TRUE(test.toggleSection(settingsSection));
    }
    // Open all three (the last first, each header then at hand), scroll to the bottom and up once,
    // close Set PIN.
    static void setPinClosedNearTheEnd(ClosedSectionCases& test) {
        for (const int section : {settingsSection, blockSection, setPinSection}) {
            ASSERT_TRUE(test.toggleSection(section)) << section;
        }
        ASSERT_TRUE(test.scrollToTheEnd());
        // Up until Set PIN's button row is in view again, its header pinned above.
        const double buttonRow =
            test.table()->rectForRow({setPinSection, managecardtest::setPinButtonRow}).minY();
        ASSERT_TRUE(test.events.drag(test.table(), {0, test.table()->contentOffset().y - buttonRow + 60}));
        test.env.advance(2);
        test.env.layout();
        ASSERT_TRUE(test.toggleSection(setPinSection));
    }
    // The date of birth's calendar opens.
    static void pickTheDate(ClosedSectionCases& test) {
        const auto cell = test.cellAt<quelvarin::ManageCardInputFieldTableCell>(
            setPinSection, managecardtest::dateOfBirthRow);
        const auto field = cell ? cell->inputField.lock() : nullptr;
        ASSERT_TRUE(field);
        ASSERT_TRUE(test.events.tap(field->fieldTypeImageView()));
        test.env.layout();
        EXPECT_TRUE(test.events.tap(ostrevalkine::NuvDatePicker::shared()->tool_Bar()->itemViews().at(2)));
    }
    // Temporary Block's switch asks for the block's confirmation.
    static void blockTemporarily(ClosedSectionCases& test) {
        const auto temporary = test.switchAt(blockSection, 0);
        ASSERT_TRUE(temporary);
        ASSERT_TRUE(test.events.toggle(temporary));
        test.env.runUntilIdle();
        EXPECT_TRUE(test.screen->genericAlertView()) << "the block's confirmation";
    }
};

TEST_P(ClosedSectionCases, TheSectionReachingTheTopShowsItsFirstRowBelowItsHeader) {
    const auto& closed = GetParam();
    quelvarin::NuvCD::shared()->language() = closed.language;
    ASSERT_TRUE(openManageCard(closed.scenario));
    ASSERT_NO_FATAL_FAILURE(closed.steps(*this));
    ASSERT_NO_FATAL_FAILURE(expectFirstRowBelowHeader(closed.section));
    closed.useFirstRow(*this);
}

INSTANTIATE_TEST_SUITE_P(EachWay, ClosedSectionCases,
                         ::testing::Values(ClosedCase{"CardSettingsClosedAtTheEnd", "en", "",
                                                      ClosedSectionCases::cardSettingsClosedAtTheEnd,
                                                      setPinSection, ClosedSectionCases::pickTheDate},
                                           ClosedCase{"CardSettingsClosedAtTheEndArabic", "ar", "",
                                                      ClosedSectionCases::cardSettingsClosedAtTheEnd,
                                                      setPinSection, ClosedSectionCases::pickTheDate},
                                           ClosedCase{"SetPinClosedNearTheEnd", "en", "",
                                                      ClosedSectionCases::setPinClosedNearTheEnd,
                                                      blockSection, ClosedSectionCases::blockTemporarily},
                                           ClosedCase{"SetPinClosedNearTheEndArabicNoLimits", "ar",
                                                      "no-limits", ClosedSectionCases::setPinClosedNearTheEnd,
                                                      blockSection, ClosedSectionCases::blockTemporarily}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace managecardclosed
