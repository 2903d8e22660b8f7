/*
 * Provides helpers shared by the statements-style scenes. makeStatementsSceneRoot takes the root
 * from makeSceneRootView, adds a back button and a centred white title to its nav bar, and returns
 * all three; callers attach actions and text. addBottomButton pins a full-width, 48-high button at
 * a given distance from a view's bottom, and makeConstrainedLabel makes a styled label ready for
 * constraints.
 */
#include "Quelvarin/transactions/StatementsScene.h"

#include "ui/controls/Button.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/view/Label.h"

namespace quelvarin {

namespace {
// Offset of the back button from the nav bar's top edge.
constexpr double barContentTop = 52;
constexpr double backSize = 32;
constexpr double statementsSideInset = 16;
constexpr double statementsButtonHeight = 48;
} // namespace

StatementsSceneRoot makeStatementsSceneRoot() {
    auto root = makeSceneRootView();
    auto back = foundation::make<ui::Button>(ui::Button::ButtonType::custom);
    back->setImage(backChevronImage());
    back->setAccessibilityIdentifier("backButton");
    auto title = makeConstrainedLabel(ui::Font::systemFont(18, ui::FontWeight::semibold), ui::Color::white());
    title->setTextAlignment(ui::TextAlignment::center);
    title->setAccessibilityIdentifier("navTitle");
    back->setTranslatesAutoresizingMaskIntoConstraints(false);
    root.navBar->addSubview(back);
    root.navBar->addSubview(title);
    // The title starts 12 + 32 + 8 = 52 from the bar's leading edge and ends 52 from its trailing
    // edge, so centred text is centred on the bar itself.
    ui::LayoutConstraint::activate({
        back->leadingAnchor().equalTo(root.navBar->leadingAnchor(), 12),
        back->topAnchor().equalTo(root.navBar->topAnchor(), barContentTop),
        back->widthAnchor().equalToConstant(backSize),
        back->heightAnchor().equalToConstant(backSize),
        title->centerYAnchor().equalTo(back->centerYAnchor()),
        title->leadingAnchor().equalTo(back->trailingAnchor(), 8),
        title->trailingAnchor().equalTo(root.navBar->trailingAnchor(), -(12 + backSize + 8)),
    });
    // The title and back button are returned next to the root so callers can keep them as outlets.
    return {std::move(root), std::move(title), std::move(back)};
}

std::shared_ptr<ui::Label> makeConstrainedLabel(const ui::Font& font, const ui::Color& color) {
    auto label = foundation::make<ui::Label>();
    label->setFont(font);
    label->setTextColor(color);
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    return label;
}

std::shared_ptr<ui::Button> addBottomButton(ui::View& view, const std::string& identifier,
                                            double bottomInset) {
    // The button has no title, style or action yet; callers supply them.
    auto button = foundation::make<ui::Button>(ui::Button::ButtonType::custom);
    button->setAccessibilityIdentifier(identifier);
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    view.addSubview(button);
    // Each button spans the view less 16 on each side, and bottomInset is measured from the view's
    // bottom edge to the button's.
    ui::LayoutConstraint::activate({
        button->leadingAnchor().equalTo(view.leadingAnchor(), statementsSideInset),
        button->trailingAnchor().equalTo(view.trailingAnchor(), -statementsSideInset),
        button->bottomAnchor().equalTo(view.bottomAnchor(), -bottomInset),
        button->heightAnchor().equalToConstant(statementsButtonHeight),
    });
    return button;
}

} // namespace quelvarin
