/*
 * Builds the block-card cell in code: one panel holding two lines, each with a title, a subtitle
 * and a trailing switch, for temporary and for permanent blocking. awakeFromNib hooks both
 * switches to their change handlers and sets the localized texts. refreshSwitchStates waits half a
 * second, then applies the card's status from cardResultDict to the switches. Switch changes go
 * out through onClickCardSwitchBtn as an AlertMessage.
 */
#include "Quelvarin/controls/Nuv_BlockCardTableViewCell.h"

#include "Quelvarin/controls/CardControlStyle.h"
#include "Quelvarin/environment/LocalizedBundle.h"
#include "Quelvarin/models/CardStatus.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/LayoutHelpers.h"
#include "dispatch/RunLoop.h"
#include "ui/controls/Switch.h"
#include "ui/view/Label.h"

namespace quelvarin {

namespace {
// In seconds; refreshSwitchStates waits this long before reading the card status.
constexpr double statusDelay = 0.5;

// Holds one line's views until the registration code stores them in the cell's fields.
struct BlockCardLine {
    std::shared_ptr<ui::Label> title;
    std::shared_ptr<ui::Label> subtitle;
    std::shared_ptr<ui::Switch> control;
};

// One switch line: the title over its subtitle, the switch at the trailing end, below `above`.
BlockCardLine addBlockCardLine(ui::View& panel, ui::LayoutAnchor above, double spacing) {
    // Each view is added to the panel before the constraints are activated, since constraints need
    // the views in one hierarchy.
    BlockCardLine line{makeCardTitleLabel(), makeCardDescriptionLabel(), makeCardSwitch()};
    for (const auto& view :
         std::initializer_list<std::shared_ptr<ui::View>>{line.title, line.subtitle, line.control}) {
        addConstrained(panel, view);
    }
    // The title stops 12 points before the switch, the subtitle sits 4 points under the title with
    // matching edges, and the switch is centered 2 points below the title's bottom.
    ui::LayoutConstraint::activate({
        line.title->topAnchor().equalTo(above, spacing),
        line.title->leadingAnchor().equalTo(panel.leadingAnchor(), cardPanelInset),
        line.title->trailingAnchor().equalTo(line.control->leadingAnchor(), -12),
        line.subtitle->topAnchor().equalTo(line.title->bottomAnchor(), 4),
        line.subtitle->leadingAnchor().equalTo(line.title->leadingAnchor()),
        line.subtitle->trailingAnchor().equalTo(line.title->trailingAnchor()),
        line.control->trailingAnchor().equalTo(panel.trailingAnchor(), -cardPanelInset),
        line.control->centerYAnchor().equalTo(line.title->bottomAnchor(), 2),
    });
    return line;
}
} // namespace

// The temporary block's line above the permanent block's, on one panel.
void Nuv_BlockCardTableViewCell::registerNib() {
    // Builds a 375×150 cell and returns it alone in a vector. awakeFromNib is called by hand only
    // after the switch and label fields are set, because it reads them.
    registerFrameworkNib(nibName, [](const auto&) {
        auto cell = makeNibCell<Nuv_BlockCardTableViewCell>({375, 150});
        cell->setBackgroundColor(ui::Color::clear());
        const auto panel = addCardPanel(*cell->contentView(), {4, cardPanelInset, 4, cardPanelInset});
        const auto temporary = addBlockCardLine(*panel, panel->topAnchor(), 14);
        // The permanent line starts 20 points below the temporary subtitle. Pinning its subtitle
        // 14 points above the panel's bottom closes the vertical chain, so the panel's height
        // follows from its content.
        const auto permanent = addBlockCardLine(*panel, temporary.subtitle->bottomAnchor(), 20);
        ui::LayoutConstraint::activate(
            {permanent.subtitle->bottomAnchor().equalTo(panel->bottomAnchor(), -14)});
        temporary.control->setAccessibilityIdentifier("blockTempSwitch");
        permanent.control->setAccessibilityIdentifier("blockPermanentSwitch");
        // The fields are weak references, read later through lock.
        cell->outerView = panel;
        cell->blockTempTitleLbl = temporary.title;
        cell->blockTempSubTitleLbl = temporary.subtitle;
        cell->blockTempSwitch = temporary.control;
        cell->blockPermanentTitleLbl = permanent.title;
        cell->blockPermanentSubTitleLbl = permanent.subtitle;
        cell->blockPermanentSwitch = permanent.control;
        cell->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{cell};
    });
}

void Nuv_BlockCardTableViewCell::awakeFromNib() {
    // The base class's awakeFromNib runs first.
    ui::TableViewCell::awakeFromNib();
    const auto self = sharedAs<Nuv_BlockCardTableViewCell>();
    if (const auto control = blockTempSwitch.lock()) {
        control->addTarget(self, &Nuv_BlockCardTableViewCell::blockTempSwitchDidChange,
                           ui::ControlEvents::valueChanged);
    }
    if (const auto control = blockPermanentSwitch.lock()) {
        control->addTarget(self, &Nuv_BlockCardTableViewCell::blockPermanentSwitchDidChange,
                           ui::ControlEvents::valueChanged);
    }
    setLabelTexts();
}

void Nuv_BlockCardTableViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    // Only the temporary switch is styled together with the panel; the permanent one gets nullptr
    // in the panel's place.
    applyCardSwitchStyle(outerView.lock(), blockTempSwitch.lock());
    applyCardSwitchStyle(nullptr, blockPermanentSwitch.lock());
}

