/*
 * Builds and lays out an alert. didCreate makes a dimmed backdrop that holds a white panel with a
 * bold title label and a smaller message label. configure fills the labels and rebuilds one
 * ActionView per action, and layoutSubviews stacks them from top to bottom. configure relies on
 * the panel and labels made in didCreate, so it has to run after it. Each button sends its tap to
 * onAction through weak links. The panel is panelWidth wide and centred in the view's bounds.
 */
#include "ui/controllers/AlertView.h"

#include "ui/controllers/ActionView.h"
#include "ui/controllers/AlertAction.h"
#include "ui/view/Label.h"

#include <limits>

namespace ui::inline quelvarin_platform {

namespace {
// Inset of the labels from the panel's sides and top; half of it separates each label from what
// follows it.
constexpr double padding = 16;

std::shared_ptr<Label> makeLabel(const Font& font) {
    auto label = make<Label>();
    label->setFont(font);
    // Zero lines lets the text wrap over as many lines as it needs, and placeLabel measures that
    // height.
    label->setNumberOfLines(0);
    label->setTextAlignment(TextAlignment::center);
    return label;
}

// Frames a label at y, as wide as the panel minus padding on both sides and as high as its wrapped
// text, and returns the y for the next item. A hidden label takes no space. Example: text
// measuring 40 high placed at y 16 returns 16 + 40 + 8 = 64.
double placeLabel(Label& label, double y) {
    if (label.isHidden()) {
        return y;
    }
    const double width = AlertView::panelWidth - 2 * padding;
    // The height is unbounded, so only the width limits the measured size.
    const auto size = label.sizeThatFits({width, std::numeric_limits<double>::max()});
    label.setFrame({padding, y, width, size.height});
    return y + size.height + padding / 2;
}
} // namespace

void AlertView::didCreate() {
    View::didCreate();
    setBackgroundColor(Color::black().withAlphaComponent(0.4));
    panel_ = make<View>();
    panel_->setBackgroundColor(Color::white());
    addSubview(panel_);
    titleLabel_ = makeLabel(Font::boldSystemFont(17));
    messageLabel_ = makeLabel(Font::systemFont(13));
    panel_->addSubview(titleLabel_);
    panel_->addSubview(messageLabel_);
}

void AlertView::configure(const std::optional<std::string>& title, const std::optional<std::string>& message,
                          const std::vector<std::shared_ptr<AlertAction>>& actions) {
    titleLabel_->setText(title);
    // An absent or empty string hides the label, so layout gives it no space.
    titleLabel_->setHidden(!title || title->empty());
    messageLabel_->setText(message);
    messageLabel_->setHidden(!message || message->empty());
    // Old buttons leave the panel before new ones are made, so calling configure again replaces
    // the buttons instead of adding to them.
    for (const auto& button : buttons_) {
        button->removeFromSuperview();
    }
    buttons_.clear();
    const auto weak = weakAs<AlertView>();
    for (const auto& action : actions) {
        auto button = make<ActionView>();
        button->setTitle(action->title());
        button->setEnabled(action->isEnabled());
        if (action->style() == AlertAction::Style::cancel) {
            button->titleLabel()->setFont(Font::boldSystemFont(17));
        } else if (action->style() == AlertAction::Style::destructive) {
            button->titleLabel()->setTextColor(Color::red());
        }
        // The alert and the action are both held weakly, so a button keeps neither alive. A tap
        // after either is gone does nothing.
        button->onTap = [weak, tapped = std::weak_ptr<AlertAction>(action)](ActionView&) {
            const auto self = weak.lock();
            const auto alertAction = tapped.lock();
            if (self && alertAction && self->onAction) {
                // The handler is copied before the call, so reassigning onAction inside the
                // handler does not destroy the function that is running.
                const auto handler = self->onAction;
                handler(alertAction);
            }
        };
        panel_->addSubview(button);
        buttons_.push_back(button);
    }
    // Layout runs at once, so the panel and button frames match the new content before configure
    // returns.
    setNeedsLayout();
    layoutIfNeeded();
}

void AlertView::layoutSubviews() {
    View::layoutSubviews();
    double y = placeLabel(*titleLabel_, padding);
    y = placeLabel(*messageLabel_, y);
    // The last label left half a padding, and this adds the other half, so buttons start a full
    // padding below the text. With both labels hidden, buttons start at 16 + 8 = 24.
    y += padding / 2;
    // Exactly two buttons share one row, each half the panel wide (135). Any other count stacks
    // full-width rows.
    const bool sideBySide = buttons_.size() == 2;
    for (std::size_t index = 0; index < buttons_.size(); ++index) {
        if (sideBySide) {
            const double width = panelWidth / 2;
            buttons_[index]->setFrame({width * static_cast<double>(index), y, width, buttonHeight});
        } else {
            buttons_[index]->setFrame(
                {0, y + buttonHeight * static_cast<double>(index), panelWidth, buttonHeight});
        }
    }
    // Example: three stacked buttons after y 64 make the panel 64 + 3 × 44 = 196 high. Two side by
    // side make it 64 + 44 = 108.
    const auto rows = sideBySide ? 1 : buttons_.size();
    const double height = y + buttonHeight * static_cast<double>(rows);
    const auto size = bounds().size;
    panel_->setFrame({(size.width - panelWidth) / 2, (size.height - height) / 2, panelWidth, height});
}

} // namespace ui::inline quelvarin_platform
