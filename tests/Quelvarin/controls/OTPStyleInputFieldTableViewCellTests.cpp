#include "CardCellsFixture.h"
#include "Quelvarin/controls/OTPStyleInputFieldTableViewCell.h"
#include "Quelvarin/views/HexColor.h"
#include "Quelvarin/views/ModuleTexts.h"
#include "Quelvarin/views/OTPFieldView.h"
#include "Quelvarin/views/OTPTextField.h"
#include "ui/view/Label.h"

namespace {

using cardcellstest::CardCellsTest;
using cardcellstest::RecordingItemDelegate;
using quelvarin::CardItemListModelResponse;
using quelvarin::OTPStyleInputFieldTableViewCell;

CardItemListModelResponse otpStyleCellItem(const std::string& key) {
    CardItemListModelResponse item;
    item.field_name = key == "pin" ? "Enter new PIN" : "Confirm new PIN";
    item.item_key = key;
    item.field_type = quelvarin::FieldType::dashed;
    return item;
}

class OTPStyleInputFieldTableViewCellTest : public CardCellsTest {
protected:
    // The PIN rows as the manage-card form shows them: registered under the form's identifier,
    // reporting to the form, configured at every display.
    void showPinRows(std::vector<CardItemListModelResponse> shown) {
        items = std::move(shown);
        script->rows = [this](int) { return static_cast<int>(items.size()); };
        script->cell = [this](ui::TableView& tableView, const ui::IndexPath& path) {
            auto cell = std::dynamic_pointer_cast<OTPStyleInputFieldTableViewCell>(
                tableView.dequeueReusableCell(OTPStyleInputFieldTableViewCell::identifier, path));
            cell->itemValueDelegate = delegate;
            cell->configureCell(items.at(static_cast<std::size_t>(path.row)));
            return cell;
        };
        table = foundation::make<ui::TableView>(ui::Rect{0, 64, 375, 603});
        table->registerNib(quelvarin::frameworkNib(OTPStyleInputFieldTableViewCell::nibName),
                           OTPStyleInputFieldTableViewCell::identifier);
        table->setDataSource(script);
        table->setDelegate(script);
        host->view()->addSubview(table);
        env.layout();
        env.runUntilIdle();
        env.layout();
    }

    std::shared_ptr<OTPStyleInputFieldTableViewCell> pinCell(int row = 0) const {
        return cellAt<OTPStyleInputFieldTableViewCell>(0, row);
    }
    std::shared_ptr<quelvarin::OTPFieldView> boxes(int row = 0) const {
        return pinCell(row)->otpStyleInputView.lock();
    }
    std::shared_ptr<quelvarin::OTPTextField> box(int index, int row = 0) const {
        return boxes(row)->box(index);
    }

    std::vector<std::string> reportedCodes() const {
        std::vector<std::string> codes;
        for (const auto& report : delegate->reports) {
            codes.push_back(report.item.enteredValue.value_or(""));
        }
        return codes;
    }

    std::vector<CardItemListModelResponse> items;
    std::shared_ptr<RecordingItemDelegate> delegate = foundation::make<RecordingItemDelegate>();
};

TEST_F(OTPStyleInputFieldTableViewCellTest, EachDigitIsReportedAndTheCompleteCodeOnceMore) {
    showPinRows({otpStyleCellItem("pin")});
    ASSERT_TRUE(box(0)) << "the boxes are built on the turn after loading";
    EXPECT_TRUE(box(0)->isFirstResponder()) << "the first box is asked to take the keyboard";
    for (int index = 0; index < 3; ++index) {
        ASSERT_TRUE(events.typeText(box(index), std::to_string(index + 1)));
    }
    EXPECT_EQ(reportedCodes(), (std::vector<std::string>{"1", "12", "123"}));
    ASSERT_TRUE(events.typeText(box(3), "4"));
    EXPECT_EQ(reportedCodes(), (std::vector<std::string>{"1", "12", "123", "1234", "1234"}));
    EXPECT_EQ(delegate->reports.back().sender, boxes());
    EXPECT_EQ(delegate->reports.back().item.item_key, "pin");

    ASSERT_TRUE(events.backspace(box(3)));
    EXPECT_EQ(reportedCodes().back(), "123");
    EXPECT_EQ(delegate->reports.size(), 6U);
    EXPECT_NE(env.consoleText().find("Has entered all OTP? false"), std::string::npos);
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(box(index)->otpBorderColor, quelvarin::colorFromHex("#4E5061")) << "filled or empty alike";
    }
}

TEST_F(OTPStyleInputFieldTableViewCellTest, ThePinIsMaskedInTheBoxesAndOnTheConsole) {
    showPinRows({otpStyleCellItem("pin")});
    for (int index = 0; index < 4; ++index) {
        ASSERT_TRUE(events.typeText(box(index), "7"));
    }
    EXPECT_EQ(box(0)->text(), "*");
    EXPECT_EQ(boxes()->secureEntryData(), (std::vector<std::string>{"7", "7", "7", "7"}));
    const auto console = env.consoleText();
    EXPECT_NE(console.find("OTPString: ******"), std::string::npos);
    EXPECT_NE(console.find("Has entered all OTP? true"), std::string::npos);
    EXPECT_EQ(console.find("77"), std::string::npos);
}

