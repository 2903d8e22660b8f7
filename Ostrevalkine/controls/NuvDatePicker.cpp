/*
 * Presents a date wheel over the top-most view controller's view through one picker. Its backdrop,
 * card, wheel and toolbar are each made on first access and reused after that. nuvAddDatePicker
 * sets up the wheel, builds the tree backdrop → card → toolbar and wheel, and records every
 * constraint it activates in constraints_. The wheel's value-changed action keeps selectedDate_
 * current, and Done hands that date to getSelectedDate. Done, or a tap outside the card, runs
 * close, which deactivates those constraints and detaches the backdrop with everything inside it.
 */
#include "Ostrevalkine/controls/NuvDatePicker.h"

#include "Ostrevalkine/controls/NuvDatePickerToolbar.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "foundation/Shared.h"
#include "ui/app/Screen.h"
#include "ui/controllers/BarButtonItem.h"
#include "ui/controllers/TopMostViewController.h"
#include "ui/controllers/ViewController.h"
#include "ui/controls/DatePicker.h"
#include "ui/gestures/TapGestureRecognizer.h"
#include "ui/graphics/Layer.h"
#include "ui/layout/LayoutConstraint.h"

namespace ostrevalkine {

namespace {
// Rounding of the card's corners; the card clips its toolbar and wheel to it.
constexpr double cornerRadius = 20;
constexpr double toolbarHeight = 50;
constexpr double spacerHeight = 45;
// Card size as shares of the backdrop: 90 % of its width, and 45 % of its height when no height is
// given.
constexpr double cardWidthShare = 0.9;
constexpr double cardHeightShare = 0.45;

// The spacer that pushes Done towards the trailing side of a card 90 % of the screen wide.
double spacerWidth() {
    // Example: a 400-point-wide screen gives a 360-point bar, which is above 330, so the spacer is
    // 360 × 0.43 = 154.8 points; a 320-point screen gives 288 × 0.35 = 100.8.
    const double barWidth = ui::Screen::main().bounds().width() * cardWidthShare;
    return barWidth * (barWidth > 330 ? 0.43 : 0.35);
}
} // namespace

std::shared_ptr<NuvDatePicker>& NuvDatePicker::shared() {
    static foundation::SharedSlot<NuvDatePicker> slot([] { return create(); });
    return slot.get();
}

std::shared_ptr<NuvDatePicker> NuvDatePicker::create() {
    return ui::make<NuvDatePicker>(ui::Rect{});
}

NuvDatePicker::NuvDatePicker() = default;

NuvDatePicker::NuvDatePicker(const ui::Rect& frame)
    : ui::View(frame) {}

std::shared_ptr<ui::View> NuvDatePicker::dimmedView() {
    if (!dimmedView_) {
        dimmedView_ = ui::make<ui::View>();
        dimmedView_->setTranslatesAutoresizingMaskIntoConstraints(false);
        dimmedView_->setUserInteractionEnabled(true);
        // The tag lets backgroundTapped confirm that the tap came from this backdrop.
        dimmedView_->setTag(dimmedViewTag);
        dimmedView_->setBackgroundColor(ui::Color::black().withAlphaComponent(0.8));
        // Captured weakly so the backdrop's recogniser does not keep the picker alive.
        dimmedView_->addGestureRecognizer(ui::make<ui::TapGestureRecognizer>(
            [weak = weakAs<NuvDatePicker>()](ui::GestureRecognizer& recognizer) {
                if (const auto self = weak.lock()) {
                    self->backgroundTapped(recognizer);
                }
            }));
    }
    return dimmedView_;
}

std::shared_ptr<ui::View> NuvDatePicker::viewContent() {
    if (!viewContent_) {
        viewContent_ = ui::make<ui::View>();
        viewContent_->setTranslatesAutoresizingMaskIntoConstraints(false);
        viewContent_->layer()->setCornerRadius(cornerRadius);
        viewContent_->setClipsToBounds(true);
    }
    return viewContent_;
}

std::shared_ptr<ui::DatePicker> NuvDatePicker::date_Picker() {
    if (!datePicker_) {
        datePicker_ = ui::make<ui::DatePicker>();
        datePicker_->setTranslatesAutoresizingMaskIntoConstraints(false);
        datePicker_->setDatePickerMode(ui::DatePicker::Mode::date);
        datePicker_->setPreferredDatePickerStyle(ui::DatePicker::Style::wheels);
        datePicker_->setHighlightsToday(false);
        datePicker_->setCalendar(foundation::Calendar());
        // Each turn of the wheel reaches datePickerValueChanged, the only place where
        // selectedDate_ follows the wheel.
        datePicker_->addTarget(sharedAs<NuvDatePicker>(), &NuvDatePicker::datePickerValueChanged,
                               ui::ControlEvents::valueChanged);
        datePicker_->setContentMode(ui::ContentMode::scaleToFill);
    }
    return datePicker_;
}

std::shared_ptr<NuvDatePickerToolbar> NuvDatePicker::tool_Bar() {
    if (!toolBar_) {
        toolBar_ = NuvDatePickerToolbar::create();
        toolBar_->setTranslatesAutoresizingMaskIntoConstraints(false);
        toolBar_->setBarStyle(NuvDatePickerToolbar::BarStyle::defaultStyle);
        toolBar_->setTranslucent(true);

        // The toolbar's layout gives this view the width of its frame, and that width pushes Done
        // towards the trailing side.
        const auto spacer = ui::make<ui::View>(ui::Rect{0, 0, spacerWidth(), spacerHeight});
        spacer->setUserInteractionEnabled(false);
        spacer->setTag(spacerTag);
        const auto done =
            ui::BarButtonItem::withTitle("Done", [weak = weakAs<NuvDatePicker>()](ui::BarButtonItem& item) {
                if (const auto self = weak.lock()) {
                    self->doneBtnClicked(item);
                }
            });
        const auto tint = NuvPalette::primaryActive();
        // Only Done has an action: the title item becomes a button that does nothing, and the
        // spacer is a custom view shown as it is.
        toolBar_->setItems({
            {ui::BarButtonItem::withTitle("Select Date"), NuvDatePickerToolbar::ItemStyle::done, tint},
            {ui::BarButtonItem::withCustomView(spacer), NuvDatePickerToolbar::ItemStyle::plain, std::nullopt},
            {done, NuvDatePickerToolbar::ItemStyle::done, tint},
        });
    }
    return toolBar_;
}

void NuvDatePicker::nuvAddDatePicker(const ui::Color& backGroundColor, const ui::Color& textColor,
                                     std::optional<foundation::Date> minDate,
                                     std::optional<foundation::Date> maxDate,
                                     std::optional<foundation::Date> selectedDate,
                                     std::optional<double> height) {
    // Without a top-most controller the call returns before touching any state, so the wheel and
    // selectedDate_ keep their earlier values.
    const auto top = ui::topMostViewController();
    if (!top) {
        return;
    }
    const auto wheel = date_Picker();
    const auto bar = tool_Bar();
    wheel->setBackgroundColor(backGroundColor);
    bar->setBackgroundColor(backGroundColor);
    wheel->setTextColor(textColor);
    wheel->setMaximumDate(maxDate);
    wheel->setMinimumDate(minDate);
    // Reset on every presentation, so Done reports this presentation's date even if the wheel
    // never turns.
    selectedDate_ = selectedDate.value_or(foundation::Date::now());
    wheel->setDate(selectedDate_);

    // A presentation still on screen gives its constraints up before the new ones come.
    close();
    const auto view = top->view();
    const auto backdrop = dimmedView();
    const auto card = viewContent();
    view->addSubview(backdrop);
    backdrop->addSubview(card);
    card->addSubview(bar);
    card->addSubview(wheel);
    // The backdrop is pinned to the host view on all sides, and the card is centred on the host
    // and sized against the backdrop. The toolbar is fixed at 50 points at the card's top, and the
    // wheel fills the rest.
    constraints_ = {
        backdrop->topAnchor().equalTo(view->topAnchor()),
        backdrop->trailingAnchor().equalTo(view->trailingAnchor()),
        backdrop->leadingAnchor().equalTo(view->leadingAnchor()),
        backdrop->bottomAnchor().equalTo(view->bottomAnchor()),
        card->centerXAnchor().equalTo(view->centerXAnchor()),
        card->centerYAnchor().equalTo(view->centerYAnchor()),
        card->widthAnchor().equalToMultiplier(backdrop->widthAnchor(), cardWidthShare),
        bar->heightAnchor().equalToConstant(toolbarHeight),
        bar->topAnchor().equalTo(card->topAnchor()),
        bar->leadingAnchor().equalTo(card->leadingAnchor()),
        bar->trailingAnchor().equalTo(card->trailingAnchor()),
        wheel->topAnchor().equalTo(bar->bottomAnchor(), 0),
        wheel->leadingAnchor().equalTo(card->leadingAnchor()),
        wheel->trailingAnchor().equalTo(card->trailingAnchor()),
        wheel->bottomAnchor().equalTo(card->bottomAnchor(), 0),
    };
    ui::LayoutConstraint::activate(constraints_);
    // Exactly one height constraint: the fixed height, or 45 % of the backdrop's height (for
    // example 360 points on an 800-point-high screen).
    const auto cardHeight =
        height ? card->heightAnchor().equalToConstant(*height)
               : card->heightAnchor().equalToMultiplier(backdrop->heightAnchor(), cardHeightShare);
    cardHeight->setActive(true);
    // Recorded with the others so that close deactivates it too.
    constraints_.push_back(cardHeight);
}

bool NuvDatePicker::isOpen() const {
    // The overlay counts as open while the backdrop is attached to a superview; close detaches it.
    return dimmedView_ && dimmedView_->superview();
}

void NuvDatePicker::datePickerValueChanged(ui::DatePicker& sender) {
    selectedDate_ = sender.date();
}

void NuvDatePicker::backgroundTapped(ui::GestureRecognizer& recognizer) {
    const auto view = recognizer.view();
    // Only a tap recognised on the backdrop itself counts.
    if (!view || view->tag() != dimmedViewTag) {
        return;
    }
    // Taps on the card's own empty parts (the title, the spacer) also reach the backdrop's
    // recogniser; only a tap outside the card is a tap on the backdrop.
    if (viewContent_ && viewContent_->bounds().contains(recognizer.location(viewContent_))) {
        return;
    }
    close();
}

void NuvDatePicker::doneBtnClicked(ui::BarButtonItem&) {
    // Keeps this picker alive through the callback, which may replace the shared instance and drop
    // the last other reference.
    const auto keep = sharedAs<NuvDatePicker>();
    if (getSelectedDate) {
        // A copy runs, so the callback may reassign getSelectedDate while it executes.
        const auto callback = getSelectedDate;
        callback(selectedDate_);
    }
    // Closes only after reporting, so the callback runs while the overlay is still on screen.
    close();
}

void NuvDatePicker::close() {
    // Deactivated before the backdrop leaves the view tree; the list is cleared so a later close
    // or presentation never touches these constraints again.
    ui::LayoutConstraint::deactivate(constraints_);
    constraints_.clear();
    if (dimmedView_) {
        // The card, toolbar and wheel leave with the backdrop and stay its subviews for reuse.
        dimmedView_->removeFromSuperview();
    }
}

} // namespace ostrevalkine
