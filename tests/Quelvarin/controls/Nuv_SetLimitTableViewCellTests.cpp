#include "Quelvarin/controls/Nuv_SetLimitTableViewCell.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/ModuleTexts.h"
#include "Quelvarin/views/OptionalButtonCell.h"
#include "Quelvarin/views/ViewsFixture.h"

namespace setlimitcelltest {

using quelvarin::CardItemListModelResponse;
using quelvarin::Nuv_SetLimitTableViewCell;

const ui::Color setLimitCellGreen = ui::Color::rgba(0, 0x8A / 255.0, 0x17 / 255.0);

/// One set-limit row from its nib, on a host screen, as the limits screen's table shows it.
class SetLimitCellTest : public viewstest::ViewsTest {
protected:
    /// Loads the row (after any module texts a test sets) and shows it in `entry` state.
    void load(bool entry = true) {
        cell =
            quelvarin::firstFrameworkNibObject<Nuv_SetLimitTableViewCell>(Nuv_SetLimitTableViewCell::nibName);
        ASSERT_TRUE(cell);
        cell->showSaveView(entry);
        show(cell, {0, 80, 375, 300});
    }
    std::shared_ptr<ui::TextField> field() const { return cell->amountTextField.lock()->textField(); }
    std::string fieldText() const { return field()->text(); }
    std::string labelText() const { return cell->amountLabel.lock()->text().value_or(""); }
    std::shared_ptr<ui::CollectionView> chips() const {
        return cell->optionView.lock()->optionCollectionView.lock();
    }
    void offer(const std::vector<std::optional<std::string>>& amounts) {
        std::vector<CardItemListModelResponse> list;
        for (const auto& amount : amounts) {
            CardItemListModelResponse entry;
            entry.field_name = amount;
            list.push_back(entry);
        }
        cell->setQuickAmounts(std::move(list));
        env.runUntilIdle();
        env.layout();
    }
    std::string chipTitle(int index) const {
        const auto chip =
            std::dynamic_pointer_cast<quelvarin::OptionalButtonCell>(chips()->cellForItem({0, index}));
        const auto button = chip ? chip->optionBtn.lock() : nullptr;
        return button ? button->currentTitle().value_or("") : "";
    }

