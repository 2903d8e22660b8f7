#include "IssuerHomeViewController.h"

#include "ui/app/Screen.h"
#include "ui/controls/Button.h"
#include "ui/view/Label.h"

namespace demo {

namespace {

constexpr double margin = 24;
const ui::Color brandColor = ui::Color::rgba(0.11, 0.24, 0.45);

std::shared_ptr<ui::Label> addLabel(ui::View& view, const std::string& text, const ui::Rect& frame,
                                    const ui::Font& font) {
    auto label = foundation::make<ui::Label>(frame);
    label->setText(text);
    label->setFont(font);
    label->setNumberOfLines(0);
    view.addSubview(label);
    return label;
}

} // namespace

std::shared_ptr<IssuerHomeViewController> IssuerHomeViewController::create() {
    return foundation::make<IssuerHomeViewController>();
}

void IssuerHomeViewController::loadView() {
    const auto bounds = ui::Screen::main().bounds();
    const double width = bounds.width() - 2 * margin;
    auto view = foundation::make<ui::View>(bounds);
    view->setBackgroundColor(ui::Color::white());
    addLabel(*view, "Demo Issuer Bank", {margin, 80, width, 34},
             ui::Font::systemFont(28, ui::FontWeight::bold));
    addLabel(*view, "Your card and its statements, shown by the card framework.", {margin, 122, width, 40},
             ui::Font::systemFont(15));
    addFlowButton(*view, "Open card", 190, quelvarin::NuvFlowType::card);
    addFlowButton(*view, "Open statements", 254, quelvarin::NuvFlowType::statements);
    status_ = addLabel(*view, "", {margin, 330, width, 40}, ui::Font::systemFont(15));
    setView(view);
}

void IssuerHomeViewController::addFlowButton(ui::View& view, const std::string& title, double top,
                                             quelvarin::NuvFlowType flow) {
    auto button = foundation::make<ui::Button>(ui::Button::ButtonType::custom);
    button->setFrame({margin, top, view.bounds().width() - 2 * margin, 48});
    button->setTitle(title);
    button->setTitleColor(ui::Color::white());
    button->setBackgroundColor(brandColor);
    button->addTarget(
        [weakSelf = weakAs<IssuerHomeViewController>(), flow](ui::Control&) {
            const auto self = weakSelf.lock();
            if (self && self->onOpen) {
                self->onOpen(flow);
            }
        },
        ui::ControlEvents::touchUpInside);
    view.addSubview(button);
}

void IssuerHomeViewController::showStatus(const std::string& text) {
    loadViewIfNeeded();
    if (const auto status = status_.lock()) {
        status->setText(text);
    }
}

} // namespace demo
