#pragma once

#include "Quelvarin/transactions/NuvCDResult.h"
#include "ui/lists/TableViewCell.h"

#include <memory>

namespace ui::inline quelvarin_platform {
class ImageView;
class Label;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

/// One transaction as a table row: credit or debit icon, name, date and time, and the signed,
/// coloured amount. Loaded from the nib "NuvTransactionListTableViewCell" of the framework bundle;
/// the transaction list and the card screen's recent rows both use it.
class NuvTransactionListTableViewCell : public ui::TableViewCell {
    FOUNDATION_OBJECT(NuvTransactionListTableViewCell)
public:
    /// The nib's name, also the reuse identifier the lists register it under.
    static constexpr const char* nibName = "NuvTransactionListTableViewCell";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();

    /// Circular backdrop of the icon.
    std::weak_ptr<ui::View> roundView;
    /// Container of the icon.
    std::weak_ptr<ui::View> initialNameView;
    /// "toll" for a debit, "recharge" for a credit.
    std::weak_ptr<ui::ImageView> initialImgView;
    /// The transaction's description.
    std::weak_ptr<ui::Label> beneficiaryNameLbl;
    std::weak_ptr<ui::Label> dateTimeLbl;
    /// "- ₹ 250.0" in red for a debit, "+ ₹ 12.5" in green for anything else, in the currency of
    /// the master configuration.
    std::weak_ptr<ui::Label> amountLbl;
    /// Kept hidden and empty.
    std::weak_ptr<ui::Label> transactionTypeLbl;

    /// Fills the row from `result`; a record without a time leaves the date line empty.
    void configureCell(const NuvCDResult& result);
    /// Name and date to the leading side, amount and type to the trailing side: right-aligned name
    /// and left-aligned amount when the app forces right-to-left, the other way round otherwise.
    void updateTextAlignment();
    /// The base's, then hides the type line and queues `updateTextAlignment()` on the main queue.
    void awakeFromNib() override;

protected:
    NuvTransactionListTableViewCell() = default;
};

} // namespace quelvarin
