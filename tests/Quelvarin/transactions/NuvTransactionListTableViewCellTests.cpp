/*
 * Loads the transaction row cell from the framework nib and checks what configureCell shows for a
 * record's amount, type, time and description. A helper builds records with optional fields, and a
 * small data source feeds them to a table so reused rows can be seen. The fixture fixes the time
 * zone to UTC and sets the currency symbol before each test, since the date label and amount text
 * both depend on them. Further checks cover text alignment under a forced layout direction and a
 * cell made in code without its outlets.
 */
#include "../views/ViewsFixture.h"
#include "Quelvarin/environment/NuvBundle.h"
#include "Quelvarin/transactions/NuvTransactionListTableViewCell.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/ModuleTexts.h"
#include "foundation/TimeZone.h"
#include "testing/Finders.h"
#include "ui/graphics/Image.h"
#include "ui/lists/TableView.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

#include <vector>

namespace {

using quelvarin::NuvCDResult;
using quelvarin::NuvTransactionListTableViewCell;

// A plain list that shows its records with the row cell, as the transaction screens do.
class Rows : public foundation::Object, public ui::TableViewDataSource {
public:
    std::vector<NuvCDResult> records;
    // The row count follows the records vector, so replacing it and reloading changes what the
    // table shows.
    int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(records.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRowAt(ui::TableView& table,
                                                    const ui::IndexPath& indexPath) override {
        // Rows are dequeued under the nib's name, which the table must have registered first; a
        // cell of another type is returned without being configured.
        auto cell = std::dynamic_pointer_cast<NuvTransactionListTableViewCell>(
            table.dequeueReusableCell(NuvTransactionListTableViewCell::nibName));
        if (cell) {
            cell->configureCell(records[static_cast<std::size_t>(indexPath.row)]);
        }
        return cell;
    }
};

NuvCDResult record(std::optional<double> amount, std::optional<std::string> type,
                   std::optional<std::int64_t> time,
                   std::optional<std::string> description = "Fuel Station") {
    NuvCDResult result;
    result.amount = amount;
    result.type = std::move(type);
    result.time = time;
    result.description = std::move(description);
    return result;
}

class NuvTransactionListTableViewCellTest : public viewstest::ViewsTest {
protected:
    NuvTransactionListTableViewCellTest() {
        // UTC makes the shown minute the same on every machine that runs the tests.
        foundation::TimeZone::setCurrent(foundation::TimeZone::utc());
        // The shipped master configuration's currency.
        quelvarin::currencySymbol() = "₹";
    }

    std::shared_ptr<NuvTransactionListTableViewCell> cell() {
        return quelvarin::firstFrameworkNibObject<NuvTransactionListTableViewCell>(
            NuvTransactionListTableViewCell::nibName);
    }

    static std::string text(const std::weak_ptr<ui::Label>& label) {
        // A label with no text reads as a marker, so a null text is told apart from an empty
        // string.
        return label.lock()->text().value_or("<none>");
    }

