#include "Quelvarin/transactions/NuvDetailsTableViewCell.h"
#include "Quelvarin/transactions/NuvDisputeTableViewCell.h"
#include "Quelvarin/transactions/NuvRaiseDisputeViewController.h"
#include "Quelvarin/transactions/NuvTransactionDetailsViewController.h"
#include "StatementsFixture.h"
#include "ui/controls/Button.h"
#include "ui/lists/TableView.h"

// The detail lines of a transaction as the cardholder reads them on the details screen and in the
// dispute form: every caption whole, however long, and every line inside its block.

namespace {

using namespace statementstest;

class TransactionDetailLines : public ScriptedStatementsTest {
protected:
    /// The statements flow to the details screen of its first row.
    std::shared_ptr<quelvarin::NuvTransactionDetailsViewController> openDetails() {
        const auto list = launch();
        if (!list || !answerSealed(0, replyOf({"Green Basket Grocery"}))) {
            return nullptr;
        }
        env.runUntilIdle();
        settleScreens();
        if (!events.selectRow(list->nuvTransactionListTableView(), {0, 0})) {
            return nullptr;
        }
        settleScreens();
        return app.presentedScreen<quelvarin::NuvTransactionDetailsViewController>();
    }

    /// Checks that each shown line of `table` holds its caption whole; returns the captions.
    static std::vector<std::string> wholeCaptions(ui::TableView& table) {
        std::vector<std::string> captions;
        for (int row = 0; row < table.numberOfRowsInSection(0); ++row) {
            const auto line =
                std::dynamic_pointer_cast<quelvarin::NuvDetailsTableViewCell>(table.cellForRow({0, row}));
            if (!line) {
                ADD_FAILURE() << "line " << row << " is not shown";
                continue;
            }
            const auto caption = line->nameLbl.lock();
            // What the whole caption needs at the caption's width, on as many lines as it takes.
            auto whole = foundation::make<ui::Label>();
            whole->setFont(caption->font());
            whole->setText(caption->text());
            whole->setNumberOfLines(0);
            const auto needed = whole->sizeThatFits({caption->frame().width(), 10000});
            EXPECT_LE(needed.height, caption->frame().height() + 0.5) << textOf(caption) << " is cut";
            const auto inTable = line->convert(line->bounds(), table.sharedAs<ui::View>());
            EXPECT_LE(inTable.maxY(), table.bounds().height() + 0.5)
                << textOf(caption) << " runs off its block";
            captions.push_back(textOf(caption));
        }
        return captions;
    }
};

TEST_F(TransactionDetailLines, EveryCaptionShowsWholeOnTheDetailsScreenAndInTheDisputeForm) {
    const auto details = openDetails();
    ASSERT_TRUE(details);
    const auto captions = wholeCaptions(*details->nuvDetailTableView());
    EXPECT_NE(std::ranges::find(captions, "Transaction Date & Time"), captions.end());

    ASSERT_TRUE(events.tap(details->disputeButton()));
    settleScreens();
    settleScreens();
    const auto dispute = app.presentedScreen<quelvarin::NuvRaiseDisputeViewController>();
    ASSERT_TRUE(dispute);
    const auto block = std::dynamic_pointer_cast<quelvarin::NuvDisputeTableViewCell>(
        dispute->nuvDisputeTableView()->cellForRow({0, 0}));
    ASSERT_TRUE(block);
    const auto lines = block->nuvDisputeTransTableView.lock();
    EXPECT_EQ(wholeCaptions(*lines), captions);
}

} // namespace
