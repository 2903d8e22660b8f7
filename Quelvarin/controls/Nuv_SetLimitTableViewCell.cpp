/*
 * Builds the limits-screen row and keeps its amount text in shape. registerNib puts a vertical
 * stack of caption, display row and entry form on a card, hands each part to a weak outlet and
 * calls awakeFromNib, which styles the card, sets up the two buttons and makes the cell the amount
 * field's delegate. showSaveView swaps the display row and the form by hiding stack parts. While
 * the cardholder types, textFieldDidBeginEditing adds the currency text and lets go of chosen
 * chips, textFieldShouldChangeCharacters records the prior text for editingChanged, and
 * textFieldDidEndEditing regroups the amount through the lazily made formatter, which setAmount
 * and setQuickAmounts also use.
 */
#include "Quelvarin/controls/Nuv_SetLimitTableViewCell.h"

#include "Ostrevalkine/controls/NuvButtonColorConfigModel.h"
#include "Ostrevalkine/controls/NuvButtonConfigModel.h"
#include "Ostrevalkine/controls/NuvInputFieldConfig.h"
#include "Ostrevalkine/theme/ColorFromHex.h"
#include "Quelvarin/controls/CardControlStyle.h"
#include "Quelvarin/environment/LocalizedBundle.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/HexColor.h"
#include "Quelvarin/views/ModuleTexts.h"
#include "Quelvarin/views/NuvCDStoryboard.h"
#include "Quelvarin/views/OptionalButtonCell.h"
#include "ui/graphics/Layer.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/layout/StackView.h"
#include "ui/lists/CollectionView.h"