    std::shared_ptr<ui::Image> bundleImage(const char* name) {
        return ui::Image::named(name, quelvarin::NuvBundle::shared().frameworkBundle());
    }
};

TEST_F(NuvTransactionListTableViewCellTest, SignColourAndIconFollowTheTypeInAnyCase) {
    struct Case {
        std::optional<double> amount;
        std::optional<std::string> type;
        const char* shown;
        ui::Color colour;
        const char* image;
    };
    const auto red = ui::Color::rgba(0xDB / 255.0, 0x09 / 255.0, 0x2F / 255.0);
    const auto green = ui::Color::rgba(0, 0x8A / 255.0, 0x17 / 255.0);
    // Type is matched in any case; with no type the row reads as a credit, and a missing amount
    // shows as 0.0. Whole amounts gain a trailing .0 while 99.99 keeps both digits.
    for (const auto& c :
         {Case{250, "DEBIT", "- ₹ 250.0", red, "toll"}, Case{12.5, "CREDIT", "+ ₹ 12.5", green, "recharge"},
          Case{99.99, "debit", "- ₹ 99.99", red, "toll"}, Case{7, "Debit", "- ₹ 7.0", red, "toll"},
          Case{3, "credit", "+ ₹ 3.0", green, "recharge"},
          Case{std::nullopt, std::nullopt, "+ ₹ 0.0", green, "recharge"},
          Case{std::nullopt, "DEBIT", "- ₹ 0.0", red, "toll"}}) {
        const auto row = cell();
        ASSERT_TRUE(row);
        // The time is in milliseconds; all these cases use the same time, since only sign, colour
        // and icon are compared.
        row->configureCell(record(c.amount, c.type, 1700000000000));
        EXPECT_EQ(text(row->amountLbl), c.shown);
        EXPECT_EQ(row->amountLbl.lock()->textColor(), c.colour) << c.shown;
        const auto image = row->initialImgView.lock()->image();
        ASSERT_TRUE(image) << c.shown;
        EXPECT_EQ(image, bundleImage(c.image)) << c.shown;
        EXPECT_EQ(text(row->beneficiaryNameLbl), "Fuel Station");
        // The type label is blanked and hidden for every case, whatever the type.
        EXPECT_EQ(text(row->transactionTypeLbl), "");
        EXPECT_TRUE(row->transactionTypeLbl.lock()->isHidden());
    }
}

TEST_F(NuvTransactionListTableViewCellTest, DateShowsTheMinuteInTheDeviceZoneWithoutTheFraction) {
    const auto row = cell();
    // The extra 123 milliseconds do not show; the label stops at the minute.
    row->configureCell(record(1, "DEBIT", 1700000000123));
    EXPECT_EQ(text(row->dateTimeLbl), "Nov 14-2023 - 10:13 PM");
    // The offset is 5 × 3600 + 1800 = 19800 seconds, five and a half hours, which moves the shown
    // minute into the next day.
    foundation::TimeZone::setCurrent(foundation::TimeZone::fromSecondsFromGMT(5 * 3600 + 1800));
    // Even 999 milliseconds do not round the shown minute up.
    row->configureCell(record(1, "DEBIT", 1700000000999));
    EXPECT_EQ(text(row->dateTimeLbl), "Nov 15-2023 - 03:43 AM");
}

TEST_F(NuvTransactionListTableViewCellTest, ANameThatIsMissingIsEmptyNotAPlaceholder) {
    const auto row = cell();
    // The description is left empty here, unlike the helper's default name.
    row->configureCell(record(5, "DEBIT", 1700000000000, std::nullopt));
    EXPECT_EQ(text(row->beneficiaryNameLbl), "");
}

TEST_F(NuvTransactionListTableViewCellTest, AReusedRowNeverShowsAnotherTransactionsDate) {
    const auto rows = foundation::make<Rows>();
    rows->records = {record(250, "DEBIT", 1700000000000, "Fuel Station")};
    const auto table = foundation::make<ui::TableView>();
    table->registerNib(quelvarin::frameworkNib(NuvTransactionListTableViewCell::nibName),
                       NuvTransactionListTableViewCell::nibName);
    table->setRowHeight(ui::TableView::automaticDimension);
    table->setDataSource(rows);
    show(table, {0, 0, 375, 400});
    ASSERT_TRUE(ui::testing::findByText("Nov 14-2023 - 10:13 PM"));
    ASSERT_TRUE(ui::testing::findByText("- ₹ 250.0"));

    // The new record has no time, so a reused row must clear the date it showed for the first
    // record.
    rows->records = {record(12.5, "CREDIT", std::nullopt, "Salary")};
    table->reloadData();
    env.layout();
    EXPECT_TRUE(ui::testing::findByText("Salary"));
    EXPECT_TRUE(ui::testing::findByText("+ ₹ 12.5"));
    EXPECT_FALSE(ui::testing::findByText("Nov 14-2023 - 10:13 PM"));
}

TEST_F(NuvTransactionListTableViewCellTest, AlignmentFollowsTheForcedDirectionOnceTheQueueRuns) {
    struct Case {
        ui::SemanticContentAttribute attribute;
        ui::TextAlignment leading;
        ui::TextAlignment trailing;
    };
    for (const auto& c : {Case{ui::SemanticContentAttribute::forceRightToLeft, ui::TextAlignment::right,
                               ui::TextAlignment::left},
                          Case{ui::SemanticContentAttribute::forceLeftToRight, ui::TextAlignment::left,
                               ui::TextAlignment::right},
                          Case{ui::SemanticContentAttribute::unspecified, ui::TextAlignment::left,
                               ui::TextAlignment::right}}) {
        // The direction is set on the shared appearance, so each case's cell takes it up when it
        // is made.
        ui::View::appearance().setSemanticContentAttribute(c.attribute);
        const auto row = cell();
        row->configureCell(record(1, "DEBIT", 1700000000000));
        // Alignment changes only after queued work runs, so the test drains the queue before it
        // checks.
        env.runUntilIdle();
        EXPECT_EQ(row->beneficiaryNameLbl.lock()->textAlignment(), c.leading);
        EXPECT_EQ(row->dateTimeLbl.lock()->textAlignment(), c.leading);
        EXPECT_EQ(row->amountLbl.lock()->textAlignment(), c.trailing);
        // Amount and type sit on the trailing side, which is the left under right-to-left.
        EXPECT_EQ(row->transactionTypeLbl.lock()->textAlignment(), c.trailing);
    }
}

TEST_F(NuvTransactionListTableViewCellTest, ACellMadeInCodeHasNoOutletsAndConfiguresSafely) {
    // Built without the nib, the cell's outlets are never bound, and both configure and align must
    // run with them empty.
    const auto bare = foundation::make<NuvTransactionListTableViewCell>();
    bare->configureCell(record(1, "DEBIT", 1700000000000));
    bare->updateTextAlignment();
    EXPECT_FALSE(bare->amountLbl.lock());
    EXPECT_FALSE(bare->initialImgView.lock());
}

} // namespace
