#include "CardCellsFixture.h"
#include "Quelvarin/controls/ManageCardToggleTableCell.h"
#include "Quelvarin/views/HexColor.h"
#include "ui/controls/Switch.h"
#include "ui/graphics/Layer.h"
#include "ui/view/Label.h"

namespace {

using cardcellstest::CardCellsTest;
using cardcellstest::RecordingItemDelegate;
using quelvarin::AlertMessage;
using quelvarin::CardItemListModelResponse;
using quelvarin::CardSectionType;
using quelvarin::ManageCardToggleTableCell;
using quelvarin::PreferrenceEnum;

CardItemListModelResponse toggleCellItem(std::optional<std::string> key, std::optional<bool> state,
                                         bool enabled = true) {
    CardItemListModelResponse item;
    item.field_name = key.value_or("Switch");
    item.item_key = std::move(key);
    item.field_type = quelvarin::FieldType::toggle;
    item.toggle_state = state;
    item.isEnabled = enabled;
    return item;
}

class ManageCardToggleTableCellTest : public CardCellsTest {
protected:
    ManageCardToggleTableCellTest()
        : CardCellsTest("\"ATM\" = \"ATM Transactions\";") {}

    // One section of `items` keyed `sectionKey`, wired as the manage-card form wires its switch rows:
    // the delegate first, then the configuration, then the two callbacks, which log what they get.
    void showToggleRows(std::optional<CardSectionType> sectionKey) {
        script->rows = [this](int) { return static_cast<int>(items.size()); };
        script->cell = [this, sectionKey](ui::TableView& tableView, const ui::IndexPath& path) {
            auto cell = std::dynamic_pointer_cast<ManageCardToggleTableCell>(
                tableView.dequeueReusableCell(ManageCardToggleTableCell::nibName, path));
            cell->itemValueDelegate = delegate;
            cell->configureCell(items.at(static_cast<std::size_t>(path.row)), sectionKey);
            cell->onClickCardSwitchBtn = [this](AlertMessage kind) {
                log.push_back("block " + std::to_string(static_cast<int>(kind)));
            };
            cell->onClickCardSettingsSwitchBtn = [this](PreferrenceEnum preference) {
                log.push_back("setting " + std::string(quelvarin::rawValue(preference)));
            };
            return cell;
        };
        showTable({ManageCardToggleTableCell::nibName});
        env.advance(0.3);
    }

    std::shared_ptr<ui::Switch> toggleSwitch(int row) const {
        return cellAt<ManageCardToggleTableCell>(0, row)->enableSwitch.lock();
    }