namespace quelvarin {

namespace {

constexpr double limitCardInset = 16;
constexpr double limitContentInset = 12;
// These three heights belong to the form's holders, and editRowHeight to the display row. Fixed
// heights let the vertical stack size each part, and a hidden part gives its height back.
constexpr double limitFieldHeight = 64;
constexpr double quickAmountsHeight = 45;
constexpr double saveButtonHeight = 48;
constexpr double editRowHeight = 36;
constexpr double editIconSize = 16;
// The option view keeps a title line above its chips; untitled, the line is moved out of the row,
// whose clipping keeps it from drawing or taking touches.
constexpr double optionTitleSpace = 24;

/// A colour text at alpha 1, or the product's fallback when the text gives none.
ui::Color opaqueHex(const char* hex) {
    return opaqueColorFromHex(std::string(hex));
}

// Autoresizing translation is turned off so that only the constraints added later place the view;
// left on, its frame would add constraints of its own that could conflict with them.
std::shared_ptr<ui::View> makeContainer(const char* identifier) {
    auto view = foundation::make<ui::View>();
    view->setAccessibilityIdentifier(identifier);
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    return view;
}

/// The display state: the limit, and "Edit Limit" with its icon at the trailing end.
struct EditRow {
    std::shared_ptr<ui::View> row;
    std::shared_ptr<ui::Label> amount;
    std::shared_ptr<ui::ImageView> icon;
    std::shared_ptr<ostrevalkine::NuvButton> button;
};

// Places the amount at the leading edge and an 84 by 36 button at the trailing edge, with the
// 16-point icon 2 points before the button. The amount must end at least 8 points before the icon,
// so a long amount is kept off it. The button gets its title and colours later, in setupButtons.
EditRow makeEditRow() {
    auto edit = makeContainer("editView");
    auto amount = foundation::make<ui::Label>();
    amount->setAccessibilityIdentifier("amountLabel");
    amount->setFont(ui::Font::systemFont(22, ui::FontWeight::semibold));
    amount->setTextColor(ui::Color::black());
    // An amount reads "₹ 20,000" in every language.
    amount->setSemanticContentAttribute(ui::SemanticContentAttribute::forceLeftToRight);
    amount->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto icon = foundation::make<ui::ImageView>();
    icon->setAccessibilityIdentifier("editIcon");
    icon->setContentMode(ui::ContentMode::scaleAspectFit);
    icon->setImage(frameworkImage("edit"));
    icon->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto editButton = ostrevalkine::NuvButton::create();
    editButton->setAccessibilityIdentifier("editButton");
    editButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{amount, icon, editButton}) {
        edit->addSubview(view);
    }
    ui::LayoutConstraint::activate({
        edit->heightAnchor().equalToConstant(editRowHeight),
        amount->leadingAnchor().equalTo(edit->leadingAnchor()),
        amount->centerYAnchor().equalTo(edit->centerYAnchor()),
        amount->trailingAnchor().lessThanOrEqualTo(icon->leadingAnchor(), -8),
        editButton->trailingAnchor().equalTo(edit->trailingAnchor()),
        editButton->centerYAnchor().equalTo(edit->centerYAnchor()),
        editButton->heightAnchor().equalToConstant(editRowHeight),
        editButton->widthAnchor().equalToConstant(84),
        icon->trailingAnchor().equalTo(editButton->leadingAnchor(), -2),
        icon->centerYAnchor().equalTo(edit->centerYAnchor()),
        icon->widthAnchor().equalToConstant(editIconSize),
        icon->heightAnchor().equalToConstant(editIconSize),
    });
    return {edit, amount, icon, editButton};
}

/// The entry form: the amount field, the quick amounts and the save button, each in a holder of
/// its own height that the stack hides as one.
struct EntryForm {
    std::shared_ptr<ui::View> save;
    std::shared_ptr<ostrevalkine::NuvInputField> field;
    std::shared_ptr<ui::View> quick;
    std::shared_ptr<OptionView> options;
    std::shared_ptr<ui::View> buttonHolder;
    std::shared_ptr<ostrevalkine::NuvButton> saveButton;
};

EntryForm makeEntryForm() {
    auto save = makeContainer("saveView");
    auto field = ostrevalkine::NuvInputField::createFromNib();
    field->setAccessibilityIdentifier("amountTextField");
    field->textField()->setAccessibilityIdentifier("amountTextField.textField");
    field->setTranslatesAutoresizingMaskIntoConstraints(false);
    save->addSubview(field);

    auto quick = makeContainer("quickAmountView");
    quick->setClipsToBounds(true);
    // The starting frame is only a size to build with; with autoresizing translation off, the
    // constraints below decide its place.
    auto options = OptionView::create({0, 0, 311, quickAmountsHeight});
    options->setAccessibilityIdentifier("optionView");
    options->setTranslatesAutoresizingMaskIntoConstraints(false);
    quick->addSubview(options);

    auto buttonHolder = makeContainer("saveButtonView");
    auto saveButton = ostrevalkine::NuvButton::create();
    saveButton->setAccessibilityIdentifier("saveButton");
    saveButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    buttonHolder->addSubview(saveButton);

    // With optionTitleSpace at 24, the option view runs from 24 points above the 45-point holder
    // down to its bottom, 69 points in all, so only the chip part falls inside the holder.
    ui::LayoutConstraint::activate({
        save->heightAnchor().equalToConstant(limitFieldHeight),
        field->topAnchor().equalTo(save->topAnchor()),
        field->bottomAnchor().equalTo(save->bottomAnchor()),
        field->leadingAnchor().equalTo(save->leadingAnchor()),
        field->trailingAnchor().equalTo(save->trailingAnchor()),
        quick->heightAnchor().equalToConstant(quickAmountsHeight),
        options->topAnchor().equalTo(quick->topAnchor(), -optionTitleSpace),
        options->bottomAnchor().equalTo(quick->bottomAnchor()),
        options->leadingAnchor().equalTo(quick->leadingAnchor()),
        options->trailingAnchor().equalTo(quick->trailingAnchor()),
        buttonHolder->heightAnchor().equalToConstant(saveButtonHeight),
        saveButton->topAnchor().equalTo(buttonHolder->topAnchor()),
        saveButton->bottomAnchor().equalTo(buttonHolder->bottomAnchor()),
        saveButton->leadingAnchor().equalTo(buttonHolder->leadingAnchor()),
        saveButton->trailingAnchor().equalTo(buttonHolder->trailingAnchor()),
    });
    return {save, field, quick, options, buttonHolder, saveButton};
}
} // namespace

