/*
 * Builds a scrolling screen of library components stacked at fixed vertical offsets, and connects
 * each component's callback to a report label below it. loadView creates the scroll view and then
 * calls the add helpers from top to bottom. Each helper stores a weak pointer to its report label,
 * and every callback captures a weak pointer to the controller, so the views never keep it alive.
 * The controller is also the delegate of the code field and of both alerts, and those delegate
 * methods write into the same labels through report. The bar's back control calls onDone.
 */
#include "ComponentsViewController.h"

#include "DemoLabels.h"
#include "Ostrevalkine/extras/NuvContentProperty.h"
#include "Ostrevalkine/extras/NuvGradientView.h"
#include "Ostrevalkine/extras/NuvLeadingContentList.h"
#include "Ostrevalkine/extras/NuvList.h"
#include "Ostrevalkine/extras/NuvRadioButton.h"
#include "Ostrevalkine/extras/NuvSearchBar.h"
#include "Ostrevalkine/extras/NuvToolTipView.h"
#include "Ostrevalkine/extras/NuvTopNavigation.h"
#include "Ostrevalkine/extras/NuvTrailingContentList.h"
#include "Ostrevalkine/extras/OTPFieldView.h"
#include "Ostrevalkine/theme/NuvComponentsBundle.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "foundation/Text.h"
#include "ui/app/Screen.h"
#include "ui/controls/Button.h"
#include "ui/controls/Switch.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/view/Label.h"
#include "ui/view/ScrollView.h"

#include <algorithm>