    std::vector<CardItemListModelResponse> items;
    std::shared_ptr<RecordingItemDelegate> delegate = foundation::make<RecordingItemDelegate>();
    std::vector<std::string> log;
};

std::string toggleCellBlockLine(AlertMessage kind) {
    return "block " + std::to_string(static_cast<int>(kind));
}

TEST_F(ManageCardToggleTableCellTest, AFlipReportsItsKindThenHandsTheUpdatedItemOver) {
    struct Case {
        std::optional<CardSectionType> section;
        std::optional<std::string> key;
        bool wasOn;
        std::vector<std::string> reported;
    };
    const std::vector<Case> cases = {
        {CardSectionType::blockCard,
         "block_temporary",
         false,
         {toggleCellBlockLine(AlertMessage::BLOCKTEMPORARY)}},
        {CardSectionType::blockCard,
         "block_temporary",
         true,
         {toggleCellBlockLine(AlertMessage::UNBLOCKTEMPORARYSUCCESS)}},
        {CardSectionType::blockCard,
         "block_permanent",
         false,
         {toggleCellBlockLine(AlertMessage::BLOCKPERMANENT)}},
        {CardSectionType::blockCard, "block_permanent", true, {}},
        {CardSectionType::blockCard, "other", false, {}},
        {CardSectionType::cardSettings, "ATM", false, {"setting ALLOWED"}},
        {CardSectionType::cardSettings, "ATM", true, {"setting NOTALLOWED"}},
        {CardSectionType::setPin, "block_temporary", false, {}},
        {std::nullopt, "ATM", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.value_or("") + (c.wasOn ? " on" : " off"));
        items = {toggleCellItem(c.key, c.wasOn)};
        log.clear();
        delegate->reports.clear();
        showToggleRows(c.section);
        const auto control = toggleSwitch(0);
        ASSERT_EQ(control->isOn(), c.wasOn);

        ASSERT_TRUE(events.toggle(control));
        EXPECT_EQ(log, c.reported);
        ASSERT_EQ(delegate->reports.size(), 1U) << "the delegate hears of every flip";
        EXPECT_EQ(delegate->reports[0].sender, control);
        EXPECT_EQ(delegate->reports[0].item.toggle_state, !c.wasOn);
        EXPECT_EQ(delegate->reports[0].item.item_key, c.key);
        table->removeFromSuperview();
    }
}

TEST_F(ManageCardToggleTableCellTest, TheCallbackRunsBeforeTheDelegateSeesTheFlip) {
    items = {toggleCellItem("block_temporary", false)};
    showToggleRows(CardSectionType::blockCard);
    const auto cell = cellAt<ManageCardToggleTableCell>(0, 0);
    std::optional<bool> stateSeenByCallback;
    cell->onClickCardSwitchBtn = [&](AlertMessage) {
        stateSeenByCallback = cell->itemListData->toggle_state;
        EXPECT_TRUE(delegate->reports.empty());
    };
    ASSERT_TRUE(events.toggle(toggleSwitch(0)));
    EXPECT_EQ(stateSeenByCallback, false) << "the action sees the item as the form held it";
    EXPECT_EQ(delegate->reports.size(), 1U);
}

TEST_F(ManageCardToggleTableCellTest,
       TheSwitchTakesTheItemsStateThreeTenthsOfASecondAfterSetUpWithoutReporting) {
    items = {toggleCellItem("block_permanent", true, false), toggleCellItem("block_temporary", std::nullopt)};
    script->rows = [this](int) { return static_cast<int>(items.size()); };
    script->cell = [this](ui::TableView& tableView, const ui::IndexPath& path) {
        auto cell = std::dynamic_pointer_cast<ManageCardToggleTableCell>(
            tableView.dequeueReusableCell(ManageCardToggleTableCell::nibName, path));
        cell->itemValueDelegate = delegate;
        cell->configureCell(items.at(static_cast<std::size_t>(path.row)), CardSectionType::blockCard);
        return cell;
    };
    showTable({ManageCardToggleTableCell::nibName});
    const auto permanent = toggleSwitch(0);
    EXPECT_FALSE(permanent->isOn()) << "until the delayed update, the nib's state";
    EXPECT_TRUE(permanent->isEnabled());

    env.advance(0.29);
    EXPECT_FALSE(permanent->isOn());
    env.advance(0.01);
    EXPECT_TRUE(permanent->isOn());
    EXPECT_FALSE(permanent->isEnabled());
    EXPECT_FALSE(permanent->lastChangeWasAnimated());
    EXPECT_FALSE(toggleSwitch(1)->isOn()) << "an absent state shows off";
    EXPECT_TRUE(toggleSwitch(1)->isEnabled());
    EXPECT_TRUE(delegate->reports.empty()) << "setting the switch from the item reports nothing";

    // Two set-ups in a row: the later item wins once both delayed updates have run.
    const auto cell = cellAt<ManageCardToggleTableCell>(0, 1);
    cell->configureCell(toggleCellItem("block_temporary", true), CardSectionType::blockCard);
    cell->configureCell(toggleCellItem("block_temporary", false, false), CardSectionType::blockCard);
    env.advance(0.3);
    EXPECT_FALSE(toggleSwitch(1)->isOn());
    EXPECT_FALSE(toggleSwitch(1)->isEnabled());
}

TEST_F(ManageCardToggleTableCellTest, ACellGoneBeforeItsDelayedUpdateIsLeftAlone) {
    auto cell =
        quelvarin::firstFrameworkNibObject<ManageCardToggleTableCell>(ManageCardToggleTableCell::nibName);
    ASSERT_TRUE(cell);
    const auto control = cell->enableSwitch.lock();
    cell->configureCell(toggleCellItem("ATM", true), CardSectionType::cardSettings);
    cell.reset();
    env.advance(1);
    EXPECT_FALSE(control->isOn()) << "the update found no cell and did nothing";
}

TEST_F(ManageCardToggleTableCellTest, ShowsTheLocalisedNameAndADescriptionOnlyWhenThereIsOne) {
    auto described = toggleCellItem("ATM", true);
    described.description = "Withdraw cash at machines";
    auto empty = toggleCellItem("POS", false);
    empty.description = "";
    auto nameless = toggleCellItem("NFC", false);
    nameless.field_name.reset();
    items = {described, empty, toggleCellItem("ECOM", false), nameless};
    showToggleRows(CardSectionType::cardSettings);

    const auto first = cellAt<ManageCardToggleTableCell>(0, 0);
    EXPECT_EQ(first->titleLabel.lock()->text(), "ATM Transactions");
    EXPECT_FALSE(first->descLabel.lock()->isHidden());
    EXPECT_EQ(first->descLabel.lock()->text(), "Withdraw cash at machines");
    EXPECT_EQ(cellAt<ManageCardToggleTableCell>(0, 1)->titleLabel.lock()->text(), "POS");
    EXPECT_TRUE(cellAt<ManageCardToggleTableCell>(0, 1)->descLabel.lock()->isHidden());
    EXPECT_TRUE(cellAt<ManageCardToggleTableCell>(0, 2)->descLabel.lock()->isHidden());
    EXPECT_FALSE(cellAt<ManageCardToggleTableCell>(0, 3)->titleLabel.lock()->text().value_or("").size());
    EXPECT_GT(first->frame().height(), cellAt<ManageCardToggleTableCell>(0, 1)->frame().height())
        << "the row grows with its description";
}

TEST_F(ManageCardToggleTableCellTest, EveryLayoutPassRoundsThePanelAndColoursTheSwitch) {
    items = {toggleCellItem("ATM", true)};
    showToggleRows(CardSectionType::cardSettings);
    const auto cell = cellAt<ManageCardToggleTableCell>(0, 0);
    EXPECT_EQ(cell->outerView.lock()->layer()->cornerRadius(), 10);
    EXPECT_EQ(toggleSwitch(0)->onTintColor(), quelvarin::colorFromHex("#008A17"));
    EXPECT_EQ(toggleSwitch(0)->tintColor(), quelvarin::colorFromHex("#E1E1E6"));
}

TEST_F(ManageCardToggleTableCellTest, AStateNotKnownIsSaidBesideASwitchThatIsOffAndWorks) {
    auto unknown = toggleCellItem("ATM", false);
    unknown.stateUnknown = true;
    items = {toggleCellItem("ATM", true)};
    showToggleRows(CardSectionType::cardSettings);
    const auto cell = cellAt<ManageCardToggleTableCell>(0, 0);
    const auto control = toggleSwitch(0);
    const auto state = cell->stateLabel.lock();
    ASSERT_TRUE(control->isOn());
    EXPECT_TRUE(state->isHidden()) << "a known state needs no words";

    // The row set up again with a state not known: off at once, not after the delay.
    cell->configureCell(unknown, CardSectionType::cardSettings);
    EXPECT_FALSE(control->isOn()) << "no position the card service did not send, not even for a moment";
    env.advance(0.3);
    cell->layoutIfNeeded();
    EXPECT_FALSE(state->isHidden());
    EXPECT_EQ(state->text(), "Not known");
    EXPECT_FALSE(control->isHidden());
    EXPECT_TRUE(control->isEnabled());
    EXPECT_FALSE(control->isOn());
    EXPECT_LE(state->frame().maxX(), control->frame().minX() - 8) << "beside the switch, not over it";
    EXPECT_LE(cell->titleLabel.lock()->frame().maxX(), state->frame().minX() - 12);

    ASSERT_TRUE(events.toggle(control));
    EXPECT_EQ(log, std::vector<std::string>{"setting ALLOWED"});
    ASSERT_EQ(delegate->reports.size(), 1U);
    EXPECT_EQ(delegate->reports[0].item.toggle_state, true);
}

} // namespace