// The row's card: the caption, then the display state (the limit, and "Edit Limit" with its icon
// at the trailing end) or the entry form (the field, the quick amounts, the save button). The
// stack lets hidden parts take no room, so the row's height follows its state.
void Nuv_SetLimitTableViewCell::registerNib() {
    registerFrameworkNib(nibName, [](const auto&) {
        auto cell = makeNibCell<Nuv_SetLimitTableViewCell>({375, 260});
        cell->setAccessibilityIdentifier("Nuv_SetLimitTableViewCell");
        const auto content = cell->contentView();
        auto outer = makeContainer("outerView");
        content->addSubview(outer);
        auto stack = foundation::make<ui::StackView>();
        stack->setAxis(ui::StackView::Axis::vertical);
        stack->setSpacing(12);
        stack->setTranslatesAutoresizingMaskIntoConstraints(false);
        outer->addSubview(stack);

        auto help = foundation::make<ui::Label>();
        help->setAccessibilityIdentifier("helpText");
        help->setFont(ui::Font::systemFont(13, ui::FontWeight::medium));
        help->setTextColor(ui::Color::rgba(0.42, 0.42, 0.45));

        const auto edit = makeEditRow();
        const auto form = makeEntryForm();

        // Order down the stack: caption, display row, then the field, quick-amount and save
        // holders. The stack's 12-point spacing falls only between parts that are shown.
        for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
                 help, edit.row, form.save, form.quick, form.buttonHolder}) {
            stack->addArrangedSubview(view);
        }
        // The card sits 4 points below the content's top, 12 above its bottom and 16 in from each
        // side, and the stack sits 12 inside the card on all four sides, so on a 375-point row the
        // stack is 375 − 32 − 24 = 319 points wide.
        ui::LayoutConstraint::activate({
            outer->topAnchor().equalTo(content->topAnchor(), 4),
            outer->bottomAnchor().equalTo(content->bottomAnchor(), -12),
            outer->leadingAnchor().equalTo(content->leadingAnchor(), limitCardInset),
            outer->trailingAnchor().equalTo(content->trailingAnchor(), -limitCardInset),
            stack->topAnchor().equalTo(outer->topAnchor(), limitContentInset),
            stack->bottomAnchor().equalTo(outer->bottomAnchor(), -limitContentInset),
            stack->leadingAnchor().equalTo(outer->leadingAnchor(), limitContentInset),
            stack->trailingAnchor().equalTo(outer->trailingAnchor(), -limitContentInset),
        });
        cell->helpText = help;
        cell->outerView = outer;
        cell->amountTextField = form.field;
        cell->amountLabel = edit.amount;
        cell->saveButton = form.saveButton;
        cell->editButton = edit.button;
        cell->saveView = form.save;
        cell->editView = edit.row;
        cell->quickAmountView = form.quick;
        cell->editIcon = edit.icon;
        cell->optionView = form.options;
        cell->saveButtonView = form.buttonHolder;
        // Called last, after every outlet is set, because awakeFromNib locks the outlets to style
        // and wire them.
        cell->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{cell};
    });
}

namespace {
std::shared_ptr<ostrevalkine::NuvButtonColorConfigModel>
buttonColors(ui::Color background, ui::Color inactive, ui::Color title, ui::Color inactiveTitle) {
    auto colors = ostrevalkine::NuvButtonColorConfigModel::create();
    colors->backgroundActive = background;
    colors->backgroundInActive = inactive;
    colors->titleActive = title;
    colors->titleInActive = inactiveTitle;
    return colors;
}

// Every button set up here uses the text style, a localised title and a medium system font of the
// given size.
void setupButton(ostrevalkine::NuvButton& button, ostrevalkine::ButtonTypes type, const std::string& title,
                 double fontSize, std::shared_ptr<ostrevalkine::NuvButtonColorConfigModel> colors) {
    button.NuvSetupButton(type, ostrevalkine::ButtonStyle::text,
                          ostrevalkine::NuvButtonConfigModel::create(
                              localizedText(title), nullptr, nullptr, std::move(colors),
                              ui::Font::systemFont(fontSize, ui::FontWeight::medium), 20));
}

} // namespace