    std::shared_ptr<Nuv_SetLimitTableViewCell> cell;
};

TEST_F(SetLimitCellTest, TheTwoStatesShowEitherTheStoredLimitOrTheForm) {
    load(false);
    EXPECT_FALSE(cell->editView.lock()->isHidden());
    for (const auto& part : {cell->saveView, cell->quickAmountView, cell->saveButtonView}) {
        EXPECT_TRUE(part.lock()->isHidden());
    }
    EXPECT_EQ(cell->helpText.lock()->text(), "Max. Per day Limit");
    EXPECT_EQ(cell->editButton.lock()->currentTitle(), "Edit Limit");
    cell->showSaveView(true);
    EXPECT_TRUE(cell->editView.lock()->isHidden());
    for (const auto& part : {cell->saveView, cell->quickAmountView, cell->saveButtonView}) {
        EXPECT_FALSE(part.lock()->isHidden());
    }
    EXPECT_EQ(cell->saveButton.lock()->currentTitle(), "Set new limit");
    EXPECT_EQ(cell->amountTextField.lock()->fieldConfig().placeholderText(), "Set New Limit");
}

struct SetLimitCellStoredCase {
    const char* country;
    const char* currency;
    const char* amount;
    const char* shown;
    /// What the entry form starts from.
    const char* prefilled;
};

TEST_F(SetLimitCellTest, AStoredLimitShowsInTheLabelAndPrefillsTheField) {
    const SetLimitCellStoredCase cases[] = {
        {"IN", "$", "150000", "$ 1,50,000", "$ 1,50,000"},
        {"US", "$", "150000", "$ 150,000", "$ 150,000"},
        {"IN", "Rs", "2500.75", "Rs 2,500.75", "Rs 2,500.75"},
        // No amount the service sent: none is shown, and the form starts empty.
        {"US", "AED", "not a number", "Not known", ""},
    };
    for (const auto& stored : cases) {
        quelvarin::countryCode() = stored.country;
        quelvarin::currencySymbol() = stored.currency;
        load(false);
        cell->setAmount(stored.amount);
        EXPECT_EQ(labelText(), stored.shown) << stored.amount;
        EXPECT_EQ(fieldText(), stored.prefilled) << stored.amount;
        cell->removeFromSuperview();
    }
}

TEST_F(SetLimitCellTest, AnEmptyAmountEmptiesTheFieldAndKeepsTheLabel) {
    load(false);
    cell->setAmount("5000");
    cell->setAmount("");
    EXPECT_EQ(fieldText(), "");
    EXPECT_EQ(labelText(), "$ 5,000");
}

TEST_F(SetLimitCellTest, QuickAmountsAreOfferedGroupedAndAChosenOneFillsTheField) {
    load();
    // What is no whole amount, or none a double tells apart, is left out: never offered as another.
    offer({"500", "1000", "", std::nullopt, "1000.50", "99999999999999999999999", "٢٠٠٠", "0"});
    ASSERT_EQ(chips()->numberOfItemsInSection(0), 4);
    EXPECT_EQ(chipTitle(0), "$ 500");
    EXPECT_EQ(chipTitle(1), "$ 1,000");
    EXPECT_EQ(chipTitle(2), "$ 2,000");
    EXPECT_EQ(chipTitle(3), "$ 0");
    ASSERT_TRUE(events.selectItem(chips(), {0, 1}));
    EXPECT_EQ(fieldText(), "$ 1,000");
    ASSERT_TRUE(events.selectItem(chips(), {0, 1}));
    EXPECT_EQ(fieldText(), "") << "tapping the chosen amount again lets it go";
}

TEST_F(SetLimitCellTest, NoQuickAmountsHideTheirRow) {
    load();
    offer({});
    EXPECT_TRUE(cell->quickAmountView.lock()->isHidden());
}

TEST_F(SetLimitCellTest, TypingKeepsTheCurrencyInFrontAndGroupsTheAmountAtTheEnd) {
    quelvarin::currencySymbol() = "AED";
    load();
    ASSERT_TRUE(events.tap(field()));
    EXPECT_EQ(fieldText(), "AED ");
    ASSERT_TRUE(events.typeText(field(), "1"));
    ASSERT_TRUE(events.typeText(field(), "2000"));
    EXPECT_EQ(fieldText(), "AED 12000");
    ASSERT_TRUE(events.endEditing(field()));
    EXPECT_EQ(fieldText(), "AED 12,000");
}

TEST_F(SetLimitCellTest, EndingWithoutTypingLeavesTheCurrencyAlone) {
    load();
    ASSERT_TRUE(events.tap(field()));
    ASSERT_TRUE(events.endEditing(field()));
    EXPECT_EQ(fieldText(), "$ ");
}

TEST_F(SetLimitCellTest, PastedTextIsKeptAsItIsRatherThanTurnedIntoZero) {
    load();
    ASSERT_TRUE(events.paste(field(), "twelve hundred"));
    ASSERT_TRUE(events.endEditing(field()));
    EXPECT_EQ(fieldText(), "$ twelve hundred");
}

TEST_F(SetLimitCellTest, TheFirstEditOfAnEmptyFieldGetsTheCurrencyInFront) {
    load();
    ASSERT_TRUE(events.tap(field()));
    field()->setText("");
    ASSERT_TRUE(events.typeText(field(), "7"));
    EXPECT_EQ(cell->oldText(), "");
    EXPECT_EQ(fieldText(), "$ 7");
}

TEST_F(SetLimitCellTest, BeginningToEditLetsTheChosenQuickAmountGo) {
    load();
    offer({"500", "1000"});
    ASSERT_TRUE(events.selectItem(chips(), {0, 0}));
    ASSERT_TRUE(events.tap(field()));
    const auto options = cell->optionView.lock();
    EXPECT_TRUE(options->selectedTag.empty());
    EXPECT_TRUE(options->selectedOptionArr.empty());
    const auto chip = std::dynamic_pointer_cast<quelvarin::OptionalButtonCell>(chips()->cellForItem({0, 0}));
    EXPECT_NE(chip->optionBtn.lock()->backgroundColor(), setLimitCellGreen);
}

TEST_F(SetLimitCellTest, AFixedQuickAmountButtonIsPaintedChosenAndFillsTheField) {
    load();
    // A nib may carry four fixed buttons in the quick-amount row; wire them as such a nib would.
    const auto row = cell->quickAmountView.lock();
    std::vector<std::shared_ptr<ui::Button>> buttons;
    std::weak_ptr<ui::Button>* outlets[] = {&cell->quickAmountButton1, &cell->quickAmountButton2,
                                            &cell->quickAmountButton3, &cell->quickAmountButton4};
    for (int index = 0; index < 4; ++index) {
        auto button = foundation::make<ui::Button>(ui::Rect{index * 70.0, 0, 64, 40});
        button->setTag(index + 1);
        button->setTitle("$ " + std::to_string((index + 1) * 1000));
        button->addTarget(cell, &Nuv_SetLimitTableViewCell::quickAmountAction,
                          ui::ControlEvents::touchUpInside);
        row->addSubview(button);
        *outlets[index] = button;
        buttons.push_back(button);
    }
    env.layout();
    ASSERT_TRUE(events.tap(buttons[0]));
    ASSERT_TRUE(events.tap(buttons[2]));
    EXPECT_EQ(buttons[2]->backgroundColor(), setLimitCellGreen);
    for (const int other : {0, 1, 3}) {
        EXPECT_EQ(buttons[other]->backgroundColor(), ui::Color::white()) << other;
    }
    EXPECT_EQ(fieldText(), "$ 3000");
}

TEST_F(SetLimitCellTest, TheOwnersActionsReplaceTheOnesSetBefore) {
    load();
    int saves = 0;
    int oldSaves = 0;
    cell->setOwnerActions([&](auto&) { ++oldSaves; }, {});
    cell->setOwnerActions([&](auto&) { ++saves; }, {});
    ASSERT_TRUE(events.tap(cell->saveButton.lock()));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(oldSaves, 0);
}

} // namespace setlimitcelltest
