/*
 * Builds and drives the switch row of the manage-card form. registerNib lays out a panel holding a
 * title, a description, a switch and a hidden state label, and awakeFromNib connects the switch's
 * value-changed event to enableSwitchDidChange. configureCell fills the labels and shows or hides
 * the not-known state. It then hands the item's position and enabled flag to the switch after a
 * short delay. When the cardholder flips the switch, the row first reports the block kind or
 * channel preference through its callbacks. It then stores the position in itemListData and passes
 * the item to itemValueDelegate.
 */
#include "Quelvarin/controls/ManageCardToggleTableCell.h"

#include "Quelvarin/controls/CardControlStyle.h"
#include "Quelvarin/environment/LocalizedBundle.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/LayoutHelpers.h"
#include "dispatch/RunLoop.h"
#include "ui/controls/Switch.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/view/Label.h"

namespace quelvarin {

namespace {
// Seconds between configureCell and the moment the item's state reaches the switch.
constexpr double switchStateDelay = 0.3;
// Space above the title and below the description inside the panel.
constexpr double toggleContentInset = 14;
// The gap before the switch while the state label shows. It is applied as a negative constant
// because it runs from the label's trailing edge to the switch's leading edge.
constexpr double stateLabelGap = 8;
} // namespace

// A panel holding the title over the description, with the switch at its trailing end and, while a
// state is not known, the words saying so just before it.
void ManageCardToggleTableCell::registerNib() {
    registerFrameworkNib(nibName, [](const auto&) {
        // The row starts 375 wide and 76 tall.
        auto cell = makeNibCell<ManageCardToggleTableCell>({375, 76});
        cell->setBackgroundColor(ui::Color::clear());
        const auto& content = cell->contentView();
        const auto panel = addCardPanel(*content, {4, cardPanelInset, 4, cardPanelInset});
        auto title = makeCardTitleLabel();
        title->setAccessibilityIdentifier("titleLabel");
        auto desc = makeCardDescriptionLabel();
        desc->setAccessibilityIdentifier("descLabel");
        auto control = makeCardSwitch();
        control->setAccessibilityIdentifier("enableSwitch");
        auto state = makeCardDescriptionLabel();
        state->setAccessibilityIdentifier("stateLabel");
        state->setNumberOfLines(1);
        // The words keep their line; the title beside them wraps instead.
        state->setContentCompressionResistancePriority(ui::LayoutPriority::required,
                                                       ui::LayoutAxis::horizontal);
        state->setHidden(true);
        for (const auto& view :
             std::initializer_list<std::shared_ptr<ui::View>>{title, desc, control, state}) {
            addConstrained(*panel, view);
        }
        // Without words the label has no width and no gap: the title keeps its room.
        const auto stateGap = state->trailingAnchor().equalTo(control->leadingAnchor());
        // The title's trailing edge aims for 12 before the switch at priority 750. It must also
        // stay at least 12 clear of both the switch and the state label, so when the label shows,
        // the title narrows instead.
        ui::LayoutConstraint::activate({
            title->topAnchor().equalTo(panel->topAnchor(), toggleContentInset),
            title->leadingAnchor().equalTo(panel->leadingAnchor(), cardPanelInset),
            withPriority(title->trailingAnchor().equalTo(control->leadingAnchor(), -12), 750),
            title->trailingAnchor().lessThanOrEqualTo(control->leadingAnchor(), -12),
            title->trailingAnchor().lessThanOrEqualTo(state->leadingAnchor(), -12),
            desc->topAnchor().equalTo(title->bottomAnchor(), 4),
            desc->leadingAnchor().equalTo(title->leadingAnchor()),
            desc->trailingAnchor().equalTo(title->trailingAnchor()),
            desc->bottomAnchor().equalTo(panel->bottomAnchor(), -toggleContentInset),
            control->trailingAnchor().equalTo(panel->trailingAnchor(), -cardPanelInset),
            control->centerYAnchor().equalTo(panel->centerYAnchor()),
            stateGap,
            state->centerYAnchor().equalTo(panel->centerYAnchor()),
        });
        // Only the gap constraint is kept, and only weakly, so configureCell can retune it for
        // each item.
        cell->stateGap_ = stateGap;
        cell->outerView = panel;
        cell->titleLabel = title;
        cell->descLabel = desc;
        cell->enableSwitch = control;
        cell->stateLabel = state;
        cell->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{cell};
    });
}

void ManageCardToggleTableCell::awakeFromNib() {
    ui::TableViewCell::awakeFromNib();
    if (const auto control = enableSwitch.lock()) {
        // Connects the switch's value-changed event to enableSwitchDidChange. This is the only
        // path from a flip to the callbacks and the delegate.
        control->addTarget(sharedAs<ManageCardToggleTableCell>(),
                           &ManageCardToggleTableCell::enableSwitchDidChange,
                           ui::ControlEvents::valueChanged);
    }
}

void ManageCardToggleTableCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    // The panel and switch styling is reapplied after every layout pass.
    applyCardSwitchStyle(outerView.lock(), enableSwitch.lock());
}