namespace demo {

namespace {

// The content height must cover the lowest section: the alert report line ends at 730 + 90 + 20 =
// 840, below 900.
constexpr double componentsMargin = 24;
constexpr double componentsContentHeight = 900;
// The order fixes each radio's position and identifier: index i sits at x = 24 + 110·i and is
// named "cardType" plus the name, e.g. "cardTypeCredit".
const std::vector<std::string> cardTypeNames{"Debit", "Credit", "Prepaid"};

/// A section heading.
void addHeading(ui::View& view, const std::string& text, double top) {
    // A heading spans the width between both margins and is 24 points high; callers place their
    // component 30 points below its top.
    addWrappingLabel(view, text, {componentsMargin, top, view.bounds().width() - 2 * componentsMargin, 24},
                     ui::Font::systemFont(18, ui::FontWeight::bold));
}

/// A line under a component saying what it reported.
std::shared_ptr<ui::Label> addReportLine(ui::View& view, const std::string& identifier, double top) {
    // The line starts empty and is found by its identifier. The view owns the label, and callers
    // keep only a weak pointer to it.
    auto line =
        addWrappingLabel(view, "", {componentsMargin, top, view.bounds().width() - 2 * componentsMargin, 20},
                         ui::Font::systemFont(14));
    line->setAccessibilityIdentifier(identifier);
    line->setTextColor(ostrevalkine::NuvPalette::DavysGrey66());
    return line;
}

/// A button of the library's primary colour.
std::shared_ptr<ui::Button> addComponentsButton(ui::View& view, const std::string& title,
                                                const ui::Rect& frame, std::function<void()> action) {
    auto button = foundation::make<ui::Button>(ui::Button::ButtonType::custom);
    button->setFrame(frame);
    button->setTitle(title);
    button->setTitleColor(ui::Color::white());
    button->setBackgroundColor(ostrevalkine::NuvPalette::primaryActive());
    // The action is moved into the closure, which ignores the control it receives.
    button->addTarget([action = std::move(action)](ui::Control&) { action(); },
                      ui::ControlEvents::touchUpInside);
    view.addSubview(button);
    return button;
}

/// The library's image `name` as a template, for the bar's tint.
std::shared_ptr<ui::Image> componentsIcon(const char* name) {
    const auto image = ostrevalkine::NuvComponentsBundle::shared()->imageNamed(name);
    // Gives nullptr when the bundle has no image of that name, and that nullptr is passed on into
    // the content property.
    return image ? image->withRenderingMode(ui::Image::RenderingMode::alwaysTemplate) : nullptr;
}

/// The bar's chevron and the word beside it made one control, as a person reads them: a
/// transparent button over both (the bar's own chevron alone is a small target and the word takes no
/// touch), named in the element list by the word it covers.
void addBackControl(ostrevalkine::NuvTopNavigation& bar, std::function<void()> action) {
    auto back = foundation::make<ui::Button>(ui::Button::ButtonType::custom);
    // Switching off autoresizing constraints lets the anchors below, rather than a frame, size the
    // button. It must be a subview of the bar before activation, because the constraints refer to
    // the bar and its parts.
    back->setTranslatesAutoresizingMaskIntoConstraints(false);
    back->setAccessibilityIdentifier("componentsDone");
    back->addTarget([action = std::move(action)](ui::Control&) { action(); },
                    ui::ControlEvents::touchUpInside);
    bar.addSubview(back);
    ui::LayoutConstraint::activate({
        back->leadingAnchor().equalTo(bar.NuvBackButton()->leadingAnchor()),
        back->trailingAnchor().equalTo(bar.NuvBackTitleLabel()->trailingAnchor()),
        back->topAnchor().equalTo(bar.topAnchor()),
        back->bottomAnchor().equalTo(bar.bottomAnchor()),
    });
}

std::shared_ptr<ostrevalkine::NuvContentTextModel> componentsRowText(const std::string& text,
                                                                     const ui::Color& color, double size) {
    return ostrevalkine::NuvContentTextModel::create(text, color, ui::Font::systemFont(size), std::nullopt);
}

std::string lowercased(std::string text) {
    // Lowercases byte by byte, which changes ASCII letters only; the unsigned char parameter keeps
    // negative bytes valid input to tolower.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

std::shared_ptr<ComponentsViewController> ComponentsViewController::create() {
    return foundation::make<ComponentsViewController>();
}

const std::vector<std::string>& ComponentsViewController::merchants() {
    // Built once, on first call; this order is the order in which matches are listed.
    static const std::vector<std::string> names{"starbucks", "walmart", "costco",
                                                "safeway",   "spotify", "shell"};
    return names;
}

// The offsets leave each section clear of the next: banner 80–140, search 156–270, card type
// 286–380, code 396–526, settings 530–714 and alerts 730–840.
void ComponentsViewController::loadView() {
    const auto bounds = ui::Screen::main().bounds();
    auto view = foundation::make<ui::ScrollView>(bounds);
    view->setAccessibilityIdentifier("componentsScroll");
    // The content height is fixed and does not depend on the screen's height.
    view->setContentSize({bounds.width(), componentsContentHeight});
    view->setBackgroundColor(ostrevalkine::NuvPalette::background());
    addTopBar(*view);
    addBanner(*view, 80);
    addSearch(*view, 156);
    addRadioButtons(*view, 286);
    addCodeField(*view, 396);
    addSettingsRows(*view, 530);
    addAlertButtons(*view, 730);
    setView(view);
}

void ComponentsViewController::addTopBar(ui::View& view) {
    // The bar sits at y = 20 and is 52 points high, so the banner starts at 80.
    auto bar = ostrevalkine::NuvTopNavigation::create({0, 20, view.bounds().width(), 52});
    bar->setFrame({0, 20, view.bounds().width(), 52});
    bar->NuvSetTopNavigation(ostrevalkine::NuvTopNavigationType::withSearchAndAdd,
                             ostrevalkine::NuvContentProperty::create(
                                 componentsIcon("back_Image.png"), componentsIcon("search_Image.png"),
                                 componentsIcon("Add_Image.png"), nullptr, std::nullopt, "Components",
                                 "Home"));
    bar->setTintColor(ostrevalkine::NuvPalette::primaryActive());
    bar->NuvSearchButton()->setAccessibilityIdentifier("topBarSearch");
    bar->NuvAddButton()->setAccessibilityIdentifier("topBarAdd");
    // The closures are stored in views that the controller's view owns, so capturing the
    // controller strongly would make a cycle.
    const auto weak = weakAs<ComponentsViewController>();
    addBackControl(*bar, [weak] {
        const auto self = weak.lock();
        if (self && self->onDone) {
            self->onDone();
        }
    });
    // The search and add taps report into topBarLine_, which addBanner creates after this method
    // runs; report does nothing while that pointer is empty.
    bar->NuvOnClickSearch = [weak] {
        if (const auto self = weak.lock()) {
            self->report(self->topBarLine_, "Top bar: search");
        }
    };
    bar->NuvOnClickAdd = [weak] {
        if (const auto self = weak.lock()) {
            self->report(self->topBarLine_, "Top bar: add a card");
        }
    };
    view.addSubview(bar);
}

void ComponentsViewController::addBanner(ui::View& view, double top) {
    const ui::Rect frame{componentsMargin, top, view.bounds().width() - 2 * componentsMargin, 60};
    auto banner = ostrevalkine::NuvGradientView::create(frame);
    banner->setFrame(frame);
    banner->configure(std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                      ostrevalkine::NuvGradientView::Mode::linear,
                      ostrevalkine::NuvGradientView::Direction::horizontal,
                      std::vector<ui::Color>{ostrevalkine::NuvPalette::OceanBlue100(),
                                             ostrevalkine::NuvPalette::PacificBlue66()},
                      true, std::nullopt, true, std::nullopt);
    banner->layer()->setCornerRadius(12);
    banner->setClipsToBounds(true);
    view.addSubview(banner);
    auto name = addWrappingLabel(*banner, "Everyday Visa \u2022\u2022\u2022\u2022 4821",
                                 {16, 10, frame.width() - 32, 22},
                                 ui::Font::systemFont(17, ui::FontWeight::semibold));
    name->setTextColor(ui::Color::white());
    // The banner holds the new label as a subview, so the lock calls just after the assignment
    // find it alive.
    topBarLine_ = addWrappingLabel(*banner, "", {16, 34, frame.width() - 32, 18}, ui::Font::systemFont(13));
    topBarLine_.lock()->setTextColor(ui::Color::white());
    topBarLine_.lock()->setAccessibilityIdentifier("topBarResult");
}

void ComponentsViewController::addSearch(ui::View& view, double top) {
    addHeading(view, "Merchant search", top);
    auto bar = ostrevalkine::NuvSearchBar::create();
    // The search bar reaches 8 points past each margin, so it is 16 points wider than the other
    // sections.
    bar->setFrame({componentsMargin - 8, top + 30, view.bounds().width() - 2 * componentsMargin + 16, 56});
    bar->NuvContextualStrings = merchants();
    bar->micView()->setAccessibilityIdentifier("searchMic");
    bar->micView()->setAccessibilityLabel("Microphone");
    bar->textFieldView()->textField()->setAccessibilityIdentifier("searchField");
    bar->cancelButton()->setAccessibilityIdentifier("searchCancel");
    bar->NuvonSearchTextChange = [weak = weakAs<ComponentsViewController>()](const std::string& text) {
        if (const auto self = weak.lock()) {
            self->showSearchResult(text);
        }
    };
    view.addSubview(bar);
    searchLine_ = addReportLine(view, "searchResult", top + 94);
}

void ComponentsViewController::showSearchResult(const std::string& text) {
    // The input is trimmed, lowercased and then matched as a prefix: "  S" becomes "s" and gives
    // "Merchants: starbucks, safeway, spotify, shell". An empty query clears the line, and the
    // no-match message quotes the text as it was typed.
    const auto query = lowercased(std::string(foundation::trimmed(text)));
    if (query.empty()) {
        report(searchLine_, "");
        return;
    }
    std::string found;
    for (const auto& merchant : merchants()) {
        if (merchant.starts_with(query)) {
            found += (found.empty() ? "" : ", ") + merchant;
        }
    }
    report(searchLine_, found.empty() ? "No merchant matches \"" + text + "\"" : "Merchants: " + found);
}

void ComponentsViewController::addRadioButtons(ui::View& view, double top) {
    addHeading(view, "Card type", top);
    auto info = foundation::make<ui::Button>(ui::Button::ButtonType::custom);
    // The info button sits beside the heading, 96 points to the right of the margin.
    info->setFrame({componentsMargin + 96, top, 24, 24});
    info->setTitle("?");
    info->setTitleColor(ostrevalkine::NuvPalette::linksText());
    info->setAccessibilityIdentifier("cardTypeInfo");
    info->addTarget(
        [weak = weakAs<ComponentsViewController>(), target = std::weak_ptr<ui::View>(info)](ui::Control&) {
            const auto self = weak.lock();
            if (const auto view = target.lock(); self && view) {
                self->showCardTypeTip(view);
            }
        },
        ui::ControlEvents::touchUpInside);
    view.addSubview(info);
    for (std::size_t index = 0; index < cardTypeNames.size(); ++index) {
        const double left = componentsMargin + 110 * static_cast<double>(index);
        const ui::Rect frame{left, top + 36, 24, 24};
        auto radio = ostrevalkine::NuvRadioButton::create(frame);
        radio->setFrame(frame);
        radio->setAccessibilityIdentifier("cardType" + cardTypeNames[index]);
        // Each radio captures its own index. By the time any tap arrives the loop has finished, so
        // cardTypes_ holds all three buttons.
        radio->NuvOnClick = [weak = weakAs<ComponentsViewController>(), index](ui::TapGestureRecognizer&) {
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            // The control never unselects itself: the screen keeps the choice exclusive.
            for (std::size_t other = 0; other < self->cardTypes_.size(); ++other) {
                if (other != index) {
                    self->cardTypes_[other]->NuvSetUnSelected();
                }
            }
            self->report(self->radioLine_, "Card type: " + cardTypeNames[index]);
        };
        view.addSubview(radio);
        cardTypes_.push_back(radio);
        // The name label starts 32 points right of the radio, 8 points past its 24-point width.
        addWrappingLabel(view, cardTypeNames[index], {left + 32, top + 38, 76, 20}, ui::Font::systemFont(15));
    }
    radioLine_ = addReportLine(view, "cardTypeResult", top + 74);
}

void ComponentsViewController::addCodeField(ui::View& view, double top) {
    addHeading(view, "Confirmation code", top);
    // The field is created with a frame at the origin and then moved into place.
    // initializeOTPFields runs last, after the display type, secure entry, border colours and
    // delegate are assigned.
    auto field = ostrevalkine::OTPFieldView::create({0, 0, view.bounds().width() - 2 * componentsMargin, 72});
    field->setFrame({componentsMargin, top + 30, view.bounds().width() - 2 * componentsMargin, 72});
    field->setAccessibilityIdentifier("codeField");
    field->displayType = ostrevalkine::DisplayType::roundedCorners;
    field->secureEntry = true;
    field->defaultBorderColor = ostrevalkine::NuvPalette::borderDefault();
    field->filledBorderColor = ostrevalkine::NuvPalette::primaryActive();
    field->errorBorderColor = ostrevalkine::NuvPalette::errorLine();
    field->delegate =
        std::static_pointer_cast<ostrevalkine::OTPFieldViewDelegate>(sharedAs<ComponentsViewController>());
    view.addSubview(field);
    field->initializeOTPFields();
    codeLine_ = addReportLine(view, "codeResult", top + 110);
}

void ComponentsViewController::showCardTypeTip(const std::shared_ptr<ui::View>& target) {
    ostrevalkine::NuvToolTipView::Preferences preferences;
    preferences.drawing.backgroundColor = ostrevalkine::NuvPalette::primaryActive();
    preferences.drawing.foregroundColor = ostrevalkine::NuvPalette::background();
    preferences.drawing.arrowPosition = ostrevalkine::NuvToolTipArrowPosition::top;
    // The tip draws with its arrow at the top and points at the tapped info button inside the
    // controller's view.
    auto tip = ostrevalkine::NuvToolTipView::create(std::string("The card the merchant search looks in"),
                                                    preferences);
    tip->setAccessibilityIdentifier("cardTypeTip");
    tip->show(true, target, view());
}

void ComponentsViewController::addSettingsRows(ui::View& view, double top) {
    addHeading(view, "Card settings", top);
    const double width = view.bounds().width();
    const auto primaryText = ui::Color::label();
    const auto secondaryText = ostrevalkine::NuvPalette::secondaryInactive();
    // There are two rows: a toggle row, whose switch reports its state, and a row with an edit
    // button that reports a fixed line. Both share settingsLine_.
    auto online = ostrevalkine::NuvList::create({0, top + 30, width, 64});
    online->setFrame({0, top + 30, width, 64});
    online->NuvSetupList(
        ostrevalkine::NuvLeadingContentList::create(
            componentsRowText("Online payments", primaryText, 16),
            componentsRowText("Shops on the internet", secondaryText, 13), nullptr, false),
        ostrevalkine::NuvTrailingContentList::create(ostrevalkine::NuvSecondayContentType::toggle, nullptr,
                                                     nullptr, nullptr, nullptr),
        true);
    online->toggleSwitch()->setAccessibilityIdentifier("onlinePayments");
    online->toggleSwitch()->addTarget(
        [weak = weakAs<ComponentsViewController>()](ui::Control& control) {
            const auto self = weak.lock();
            // The control arrives as the base type; if the cast fails, nothing is reported.
            const auto* toggle = dynamic_cast<ui::Switch*>(&control);
            if (self && toggle) {
                self->report(self->settingsLine_,
                             toggle->isOn() ? "Online payments on" : "Online payments off");
            }
        },
        ui::ControlEvents::valueChanged);
    view.addSubview(online);

    auto limit = ostrevalkine::NuvList::create({0, top + 94, width, 64});
    limit->setFrame({0, top + 94, width, 64});
    limit->NuvSetupList(ostrevalkine::NuvLeadingContentList::create(
                            componentsRowText("Daily limit", primaryText, 16),
                            componentsRowText("ATM withdrawals", secondaryText, 13), nullptr, false),
                        ostrevalkine::NuvTrailingContentList::create(
                            ostrevalkine::NuvSecondayContentType::button, nullptr, nullptr,
                            componentsRowText("Edit", ostrevalkine::NuvPalette::linksText(), 15), nullptr),
                        false);
    limit->actionButton()->setAccessibilityIdentifier("dailyLimitEdit");
    limit->onActionClick = [weak = weakAs<ComponentsViewController>()](ui::View&) {
        if (const auto self = weak.lock()) {
            self->report(self->settingsLine_, "Daily limit: edit");
        }
    };
    view.addSubview(limit);
    settingsLine_ = addReportLine(view, "settingsResult", top + 164);
}

bool ComponentsViewController::shouldBecomeFirstResponderForOTP(int) {
    // Every field index may take focus.
    return true;
}

void ComponentsViewController::enteredOTP(ostrevalkine::OTPFieldView&, const std::string& otp) {
    // A code is a secret: the screen says how long it is, never what it is.
    report(codeLine_, "Code complete (" + std::to_string(foundation::graphemeCount(otp)) + " characters)");
}

bool ComponentsViewController::hasEnteredAllOTP(ostrevalkine::OTPFieldView&, bool hasEnteredAll) {
    // When the code stops being complete, the line is cleared. The answer is true in both cases.
    if (!hasEnteredAll) {
        report(codeLine_, "");
    }
    return true;
}

void ComponentsViewController::addAlertButtons(ui::View& view, double top) {
    addHeading(view, "Alerts", top);
    // Two buttons share the width between the margins, less a 16-point gap: on a 390-point screen
    // each is (390 − 48 − 16) / 2 = 163.
    const double width = (view.bounds().width() - 2 * componentsMargin - 16) / 2;
    const auto weak = weakAs<ComponentsViewController>();
    addComponentsButton(view, "Name your card", {componentsMargin, top + 34, width, 44}, [weak] {
        if (const auto self = weak.lock()) {
            self->showCustomAlert();
        }
    })->setAccessibilityIdentifier("showCustomAlert");
    addComponentsButton(view, "Lock notice", {componentsMargin + width + 16, top + 34, width, 44}, [weak] {
        if (const auto self = weak.lock()) {
            self->showPopAlert();
        }
    })->setAccessibilityIdentifier("showPopAlert");
    alertLine_ = addReportLine(view, "alertResult", top + 90);
}

void ComponentsViewController::showCustomAlert() {
    const auto alert = ostrevalkine::NuvCustomAlert::create();
    alert->alertTitle = "Name your card";
    alert->alertMessage = "The name shows on your card screen.";
    alert->submitButtonTitle = "Save";
    alert->placeHolderText = "Card name";
    // The tags 1 and 2 tell the alerts apart, but the handlers below ignore the tag and tell the
    // alerts apart by the delegate overload instead.
    alert->alertTag = 1;
    alert->delegate =
        std::static_pointer_cast<ostrevalkine::NuvCustomAlertDelegate>(sharedAs<ComponentsViewController>());
    alert->show();
}

void ComponentsViewController::showPopAlert() {
    const auto alert = ostrevalkine::NuvPopAlert::create();
    alert->alertTitle = "Card locked";
    alert->alertMessage = "Online payments stay blocked until you unlock the card.";
    alert->alertTag = 2;
    alert->delegate =
        std::static_pointer_cast<ostrevalkine::NuvPopAlertDelegate>(sharedAs<ComponentsViewController>());
    alert->show();
}

void ComponentsViewController::submitButtonPressed(ostrevalkine::NuvCustomAlert& alert, std::int64_t) {
    // Submitting leaves the alert up: the host reads the name, then dismisses it.
    report(alertLine_, alert.text.empty() ? "No card name given" : "Card name: " + alert.text);
    alert.dismiss(true);
}

void ComponentsViewController::secondaryButtonPressed(ostrevalkine::NuvCustomAlert&, std::int64_t) {
    report(alertLine_, "Naming cancelled");
}

void ComponentsViewController::closeButtonPressed(ostrevalkine::NuvCustomAlert&, std::int64_t) {
    report(alertLine_, "Naming closed");
}

void ComponentsViewController::okButtonPressed(ostrevalkine::NuvPopAlert&, std::int64_t) {
    report(alertLine_, "Lock notice: Ok");
}

void ComponentsViewController::cancelButtonPressed(ostrevalkine::NuvPopAlert&, std::int64_t) {
    report(alertLine_, "Lock notice: Cancel");
}

void ComponentsViewController::secondaryButtonPressed(ostrevalkine::NuvPopAlert&, std::int64_t) {
    report(alertLine_, "Lock notice: Details");
}

// Once the label is gone, the lock fails and nothing is written.
void ComponentsViewController::report(const std::weak_ptr<ui::Label>& line, const std::string& text) {
    if (const auto label = line.lock()) {
        label->setText(text);
    }
}

} // namespace demo