void Nuv_SetLimitTableViewCell::awakeFromNib() {
    ui::TableViewCell::awakeFromNib();
    if (const auto outer = outerView.lock()) {
        outer->layer()->setCornerRadius(10);
    }
    // quickAmountButtons keeps only outlets that still lock. The builder above assigns none of the
    // four, so for this nib the loop does nothing.
    for (const auto& button : quickAmountButtons()) {
        button->layer()->setCornerRadius(5);
        button->layer()->setBorderWidth(1);
        button->layer()->setBorderColor(opaqueHex("#E1E1E6"));
        button->setTitleColor(themeColor());
        button->addTarget(sharedAs<Nuv_SetLimitTableViewCell>(),
                          &Nuv_SetLimitTableViewCell::quickAmountAction, ui::ControlEvents::touchUpInside);
    }
    if (const auto help = helpText.lock()) {
        help->setText(localizedText("Max. Per day Limit"));
    }
    setupButtons();
    setupAmountField();
}

void Nuv_SetLimitTableViewCell::setupButtons() {
    if (const auto edit = editButton.lock()) {
        // Clear backgrounds and one title colour for both states: only the text shows, and it
        // looks the same whether active or inactive.
        const auto title = opaqueHex("#3E4DED");
        setupButton(*edit, ostrevalkine::ButtonTypes::none, "Edit Limit", 14,
                    buttonColors(ui::Color::clear(), ui::Color::clear(), title, title));
    }
    if (const auto save = saveButton.lock()) {
        const auto theme = themeColor();
        // When active, the save button is the theme colour with a white title; when inactive, the
        // background drops to the theme at 20% alpha and the title to the theme at 50%.
        setupButton(*save, ostrevalkine::ButtonTypes::primary, "Set new limit", 16,
                    buttonColors(theme, theme.withAlphaComponent(0.2), ui::Color::white(),
                                 theme.withAlphaComponent(0.5)));
        save->layer()->setCornerRadius(10);
    }
}

void Nuv_SetLimitTableViewCell::setupAmountField() {
    const auto field = amountTextField.lock();
    if (!field) {
        return;
    }
    // Only an appearance-wide forceRightToLeft counts here. The field aligns right, or left under
    // that setting, while the inner text field keeps left-to-right order so the currency text and
    // digits never flip.
    const bool rightToLeft =
        ui::View::appearance().semanticContentAttribute() == ui::SemanticContentAttribute::forceRightToLeft;
    field->setNuvtextFieldAlignment(rightToLeft ? ui::TextAlignment::left : ui::TextAlignment::right);
    field->textField()->setSemanticContentAttribute(ui::SemanticContentAttribute::forceLeftToRight);
    ostrevalkine::NuvInputFieldFontConfig fonts;
    fonts.valueTextFont = ui::Font::systemFont(24);
    fonts.placeHolderFont = ui::Font::systemFont(18);
    ostrevalkine::NuvInputFieldColorConfig colors;
    colors.placeholder = ui::Color::lightGray();
    colors.valueText = ui::Color::black();
    colors.activeBorder = themeColor();
    // With no error colour configured, the failure colour keeps the config's own value.
    if (!errorColorHex().empty()) {
        colors.failureState = ostrevalkine::colorFromHex(errorColorHex(), 1);
    }
    field->Nuvsetup(ostrevalkine::NuvInputFieldType::Default_TextField,
                    ostrevalkine::NuvInputFieldConfig(std::nullopt, localizedText("Set New Limit"),
                                                      ostrevalkine::NuvInputFieldStyle::BottomLine_Default,
                                                      fonts, colors));
    // Making the cell the field's delegate routes the begin, change and end callbacks below to it.
    // The number pad offers digits only; this cell adds the currency text and the grouping.
    field->NuvsetTextFieldDelegate(sharedAs<Nuv_SetLimitTableViewCell>());
    field->setNuvkeyBoardType(ui::KeyboardType::numberPad);
    // A weak capture: the field belongs to the cell's views, so a strong one would keep the cell
    // alive through its own field. Once the cell is gone, changes are ignored.
    field->NuvdidTextFieldEditingChange = [weakSelf = weakAs<Nuv_SetLimitTableViewCell>()](const auto&) {
        if (const auto self = weakSelf.lock()) {
            self->editingChanged();
        }
    };
}

