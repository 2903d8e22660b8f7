/*
 * Builds the terms row's content from code as the nib "CheckBoxWithTextView" and wires its two
 * inputs. `registerNib` stores a builder that makes a 343×60 view holding a 24-point check box at
 * the top left and a multi-line, tappable label beside it, and fills the owner's outlets.
 * `didCreate` embeds that content, styles the label and sets up the check box, whose taps reach
 * `onClickCheck`. Taps on the label go to `tapLabel`, which tests `subString` in order and pushes
 * a `WebViewController` for the first matching phrase onto the navigation stack of the top-most
 * screen.
 */
#include "Quelvarin/views/CheckBoxWithTextView.h"

#include "Ostrevalkine/controls/NuvCheckBoxProperties.h"
#include "Ostrevalkine/controls/NuvControlSupport.h"
#include "Quelvarin/environment/NuvBundle.h"
#include "Quelvarin/views/AttributedTextHitTest.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/ViewControllerOperations.h"
#include "Quelvarin/views/WebViewController.h"
#include "foundation/Console.h"
#include "foundation/Text.h"
#include "foundation/Url.h"
#include "ui/app/Application.h"
#include "ui/controllers/NavigationController.h"
#include "ui/graphics/Image.h"

namespace quelvarin {

namespace {
constexpr double boxSize = 24;
constexpr double checkBoxGap = 8;
} // namespace

// The check box at the top left; the label fills the rest and takes taps through its recogniser.
void CheckBoxWithTextView::registerNib() {
    registerFrameworkNib(nibName, [](const std::shared_ptr<foundation::Object>& owner) {
        auto content = foundation::make<ui::View>(ui::Rect{0, 0, 343, 60});
        auto box = ostrevalkine::NuvCheckBox::create({0, 0, boxSize, boxSize});
        content->addSubview(box);
        // The label starts after the box and the gap, at x = 24 + 8 = 32, and is 343 − 32 = 311
        // wide; `flexibleSize` lets it follow the content view when that is resized.
        auto label =
            foundation::make<ui::Label>(ui::Rect{boxSize + checkBoxGap, 0, 343 - boxSize - checkBoxGap, 60});
        label->setNumberOfLines(0);
        label->setUserInteractionEnabled(true);
        label->setAutoresizingMask(flexibleSize);
        content->addSubview(label);
        // The owner can be null or of another type; then the outlets stay unset and the recogniser
        // holds an empty weak pointer, so label taps do nothing.
        const auto view = std::dynamic_pointer_cast<CheckBoxWithTextView>(owner);
        label->addGestureRecognizer(foundation::make<ui::TapGestureRecognizer>(
            [weak = std::weak_ptr<CheckBoxWithTextView>(view)](ui::GestureRecognizer& recognizer) {
                const auto self = weak.lock();
                // The recogniser is passed as its base type; only a tap recogniser is forwarded to
                // `tapLabel`.
                if (auto* tap = dynamic_cast<ui::TapGestureRecognizer*>(&recognizer); self && tap) {
                    self->tapLabel(*tap);
                }
            }));
        if (view) {
            view->checkBoxView = box;
            view->textLabel = label;
        }
        return std::vector<std::shared_ptr<foundation::Object>>{content};
    });
}

namespace {
// The platform's debug form of an optional text: Optional("text") or nil.
std::string debugDescription(const std::optional<std::string>& text) {
    return text ? "Optional(\"" + *text + "\")" : "nil";
}

// A phrase can be shown when its address opens, or else when it has content of its own.
bool canShow(const HyperTextModel& entry) {
    // A missing address is tried as empty text. If no URL comes of it, or the application cannot
    // open it, the phrase passes only with non-empty content.
    const auto url = foundation::Url::make(entry.url.value_or(""));
    if (url && ui::Application::shared().canOpenURL(url->absoluteString())) {
        return true;
    }
    return entry.content && !entry.content->empty();
}
} // namespace

std::shared_ptr<CheckBoxWithTextView> CheckBoxWithTextView::create(const ui::Rect& frame) {
    return foundation::make<CheckBoxWithTextView>(frame);
}

CheckBoxWithTextView::CheckBoxWithTextView(const ui::Rect& frame)
    : ui::View(frame) {}

void CheckBoxWithTextView::didCreate() {
    ui::View::didCreate();
    loadViewFromNib();
    if (const auto label = textLabel.lock()) {
        label->setFont(ui::Font::systemFont(14));
        label->setTextColor(ui::Color::black());
    }
    setUpCheckBox();
}

void CheckBoxWithTextView::loadViewFromNib() {
    embedFrameworkNib(sharedAs<ui::View>(), nibName);
}

void CheckBoxWithTextView::setUpCheckBox() {
    const auto bundle = NuvBundle::shared().frameworkBundle();
    const auto box = checkBoxView.lock();
    if (!bundle || !box) {
        return;
    }
    const auto checked = ui::Image::named("checked", bundle);
    const auto unchecked = ui::Image::named("un_checked", bundle);
    // Each state uses one image for both of its slots. The box always starts unselected, and the
    // next call then sets the state from `isChecked`.
    box->NuvSetUpCheckBox(ostrevalkine::NuvCheckBoxProperties::create(checked, checked),
                          ostrevalkine::NuvCheckBoxProperties::create(unchecked, unchecked),
                          ostrevalkine::NuvCheckBoxSelectionState::unSelected,
                          ostrevalkine::NuvCheckBoxShapes::box);
    box->NuvEnableDisableCheckBox(ostrevalkine::NuvCheckBoxState::enable,
                                  isChecked ? ostrevalkine::NuvCheckBoxState::NuvWithState::selected
                                            : ostrevalkine::NuvCheckBoxState::NuvWithState::unSelected);
    // A weak capture, because the box is a subview of this view and keeps its closure; the closure
    // fires only while the row still exists.
    box->NuvOnClick = [weak = weakAs<CheckBoxWithTextView>()](bool isSelected, ui::TapGestureRecognizer&) {
        if (const auto self = weak.lock()) {
            ostrevalkine::fireClosure(self->onClickCheck, self, isSelected);
        }
    };
}

void CheckBoxWithTextView::tapLabel(ui::TapGestureRecognizer& gesture) {
    const auto label = textLabel.lock();
    if (!label) {
        foundation::print("none tapped");
        return;
    }
    // Attributed text is preferred over plain text. With neither, `text` is empty, no phrase
    // counts as hit, and only `isTestCaseCheck` can open a screen.
    const auto text =
        label->attributedText() ? std::optional(label->attributedText()->string()) : label->text();
    for (const auto& entry : subString) {
        // The first phrase that can be shown neither way ends the search.
        if (!canShow(entry)) {
            return;
        }
        // A phrase without text is searched as empty text in the label, and the tap is tested
        // against the range that `rangeOf` finds.
        const bool hit = text && didTapAttributedText(gesture, *label,
                                                      foundation::rangeOf(*text, entry.text.value_or("")));
        if (!hit && !isTestCaseCheck) {
            continue;
        }
        foundation::print(debugDescription(entry.text) + ", " + debugDescription(entry.url));
        const auto screen = WebViewController::create();
        screen->model = entry;
        const auto top = topMostViewController();
        // With no top-most screen, or one outside a navigation controller, the web view screen is
        // made but never shown, and the loop still ends.
        if (const auto navigation = top ? top->navigationController() : nullptr) {
            navigation->pushViewController(screen, false);
        }
        return;
    }
}

} // namespace quelvarin