// Each text goes through localizedText; a label that is gone is skipped.
void Nuv_BlockCardTableViewCell::setLabelTexts() {
    for (const auto& [label, text] :
         {std::pair{blockTempTitleLbl.lock(), "Block Temporarily"},
          std::pair{blockTempSubTitleLbl.lock(), "Prevents transaction on this Card"},
          std::pair{blockPermanentTitleLbl.lock(), "Block Permanent"},
          std::pair{blockPermanentSubTitleLbl.lock(), "Once blocked, card can\u2019t be used again"}}) {
        if (label) {
            label->setText(localizedText(text));
        }
    }
}

void Nuv_BlockCardTableViewCell::refreshSwitchStates() {
    // The weak capture means a cell released during the delay does nothing.
    dispatch::main().asyncAfter(statusDelay, [weakSelf = weakAs<Nuv_BlockCardTableViewCell>()] {
        if (const auto self = weakSelf.lock()) {
            self->applyCardStatus();
        }
    });
}

// allocated or allowed turns the temporary switch off, and locked turns it on. blocked disables
// both switches, turns the temporary one off and the permanent one on. Any other status leaves the
// switches as they are. Only the blocked case touches the permanent switch or the enabled state.
void Nuv_BlockCardTableViewCell::applyCardStatus() {
    const auto status = cardStatus(cardResultDict);
    const auto temporary = blockTempSwitch.lock();
    const auto permanent = blockPermanentSwitch.lock();
    if (status == CardStatus::allocated || status == CardStatus::allowed) {
        if (temporary) {
            temporary->setOn(false);
        }
    } else if (status == CardStatus::locked) {
        if (temporary) {
            temporary->setOn(true);
        }
    } else if (status == CardStatus::blocked) {
        for (const auto& control : {temporary, permanent}) {
            if (control) {
                control->setEnabled(false);
            }
        }
        if (temporary) {
            temporary->setOn(false);
        }
        if (permanent) {
            permanent->setOn(true);
        }
    }
}

void Nuv_BlockCardTableViewCell::blockTempSwitchDidChange(ui::Switch& sender) {
    // On reports BLOCKTEMPORARY and off reports UNBLOCKTEMPORARYSUCCESS; with no callback set,
    // nothing is reported.
    if (const auto callback = onClickCardSwitchBtn) {
        callback(sender.isOn() ? AlertMessage::BLOCKTEMPORARY : AlertMessage::UNBLOCKTEMPORARYSUCCESS);
    }
}

void Nuv_BlockCardTableViewCell::blockPermanentSwitchDidChange(ui::Switch& sender) {
    // Only turning the switch on reports; turning it off sends nothing.
    if (const auto callback = onClickCardSwitchBtn; callback && sender.isOn()) {
        callback(AlertMessage::BLOCKPERMANENT);
    }
}

} // namespace quelvarin