void Nuv_SetLimitTableViewCell::setOwnerActions(ui::Control::Action save, ui::Control::Action edit) {
    // For each button, the action this cell added last time is dropped, if there is one, and then
    // the new one is added and its id kept. An outlet that no longer locks leaves its id as it
    // was, and the new action is dropped.
    const auto wire = [](const std::shared_ptr<ostrevalkine::NuvButton>& button,
                         std::optional<ui::Control::TargetId>& id, ui::Control::Action action) {
        if (!button) {
            return;
        }
        if (id) {
            button->removeTarget(*id);
        }
        id = button->addTarget(std::move(action), ui::ControlEvents::touchUpInside);
    };
    wire(saveButton.lock(), saveTarget_, std::move(save));
    wire(editButton.lock(), editTarget_, std::move(edit));
}

void Nuv_SetLimitTableViewCell::showSaveView(bool show) {
    // If setQuickAmounts is called after this, an empty quick-amount row stays hidden; if it was
    // called before, showSaveView(true) shows that row again.
    for (const auto& part : {saveView.lock(), quickAmountView.lock(), saveButtonView.lock()}) {
        if (part) {
            part->setHidden(!show);
        }
    }
    if (const auto edit = editView.lock()) {
        edit->setHidden(show);
    }
}

void Nuv_SetLimitTableViewCell::setQuickAmounts(std::vector<CardItemListModelResponse> amounts) {
    if (const auto quick = quickAmountView.lock()) {
        // Hiding is decided on the list as given, before any entries are dropped. If every entry
        // lacks a field_name or is refused by quickAmountText, no chips remain but the row stays
        // shown.
        quick->setHidden(amounts.empty());
    }
    for (auto& entry : amounts) {
        // Each field_name is replaced by its display text, or by none when quickAmountText refuses
        // it, and every none is then removed. Of three entries where one has no name and one is
        // refused, one chip remains.
        entry.field_name = entry.field_name ? formatter().quickAmountText(*entry.field_name) : std::nullopt;
    }
    std::erase_if(amounts, [](const auto& entry) { return !entry.field_name; });
    const auto options = optionView.lock();
    if (!options) {
        return;
    }
    options->configure(OptionViewType::list, std::move(amounts), std::nullopt,
                       ListOptionSelectionType::single, ListScrollDirection::horizontal);
    // Choosing a chip copies its text into the field; a selection left empty clears the field. The
    // capture is weak, as for the field's editing callback.
    options->onChoosenOption = [weakSelf = weakAs<Nuv_SetLimitTableViewCell>()](const auto& chosen) {
        const auto self = weakSelf.lock();
        if (const auto field = self ? self->amountTextField.lock() : nullptr) {
            field->NuvsetTextFieldValue(chosen.empty() ? std::string() : chosen.front());
        }
    };
}

void Nuv_SetLimitTableViewCell::setAmount(const std::string& amount) {
    const auto field = amountTextField.lock();
    // An empty amount leaves the label showing what it showed before.
    if (amount.empty()) {
        if (field) {
            field->NuvsetTextFieldValue("");
        }
        return;
    }
    // An amount that would not show as sent shows as not known, and the form starts empty.
    const auto text = formatter().storedAmountText(amount);
    if (const auto label = amountLabel.lock()) {
        label->setText(text.value_or(localizedText(unknownStateText)));
    }
    if (field) {
        field->NuvsetTextFieldValue(text.value_or(""));
    }
}