TEST_F(OTPStyleInputFieldTableViewCellTest, TheBoxesShareTheRowsWidthAndTakeTheDigitsInOrder) {
    showPinRows({otpStyleCellItem("pin")});
    EXPECT_DOUBLE_EQ(boxes()->fieldSize, 62.75);
    EXPECT_DOUBLE_EQ(box(0)->frame().width(), 62.75);
    // The row is inset like its caption: it starts and ends where the caption does.
    const auto caption = pinCell()->fieldNameLabel.lock();
    const auto panel = caption->superview();
    EXPECT_DOUBLE_EQ(box(0)->convert(box(0)->bounds(), panel).minX(), caption->frame().minX());
    EXPECT_DOUBLE_EQ(box(3)->convert(box(3)->bounds(), panel).maxX(), caption->frame().maxX());
    EXPECT_EQ(boxes()->displayType, quelvarin::DisplayType::bottomLine);

    ASSERT_TRUE(events.tap(box(2)));
    EXPECT_FALSE(box(2)->isFirstResponder()) << "a box after the first empty one is refused";
    ASSERT_TRUE(events.typeText(box(0), "5"));
    ASSERT_TRUE(events.tap(box(0)));
    EXPECT_TRUE(box(0)->isFirstResponder()) << "the box before the first empty one may take the focus";
    EXPECT_NE(env.consoleText().find("## Dashed input index:0"), std::string::npos);
}

TEST_F(OTPStyleInputFieldTableViewCellTest, EachRowsBoxesAreNamedAfterItsItemAndFollowAReusedCell) {
    showPinRows({otpStyleCellItem("pin"), otpStyleCellItem("confirm_pin")});
    for (int index = 0; index < 4; ++index) {
        const auto number = std::to_string(index + 1);
        EXPECT_EQ(box(index, 0)->accessibilityIdentifier(), "pin.box" + number);
        EXPECT_EQ(box(index, 1)->accessibilityIdentifier(), "confirm_pin.box" + number);
    }
    pinCell(0)->configureCell(otpStyleCellItem("confirm_pin"));
    EXPECT_EQ(box(2, 0)->accessibilityIdentifier(), "confirm_pin.box3");
}

TEST_F(OTPStyleInputFieldTableViewCellTest, TheErrorLineShowsOnlyWhileTheItemAsksForIt) {
    quelvarin::errorColorHex() = "#D0021B";
    auto mismatch = otpStyleCellItem("pin");
    mismatch.isShowError = true;
    mismatch.fieldError = "Entered and Confirm Pin doesn't match";
    auto untitled = otpStyleCellItem("confirm_pin");
    untitled.isShowError = true;
    auto quiet = otpStyleCellItem("confirm_pin");
    quiet.fieldError = "Entered and Confirm Pin doesn't match";
    showPinRows({mismatch, untitled, quiet});

    const auto first = pinCell(0)->errorLabel.lock();
    EXPECT_FALSE(first->isHidden());
    EXPECT_EQ(first->text(), "Entered and Confirm Pin doesn't match");
    EXPECT_EQ(first->textColor(), quelvarin::colorFromHex("#D0021B"));
    EXPECT_FALSE(pinCell(1)->errorLabel.lock()->isHidden());
    EXPECT_EQ(pinCell(1)->errorLabel.lock()->text(), "");
    EXPECT_TRUE(pinCell(2)->errorLabel.lock()->isHidden());
    EXPECT_EQ(pinCell(0)->fieldNameLabel.lock()->text(), "Enter new PIN");
}

TEST_F(OTPStyleInputFieldTableViewCellTest, WithoutAnErrorColourTheErrorLineFallsBackToTheDefaultBlue) {
    showPinRows({otpStyleCellItem("pin")});
    EXPECT_EQ(pinCell()->errorLabel.lock()->textColor(), quelvarin::colorFromHex("#4C7DFF"));
    EXPECT_TRUE(pinCell()->errorLabel.lock()->isHidden());
}

TEST_F(OTPStyleInputFieldTableViewCellTest, AReconfiguredCellKeepsItsDigitsAndReportsThemWithTheNewItem) {
    showPinRows({otpStyleCellItem("pin")});
    ASSERT_TRUE(events.typeText(box(0), "1"));
    ASSERT_TRUE(events.typeText(box(1), "2"));
    pinCell()->configureCell(otpStyleCellItem("confirm_pin"));
    EXPECT_EQ(boxes()->secureEntryData()[1], "2") << "configuring neither clears nor fills the boxes";

    ASSERT_TRUE(events.typeText(box(2), "3"));
    EXPECT_EQ(delegate->reports.back().item.item_key, "confirm_pin");
    EXPECT_EQ(delegate->reports.back().item.enteredValue, "123");
}

TEST_F(OTPStyleInputFieldTableViewCellTest, WithoutItemOrDelegateTheCodeIsNotReported) {
    showPinRows({otpStyleCellItem("pin")});
    pinCell()->itemValueDelegate.reset();
    ASSERT_TRUE(events.typeText(box(0), "9"));
    EXPECT_TRUE(delegate->reports.empty());
    EXPECT_EQ(pinCell()->itemData->enteredValue, "9") << "the code is still written into the item";

    const auto bare = quelvarin::firstFrameworkNibObject<OTPStyleInputFieldTableViewCell>(
        OTPStyleInputFieldTableViewCell::nibName);
    ASSERT_TRUE(bare);
    bare->itemValueDelegate = delegate;
    bare->enteredOTP("4");
    EXPECT_TRUE(bare->hasEnteredAllOTP(true));
    EXPECT_TRUE(delegate->reports.empty()) << "no item, nothing to report";
}

} // namespace
