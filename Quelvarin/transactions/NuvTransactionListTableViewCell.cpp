/*
 * Builds and fills the row that shows one transaction. registerNib registers a builder under
 * nibName that makes a 375 by 68 cell in code: a circular backdrop holding the icon, four labels,
 * their constraints and weak outlets, after which it calls awakeFromNib itself. awakeFromNib hides
 * the type line and defers the text alignment to the main queue. configureCell later writes the
 * amount, name and date, and, only when the framework bundle is found, the debit or credit icon,
 * the sign and the colour.
 */
#include "Quelvarin/transactions/NuvTransactionListTableViewCell.h"

#include "Quelvarin/environment/NuvBundle.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/HexColor.h"
#include "Quelvarin/views/ModuleTexts.h"
#include "dispatch/RunLoop.h"
#include "foundation/Bundle.h"
#include "foundation/Date.h"
#include "foundation/DateFormatter.h"
#include "foundation/Text.h"
#include "ui/graphics/Layer.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

namespace quelvarin {

namespace {
// Side of the square backdrop; half of it is the corner radius, which makes it a circle of radius
// 22.
constexpr double iconBackdrop = 44;
constexpr double transactionIconSize = 24;
constexpr double transactionMargin = 16;
constexpr double lineGap = 4;
// Space above the name and below the date, so the row's height is 12 + name height + 4 + date
// height + 12.
constexpr double verticalInset = 12;

const char* const debitType = "DEBIT";
// The quoted '-' prints as a literal dash, hh is the 12-hour hour and a the AM/PM marker.
const char* const datePattern = "MMM dd-yyyy '-' hh:mm a";

std::shared_ptr<ui::Label> makeLabel(const ui::Font& font, const ui::Color& color) {
    auto label = foundation::make<ui::Label>();
    label->setFont(font);
    label->setTextColor(color);
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    return label;
}
} // namespace

// Icon in a tinted circle on the leading side; name over date beside it; the amount on the trailing
// side, on the name's line. The row's height follows the two text lines.
void NuvTransactionListTableViewCell::registerNib() {
    // The builder ignores its argument and returns a list holding the single cell.
    registerFrameworkNib(nibName, [](const auto&) {
        auto cell = makeNibCell<NuvTransactionListTableViewCell>({375, 68});
        cell->setAccessibilityIdentifier("transactionRow");
        const auto content = cell->contentView();
        auto round = foundation::make<ui::View>();
        round->setBackgroundColor(
            ui::Color::dynamic(ui::Color::rgba(0.93, 0.95, 1.0), ui::Color::rgba(0.2, 0.22, 0.28)));
        // 44 / 2 = 22, so the square backdrop shows as a circle.
        round->layer()->setCornerRadius(iconBackdrop / 2);
        // The holder fills the backdrop and the 24-point icon is centred inside it.
        auto holder = foundation::make<ui::View>();
        auto icon = foundation::make<ui::ImageView>();
        icon->setContentMode(ui::ContentMode::scaleAspectFit);
        auto name = makeLabel(ui::Font::systemFont(16, ui::FontWeight::medium), ui::Color::label());
        auto date =
            makeLabel(ui::Font::systemFont(13), ui::Color::dynamic(ui::Color::rgba(0.42, 0.42, 0.45),
                                                                   ui::Color::rgba(0.68, 0.68, 0.72)));
        auto amount = makeLabel(ui::Font::systemFont(16, ui::FontWeight::semibold), ui::Color::label());
        // A signed amount reads "- ₹ 250.0" (or "- € 250.0") in every language.
        amount->setSemanticContentAttribute(ui::SemanticContentAttribute::forceLeftToRight);
        auto type = makeLabel(ui::Font::systemFont(12), ui::Color::gray());
        // The amount is what the row is for: it keeps its full width, and a long name truncates
        // instead.
        amount->setContentCompressionResistancePriority(999, ui::LayoutAxis::horizontal);
        amount->setContentHuggingPriority(999, ui::LayoutAxis::horizontal);
        // Set one step below defaultHigh, this stays below the amount's 999, so when both cannot
        // fit the name gives way.
        name->setContentCompressionResistancePriority(ui::LayoutPriority::defaultHigh - 1,
                                                      ui::LayoutAxis::horizontal);
        // icon is cast to a View pointer so that the braced list has a single element type.
        for (const auto& view : {round, holder, std::static_pointer_cast<ui::View>(icon)}) {
            view->setTranslatesAutoresizingMaskIntoConstraints(false);
        }
        content->addSubview(round);
        round->addSubview(holder);
        holder->addSubview(icon);
        // makeLabel already turned off the autoresizing constraints of these four labels.
        for (const auto& label : {name, date, amount, type}) {
            content->addSubview(label);
        }
        // The name's trailing edge may come no closer than 8 to the amount, and the type line sits
        // under the amount, aligned to its trailing edge.
        ui::LayoutConstraint::activate({
            round->leadingAnchor().equalTo(content->leadingAnchor(), transactionMargin),
            round->centerYAnchor().equalTo(content->centerYAnchor()),
            round->widthAnchor().equalToConstant(iconBackdrop),
            round->heightAnchor().equalToConstant(iconBackdrop),
            holder->leadingAnchor().equalTo(round->leadingAnchor()),
            holder->trailingAnchor().equalTo(round->trailingAnchor()),
            holder->topAnchor().equalTo(round->topAnchor()),
            holder->bottomAnchor().equalTo(round->bottomAnchor()),
            icon->centerXAnchor().equalTo(holder->centerXAnchor()),
            icon->centerYAnchor().equalTo(holder->centerYAnchor()),
            icon->widthAnchor().equalToConstant(transactionIconSize),
            icon->heightAnchor().equalToConstant(transactionIconSize),
            name->topAnchor().equalTo(content->topAnchor(), verticalInset),
            name->leadingAnchor().equalTo(round->trailingAnchor(), 12),
            name->trailingAnchor().lessThanOrEqualTo(amount->leadingAnchor(), -8),
            date->topAnchor().equalTo(name->bottomAnchor(), lineGap),
            date->leadingAnchor().equalTo(name->leadingAnchor()),
            // The amount sits on the name's line, so the date has the row's whole width.
            date->trailingAnchor().lessThanOrEqualTo(content->trailingAnchor(), -transactionMargin),
            date->bottomAnchor().equalTo(content->bottomAnchor(), -verticalInset),
            amount->trailingAnchor().equalTo(content->trailingAnchor(), -transactionMargin),
            amount->centerYAnchor().equalTo(name->centerYAnchor()),
            type->trailingAnchor().equalTo(amount->trailingAnchor()),
            type->topAnchor().equalTo(amount->bottomAnchor()),
        });
        // The content view owns these views; the cell keeps only weak references.
        cell->roundView = round;
        cell->initialNameView = holder;
        cell->initialImgView = icon;
        cell->beneficiaryNameLbl = name;
        cell->dateTimeLbl = date;
        cell->amountLbl = amount;
        cell->transactionTypeLbl = type;
        // Called by the builder itself, so every cell it makes hides its type line and queues its
        // alignment update.
        cell->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{cell};
    });
}

void NuvTransactionListTableViewCell::awakeFromNib() {
    ui::TableViewCell::awakeFromNib();
    // The alignment runs on a later turn of the main queue; the weak capture skips a cell freed
    // before then instead of keeping it alive.
    dispatch::main().async([weakSelf = weakAs<NuvTransactionListTableViewCell>()] {
        if (const auto self = weakSelf.lock()) {
            self->updateTextAlignment();
        }
    });
    if (const auto type = transactionTypeLbl.lock()) {
        type->setHidden(true);
    }
}

void NuvTransactionListTableViewCell::configureCell(const NuvCDResult& result) {
    // Locked once and kept, since the sign and colour step below writes to the same label.
    const auto amount = amountLbl.lock();
    if (amount) {
        // The issuer's currency, as the limits write it: "₹ 250.0" for the shipped configuration.
        amount->setText(currencySymbol() + " " + foundation::doubleDescription(result.amount.value_or(0)));
    }
    if (const auto name = beneficiaryNameLbl.lock()) {
        name->setText(result.description.value_or(""));
    }
    if (const auto type = transactionTypeLbl.lock()) {
        // Cleared on each configure, so a reused row shows no earlier type text.
        type->setText("");
    }
    if (const auto date = dateTimeLbl.lock()) {
        // A reused row must not keep the date of the transaction it showed before.
        if (result.time) {
            // A new formatter is made for each row that has a time.
            foundation::DateFormatter formatter;
            formatter.setDateFormat(datePattern);
            // The time is read as milliseconds: 1500 becomes 1.5 seconds.
            date->setText(formatter.string(foundation::Date(static_cast<double>(*result.time) / 1000.0)));
        } else {
            date->setText("");
        }
    }
    const auto bundle = NuvBundle::shared().frameworkBundle();
    // Without the bundle the row keeps the unsigned amount and whatever icon and colour it had
    // before.
    if (!bundle) {
        return;
    }
    // Card services write the type in either case.
    const bool debit = result.type && foundation::uppercased(*result.type) == debitType;
    if (const auto icon = initialImgView.lock()) {
        icon->setImage(ui::Image::named(debit ? "toll" : "recharge", bundle));
    }
    if (amount) {
        // The sign goes in front of the text written above, so "₹ 250.0" becomes "- ₹ 250.0";
        // since each configure rewrites the amount first, a reused row never gets two signs.
        amount->setText((debit ? "- " : "+ ") + amount->text().value_or(""));
        // The colour is forced fully opaque, whatever alpha the hex colour carries.
        amount->setTextColor(colorFromHex(debit ? "#DB092F" : "#008A17")->withAlphaComponent(1.0));
    }
}

void NuvTransactionListTableViewCell::updateTextAlignment() {
    // Only a forced right-to-left setting on the appearance proxy counts; any other value is
    // treated as left-to-right.
    const bool rightToLeft =
        ui::View::appearance().semanticContentAttribute() == ui::SemanticContentAttribute::forceRightToLeft;
    const auto leading = rightToLeft ? ui::TextAlignment::right : ui::TextAlignment::left;
    const auto trailing = rightToLeft ? ui::TextAlignment::left : ui::TextAlignment::right;
    // An outlet whose label is gone is skipped.
    for (const auto& label : {beneficiaryNameLbl.lock(), dateTimeLbl.lock()}) {
        if (label) {
            label->setTextAlignment(leading);
        }
    }
    for (const auto& label : {amountLbl.lock(), transactionTypeLbl.lock()}) {
        if (label) {
            label->setTextAlignment(trailing);
        }
    }
}

} // namespace quelvarin