void ManageCardToggleTableCell::configureCell(const CardItemListModelResponse& item,
                                              std::optional<CardSectionType> sectionType) {
    // The section and a copy of the item are stored first, because the flip handlers read both.
    this->sectionType = sectionType;
    itemListData = item;
    if (const auto control = enableSwitch.lock()) {
        // The rows' switches are otherwise alike; the key tells them apart (a screen reader reads the
        // title, not this).
        control->setAccessibilityIdentifier(item.item_key ? "enableSwitch." + *item.item_key
                                                          : "enableSwitch");
        // A state the card service has not sent shows off at once, never a reused row's position.
        if (item.stateUnknown) {
            control->setOn(false, false);
        }
    }
    if (const auto label = stateLabel.lock()) {
        // The label's text and visibility both follow stateUnknown, so a reused row never keeps
        // another item's words.
        label->setText(item.stateUnknown ? std::optional(localizedText(unknownStateText)) : std::nullopt);
        label->setHidden(!item.stateUnknown);
    }
    if (const auto gap = stateGap_.lock()) {
        // For example, stateUnknown true sets the constant to -8 and false sets it to 0.
        gap->setConstant(item.stateUnknown ? -stateLabelGap : 0);
    }
    // The switch follows the item a moment later; delayed updates run in the order they were made,
    // each with its own copy of the item.
    dispatch::main().asyncAfter(switchStateDelay, [weakSelf = weakAs<ManageCardToggleTableCell>(), item] {
        const auto self = weakSelf.lock();
        // A cell released during the 0.3 seconds, or one without a switch, drops the update.
        const auto control = self ? self->enableSwitch.lock() : nullptr;
        if (!control) {
            return;
        }
        control->setEnabled(item.isEnabled);
        control->setOn(item.toggle_state.value_or(false), false);
    });
    if (const auto label = descLabel.lock()) {
        // An empty description counts as none: the label is cleared and hidden.
        const bool hasDescription = item.description && !item.description->empty();
        label->setText(hasDescription ? item.description : std::nullopt);
        label->setHidden(!hasDescription);
    }
    if (const auto label = titleLabel.lock()) {
        // The title is the localised field_name, or is cleared when the item has no name.
        label->setText(item.field_name ? std::optional(localizedText(*item.field_name)) : std::nullopt);
    }
}

void ManageCardToggleTableCell::enableSwitchDidChange(ui::Switch& sender) {
    const bool isOn = sender.isOn();
    // The flip is reported before the item is updated, and it is reported even when no item is
    // set.
    reportFlip(isOn);
    if (!itemListData) {
        return;
    }
    itemListData->toggle_state = isOn;
    if (const auto delegate = itemValueDelegate.lock()) {
        delegate->itemValueChanged(enableSwitch.lock(), *itemListData);
    }
}

void ManageCardToggleTableCell::reportFlip(bool isOn) {
    // Only block_card and card_settings sections report flips. Any other section, or none, goes
    // straight on to the item update.
    if (sectionType == CardSectionType::blockCard) {
        const auto key = itemListData ? itemListData->item_key : std::nullopt;
        std::optional<AlertMessage> kind;
        // Turning block_permanent on reports BLOCKPERMANENT; turning it off reports nothing.
        // block_temporary reports BLOCKTEMPORARY when on and UNBLOCKTEMPORARYSUCCESS when off.
        // Other keys report nothing.
        if (key == "block_permanent" && isOn) {
            kind = AlertMessage::BLOCKPERMANENT;
        } else if (key == "block_temporary") {
            kind = isOn ? AlertMessage::BLOCKTEMPORARY : AlertMessage::UNBLOCKTEMPORARYSUCCESS;
        }
        if (const auto callback = onClickCardSwitchBtn; kind && callback) {
            callback(*kind);
        }
    } else if (sectionType == CardSectionType::cardSettings) {
        if (const auto callback = onClickCardSettingsSwitchBtn) {
            // An on switch reports ALLOWED and an off switch reports NOTALLOWED, when a callback
            // is set.
            callback(isOn ? PreferrenceEnum::ALLOWED : PreferrenceEnum::NOTALLOWED);
        }
    }
}

} // namespace quelvarin
