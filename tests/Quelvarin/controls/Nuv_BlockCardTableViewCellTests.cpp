/*
 * Checks the block-card table cell on its own, shown as the only row of a one-row table. The
 * fixture builds that row from the cell's nib, routes the cell's switch callback into a list of
 * reported alert kinds, and keeps the shown cell for the tests. Some tests set the card reply the
 * cell holds, call refreshSwitchStates, move the test clock and then read both switches. Others
 * toggle the switches as a user would and compare what was reported, or read the cell's texts and
 * styling.
 */
#include "CardCellsFixture.h"
#include "Quelvarin/controls/Nuv_BlockCardTableViewCell.h"
#include "Quelvarin/views/HexColor.h"
#include "ui/controls/Switch.h"
#include "ui/graphics/Layer.h"
#include "ui/view/Label.h"

namespace {

using cardcellstest::CardCellsTest;
using quelvarin::AlertMessage;
using quelvarin::Nuv_BlockCardTableViewCell;

// Builds a reply whose result is present but whose status may be absent. This keeps a missing
// status apart from a missing reply, which the cases give as std::nullopt itself.
std::optional<quelvarin::NuvCardResponseModel> blockCardReply(std::optional<std::string> status) {
    quelvarin::NuvCardResponseModel reply;
    reply.result.emplace();
    reply.result->status = std::move(status);
    return reply;
}

class Nuv_BlockCardTableViewCellTest : public CardCellsTest {
protected:
    Nuv_BlockCardTableViewCellTest() {
        script->rows = [](int) { return 1; };
        // Each dequeued cell has its callback replaced, so every reported change lands in
        // reported, in order.
        script->cell = [this](ui::TableView& tableView, const ui::IndexPath& path) {
            auto cell = std::dynamic_pointer_cast<Nuv_BlockCardTableViewCell>(
                tableView.dequeueReusableCell(Nuv_BlockCardTableViewCell::nibName, path));
            cell->onClickCardSwitchBtn = [this](AlertMessage kind) { reported.push_back(kind); };
            return cell;
        };
        showTable({Nuv_BlockCardTableViewCell::nibName});
        cell = cellAt<Nuv_BlockCardTableViewCell>(0, 0);
    }

    std::shared_ptr<ui::Switch> temporary() const { return cell->blockTempSwitch.lock(); }
    std::shared_ptr<ui::Switch> permanent() const { return cell->blockPermanentSwitch.lock(); }

    std::shared_ptr<Nuv_BlockCardTableViewCell> cell;
    std::vector<AlertMessage> reported;
};

TEST_F(Nuv_BlockCardTableViewCellTest, TheCardStatusSetsTheSwitchesHalfASecondLater) {
    struct Case {
        std::optional<quelvarin::NuvCardResponseModel> reply;
        bool temporaryOn, permanentOn, enabled;
    };
    // Both switches start on and enabled, so that each status shows what it changes.
    const std::vector<Case> cases = {
        {blockCardReply("LOCKED"), true, true, true},
        {blockCardReply("ALLOCATED"), false, true, true},
        {blockCardReply("ALLOWED"), false, true, true},
        {blockCardReply("locked"), true, true, true},
        {blockCardReply("allowed"), false, true, true},
        {blockCardReply("NOTALLOWED"), true, true, true},
        {blockCardReply("something else"), true, true, true},
        {blockCardReply(std::nullopt), true, true, true},
        {std::nullopt, true, true, true},
        {blockCardReply("BLOCKED"), false, true, false},
    };
    // The cases run in order on the same cell and reset only the on states, so enabled carries
    // over from one case to the next. BLOCKED comes last because nothing enables the switches
    // again, as the closing ALLOWED check shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply && c.reply->result ? c.reply->result->status.value_or("no status") : "no reply");
        temporary()->setOn(true);
        permanent()->setOn(true);
        cell->cardResultDict = c.reply;
        cell->refreshSwitchStates();
        // The switches change exactly at 0.5 s: at 0.49 s they are still as set, and 0.01 s later
        // they are as the case says.
        env.advance(0.49);
        EXPECT_TRUE(temporary()->isOn()) << "not before half a second";
        env.advance(0.01);
        EXPECT_EQ(temporary()->isOn(), c.temporaryOn);
        EXPECT_EQ(permanent()->isOn(), c.permanentOn);
        EXPECT_EQ(temporary()->isEnabled(), c.enabled);
        EXPECT_EQ(permanent()->isEnabled(), c.enabled);
    }
    EXPECT_TRUE(reported.empty()) << "statuses set from the reply report nothing";

    cell->cardResultDict = blockCardReply("ALLOWED");
    cell->refreshSwitchStates();
    env.advance(0.5);
    EXPECT_FALSE(permanent()->isEnabled()) << "nothing enables a blocked card's switches again";
    EXPECT_TRUE(permanent()->isOn());
}

TEST_F(Nuv_BlockCardTableViewCellTest, TheReplyAtTheMomentTheDelayEndsIsTheOneApplied) {
    // The delayed update reads cardResultDict when it fires, not when it is scheduled. ALLOWED is
    // set at 0 s and LOCKED at 0.2 s, and LOCKED is what shows at 0.5 s. LOCKED leaves the
    // permanent switch as it started, off.
    cell->cardResultDict = blockCardReply("ALLOWED");
    cell->refreshSwitchStates();
    env.advance(0.2);
    cell->cardResultDict = blockCardReply("LOCKED");
    env.advance(0.3);
    EXPECT_TRUE(temporary()->isOn());
    EXPECT_FALSE(permanent()->isOn());
}

TEST_F(Nuv_BlockCardTableViewCellTest, EachUserChangeIsReportedExceptLiftingThePermanentBlock) {
    // Four toggles give three reports: turning the temporary switch on and off each report,
    // turning the permanent switch on reports, and turning it off reports nothing.
    ASSERT_TRUE(events.toggle(temporary()));
    ASSERT_TRUE(events.toggle(temporary()));
    ASSERT_TRUE(events.toggle(permanent()));
    ASSERT_TRUE(events.toggle(permanent()));
    EXPECT_EQ(reported,
              (std::vector<AlertMessage>{AlertMessage::BLOCKTEMPORARY, AlertMessage::UNBLOCKTEMPORARYSUCCESS,
                                         AlertMessage::BLOCKPERMANENT}));
    EXPECT_FALSE(permanent()->isOn()) << "the cell never turns a switch back itself";

    // With no callback set, a toggle reports nothing and the count stays at three.
    cell->onClickCardSwitchBtn = nullptr;
    ASSERT_TRUE(events.toggle(temporary()));
    EXPECT_EQ(reported.size(), 3U);
}

TEST_F(Nuv_BlockCardTableViewCellTest, ShowsItsLocalisedTextsOnARoundedPanelWithGreenSwitches) {
    EXPECT_EQ(cell->blockTempTitleLbl.lock()->text(), "Block Temporarily");
    EXPECT_EQ(cell->blockTempSubTitleLbl.lock()->text(), "Prevents transaction on this Card");
    EXPECT_EQ(cell->blockPermanentTitleLbl.lock()->text(), "Block Permanent");
    EXPECT_EQ(cell->blockPermanentSubTitleLbl.lock()->text(), "Once blocked, card can\u2019t be used again");
    EXPECT_EQ(cell->outerView.lock()->layer()->cornerRadius(), 10);
    for (const auto& control : {temporary(), permanent()}) {
        EXPECT_EQ(control->onTintColor(), quelvarin::colorFromHex("#008A17"));
        EXPECT_EQ(control->tintColor(), quelvarin::colorFromHex("#E1E1E6"));
    }
}

} // namespace
