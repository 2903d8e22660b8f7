#pragma once

#include "Quelvarin/models/AlertMessage.h"
#include "Quelvarin/models/NuvCardResponseModel.h"
#include "ui/lists/TableViewCell.h"

#include <functional>
#include <memory>
#include <optional>

namespace ui::inline quelvarin_platform {
class Label;
class Switch;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

/// One row with two labelled switches, "Block Temporarily" and "Block Permanent", set from the card's
/// status and reporting each user change. The cell never turns a switch back itself: confirming and
/// undoing are the owner's. Loaded from the nib "Nuv_BlockCardTableViewCell".
class Nuv_BlockCardTableViewCell : public ui::TableViewCell {
    FOUNDATION_OBJECT(Nuv_BlockCardTableViewCell)
public:
    static constexpr const char* nibName = "Nuv_BlockCardTableViewCell";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();

    std::weak_ptr<ui::Label> blockTempTitleLbl;
    std::weak_ptr<ui::Label> blockTempSubTitleLbl;
    std::weak_ptr<ui::Label> blockPermanentTitleLbl;
    std::weak_ptr<ui::Label> blockPermanentSubTitleLbl;
    /// Background card.
    std::weak_ptr<ui::View> outerView;
    std::weak_ptr<ui::Switch> blockPermanentSwitch;
    /// The temporary block (lock).
    std::weak_ptr<ui::Switch> blockTempSwitch;
    /// A user change: BLOCKTEMPORARY, UNBLOCKTEMPORARYSUCCESS or BLOCKPERMANENT.
    std::function<void(AlertMessage)> onClickCardSwitchBtn;
    /// The card details reply; only its status is read.
    std::optional<NuvCardResponseModel> cardResultDict;

    /// The four localised texts.
    void setLabelTexts();
    /// Half a second later, sets the switches from the status `cardResultDict` then holds.
    void refreshSwitchStates();
    void blockTempSwitchDidChange(ui::Switch& sender);
    /// Only turning the switch on reports.
    void blockPermanentSwitchDidChange(ui::Switch& sender);
    /// The base's, then the switches' actions and the texts.
    void awakeFromNib() override;

protected:
    Nuv_BlockCardTableViewCell() = default;
    void layoutSubviews() override;

private:
    void applyCardStatus();
};

} // namespace quelvarin
