#include "Quelvarin/views/ViewControllerOperations.h"

#include "Quelvarin/environment/NuvCDProtocol.h"
#include "Quelvarin/views/ToastLabel.h"
#include "dispatch/RunLoop.h"
#include "foundation/Shared.h"
#include "ui/controllers/AlertController.h"
#include "ui/controllers/NavigationController.h"
#include "ui/graphics/Layer.h"
#include "ui/layout/LayoutConstraint.h"

#include <algorithm>
#include <vector>

namespace quelvarin {

namespace {

bool refused(const ui::ViewController& presenter, const std::shared_ptr<ui::ViewController>& presented) {
    const auto& refusal = presenter.lastPresentationRefusal();
    return refusal && refusal->refused.lock() == presented;
}

/// The controllers of the frameworks that have ended, weakly: a framework reports its closing once,
/// and nothing once the host has closed it.
struct ClosedControllers {
    std::vector<std::weak_ptr<ui::ViewController>> closed;

    /// True, and remembers the framework of `controller`, unless it ended before.
    bool claim(const std::shared_ptr<ui::ViewController>& controller) {
        std::erase_if(closed, [](const auto& weak) { return weak.expired(); });
        std::shared_ptr<ui::ViewController> outermost;
        for (auto current = controller; current; current = current->parent()) {
            const bool wasClosed = std::any_of(closed.begin(), closed.end(),
                                               [&](const auto& weak) { return weak.lock() == current; });
            if (wasClosed) {
                return false;
            }
            outermost = current;
        }
        remember(outermost);
        return true;
    }

private:
    /// `controller`, every controller it contains and what they present. Each is remembered on its
    /// own: a screen a late reply keeps alive outlives the container that linked it to the rest.
    void remember(const std::shared_ptr<ui::ViewController>& controller) {
        if (!controller) {
            return;
        }
        closed.push_back(controller);
        for (const auto& child : controller->children()) {
            remember(child);
        }
        // Asked of the outermost controller only: every controller inside shares its presentation.
        if (!controller->parent()) {
            remember(controller->presentedViewController());
        }
    }
};

void closeReporting(const std::shared_ptr<ui::ViewController>& controller, std::string reason) {
    if (!controller || !foundation::sharedInstance<ClosedControllers>().claim(controller)) {
        return;
    }
    controller->dismiss(true, [reason = std::move(reason)] {
        // A copy: the host may replace its callback while it runs.
        const auto onSDKClose = NuvCDProtocol::shared()->onSDKClose();
        if (onSDKClose) {
            onSDKClose(reason);
        }
    });
}

} // namespace

void showAlert(const std::shared_ptr<ui::ViewController>& controller, const std::string& message, int seconds,
               std::function<void(bool)> completion) {
    if (!controller) {
        return;
    }
    auto alert = ui::AlertController::create(message, std::nullopt, ui::AlertController::Style::alert);
    dispatch::main().async([controller, alert, seconds, completion = std::move(completion)] {
        const auto closeLater = [alert, seconds, completion](bool shown) {
            dispatch::main().asyncAfter(seconds, [alert, completion, shown] {
                if (shown) {
                    alert->dismiss(true);
                }
                if (completion) {
                    completion(true);
                }
            });
        };
        controller->present(alert, true, [closeLater] { closeLater(true); });
        if (refused(*controller, alert)) {
            closeLater(false);
        }
    });
}

void showActionAlert(const std::shared_ptr<ui::ViewController>& controller, const std::string& title,
                     std::optional<std::string> message, bool showFirst,
                     std::optional<std::string> firstTitle, bool showSecond,
                     std::optional<std::string> secondTitle, ui::AlertAction::Handler firstHandler,
                     ui::AlertAction::Handler secondHandler) {
    if (!controller) {
        return;
    }
    dispatch::main().async([=] {
        auto alert = ui::AlertController::create(title, message, ui::AlertController::Style::alert);
        if (showFirst) {
            alert->addAction(ui::AlertAction::create(firstTitle.value_or("Retry"),
                                                     ui::AlertAction::Style::defaultStyle, firstHandler));
        }
        if (showSecond) {
            alert->addAction(ui::AlertAction::create(secondTitle.value_or("Cancel"),
                                                     ui::AlertAction::Style::cancel, secondHandler));
        }
        controller->present(alert, true);
    });
}

void showToast(const std::shared_ptr<ui::ViewController>& controller, const std::string& message,
               std::optional<ui::Color> backgroundColor, double delay, double bottomOffset) {
    if (!controller) {
        return;
    }
    auto label = foundation::make<ToastLabel>();
    label->setBackgroundColor(backgroundColor.value_or(ui::Color::white(0.0, 0.7)));
    label->setTextColor(ui::Color::white());
    label->setTextAlignment(ui::TextAlignment::center);
    label->setFont(ui::Font::systemFont(15));
    label->setAlpha(0);
    label->setText(message);
    label->setClipsToBounds(true);
    label->layer()->setCornerRadius(8);
    label->setNumberOfLines(0);
    label->setTextInsets({10, 15, 10, 15});
    label->invalidateIntrinsicContentSize();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);

    const auto view = controller->view();
    view->addSubview(label);
    const auto guide = view->safeAreaLayoutGuide();
    ui::LayoutConstraint::activate({
        label->centerXAnchor().equalTo(guide.centerXAnchor(), 0),
        label->leadingAnchor().greaterThanOrEqualTo(guide.leadingAnchor(), 15),
        label->trailingAnchor().lessThanOrEqualTo(guide.trailingAnchor(), -15),
        label->bottomAnchor().equalTo(guide.bottomAnchor(), bottomOffset),
    });

    // The view tree owns the label; the fades only hold it weakly.
    const std::weak_ptr<ToastLabel> weakLabel = label;
    ui::View::animate(
        0.5, 0, ui::AnimationOptions::curveEaseIn, [label] { label->setAlpha(1.0); },
        [weakLabel, delay](bool) {
            const auto shown = weakLabel.lock();
            if (!shown) {
                return;
            }
            ui::View::animate(
                1.0, delay, ui::AnimationOptions::curveEaseOut, [shown] { shown->setAlpha(0.0); },
                [weakLabel](bool) {
                    if (const auto faded = weakLabel.lock()) {
                        faded->removeFromSuperview();
                    }
                });
        });
}

void navigateToPreviousViewController(const std::shared_ptr<ui::ViewController>& controller) {
    if (const auto navigation = controller ? controller->navigationController() : nullptr) {
        navigation->popViewController(true);
    }
}

void closeSDK(const std::shared_ptr<ui::ViewController>& controller, NuvSDKDismissType reason) {
    closeReporting(controller, std::string(rawValue(reason)));
}

void closeSDK_onClickClose(const std::shared_ptr<ui::ViewController>& controller) {
    closeReporting(controller, std::string(rawValue(NuvSDKDismissType::user_closed)));
}

void closedByHost(const std::shared_ptr<ui::ViewController>& controller) {
    foundation::sharedInstance<ClosedControllers>().claim(controller);
}

} // namespace quelvarin