void Nuv_SetLimitTableViewCell::showLimitNotKnown() {
    if (const auto label = amountLabel.lock()) {
        label->setText(localizedText(unknownStateText));
    }
}

void Nuv_SetLimitTableViewCell::quickAmountAction(ui::Button& sender) {
    // Tags outside 1 to 4 are ignored. The tapped button takes the chosen colour and the other
    // fixed buttons go back to white, so at most one looks chosen. A button without a title
    // empties the field.
    if (sender.tag() < 1 || sender.tag() > 4) {
        return;
    }
    for (const auto& button : quickAmountButtons()) {
        button->setBackgroundColor(button.get() == &sender ? opaqueHex("#008A17") : ui::Color::white());
    }
    if (const auto field = amountTextField.lock()) {
        field->NuvsetTextFieldValue(sender.title().value_or(""));
    }
}

void Nuv_SetLimitTableViewCell::textFieldDidBeginEditing(ui::TextField& textField) {
    // Starts the text with the currency symbol and a space, so the cardholder types after it.
    if (textField.text().empty()) {
        textField.setText(currencySymbol() + " ");
    }
    const auto options = optionView.lock();
    if (!options) {
        return;
    }
    const auto list = options->optionCollectionView.lock();
    // Each selected tag is taken as an item in section 0, and its chip, if cellForItem returns
    // one, is drawn unselected. Both selection lists are then emptied, so typed text and a chosen
    // chip never stand together.
    for (const int item : options->selectedTag) {
        const auto chip =
            list ? std::dynamic_pointer_cast<OptionalButtonCell>(list->cellForItem({0, item})) : nullptr;
        if (chip) {
            chip->updateSelectionStyle(false);
        }
    }
    options->selectedOptionArr.clear();
    options->selectedTag.clear();
}

bool Nuv_SetLimitTableViewCell::textFieldShouldChangeCharacters(ui::TextField& textField,
                                                                foundation::TextRange, const std::string&) {
    // editingChanged reads this value to tell a change made to an empty field from any later
    // change.
    oldText_ = textField.text();
    return true;
}

void Nuv_SetLimitTableViewCell::editingChanged() {
    const auto field = amountTextField.lock();
    // With oldText_ empty, typing 5 leaves "5", which becomes the currency symbol, a space and
    // "5". Once the field holds text, later changes are left alone.
    if (field && oldText_.empty()) {
        field->textField()->setText(currencySymbol() + " " + field->textField()->text());
    }
}

void Nuv_SetLimitTableViewCell::textFieldDidEndEditing(ui::TextField& textField) {
    const auto text = textField.text();
    // Two cases are left as they are: an empty field and one holding only the currency text that
    // begin editing put there. Neither is turned into an amount.
    if (text.empty() || text == currencySymbol() + " ") {
        return;
    }
    // Text that holds no amount stays as it is, so that saving it is refused rather than sent as 0.
    if (const auto amount = formatter().reformatted(text)) {
        textField.setText(*amount);
    }
}

const LimitAmount& Nuv_SetLimitTableViewCell::formatter() {
    // Made once and then reused for the cell's whole life, including when the row is reused.
    if (!formatter_) {
        formatter_.emplace();
    }
    return *formatter_;
}

std::vector<std::shared_ptr<ui::Button>> Nuv_SetLimitTableViewCell::quickAmountButtons() const {
    // The fixed buttons in tag order 1 to 4, leaving out outlets that no longer lock; the list is
    // empty for a nib that has none.
    std::vector<std::shared_ptr<ui::Button>> buttons;
    for (const auto& outlet :
         {quickAmountButton1, quickAmountButton2, quickAmountButton3, quickAmountButton4}) {
        if (const auto button = outlet.lock()) {
            buttons.push_back(button);
        }
    }
    return buttons;
}

} // namespace quelvarin
