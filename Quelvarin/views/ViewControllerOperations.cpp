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

/// One presentation of the framework, as its close operations know it.
struct Framework {
    enum class State {
        open,
        /// A close operation ended it: it reports once, unless the host closes it meanwhile.
        ending,
        /// The host closed it: nothing more is reported.
        closedByHost,
    };
    /// Its outermost controller: the navigation controller the entry object presents.
    std::weak_ptr<ui::ViewController> outermost;
    /// Its controllers, each remembered on its own: a screen a late reply keeps alive outlives the
    /// container that linked it to the rest, and a screen popped off it keeps no link at all.
    std::vector<std::weak_ptr<ui::ViewController>> members;
    State state = State::open;

    bool holds(const std::shared_ptr<ui::ViewController>& controller) const {
        return std::any_of(members.begin(), members.end(),
                           [&](const auto& weak) { return weak.lock() == controller; });
    }

    /// Remembers `controller`, every controller it contains and what the outermost one presents.
    void remember(const std::shared_ptr<ui::ViewController>& controller) {
        if (!controller) {
            return;
        }
        if (!holds(controller)) {
            members.push_back(controller);
        }
        for (const auto& child : controller->children()) {
            remember(child);
        }
        // Asked of the outermost controller only: every controller inside shares its presentation.
        if (!controller->parent()) {
            remember(controller->presentedViewController());
        }
    }
};

/// The frameworks the close operations and the host have asked about, weakly: a framework reports its
/// closing once, and nothing once the host has closed it.
struct Frameworks {
    std::vector<std::shared_ptr<Framework>> known;

    /// The framework of `controller`: the one that holds it or one of its containers, else a new one
    /// whose outermost controller is its outermost container. Whatever the framework now contains is
    /// remembered as its own.
    std::shared_ptr<Framework> of(const std::shared_ptr<ui::ViewController>& controller) {
        forgetTheGone();
        std::shared_ptr<Framework> found;
        std::shared_ptr<ui::ViewController> outermost;
        for (auto current = controller; current && !found; current = current->parent()) {
            const auto holder = std::find_if(
                known.begin(), known.end(), [&](const auto& framework) { return framework->holds(current); });
            if (holder != known.end()) {
                found = *holder;
            }
            outermost = current;
        }
        if (!found) {
            found = std::make_shared<Framework>();
            found->outermost = outermost;
            known.push_back(found);
        }
        found->remember(found->outermost.lock());
        found->remember(controller);
        return found;
    }

    /// The framework of `controller` when it is open, now ending; null when it ended before.
    std::shared_ptr<Framework> claim(const std::shared_ptr<ui::ViewController>& controller) {
        auto framework = of(controller);
        if (framework->state != Framework::State::open) {
            return nullptr;
        }
        framework->state = Framework::State::ending;
        return framework;
    }

private:
    void forgetTheGone() {
        for (const auto& framework : known) {
            std::erase_if(framework->members, [](const auto& weak) { return weak.expired(); });
        }
        std::erase_if(known, [](const auto& framework) { return framework->members.empty(); });
    }
};

Frameworks& frameworks() {
    return foundation::sharedInstance<Frameworks>();
}

/// Dismisses the whole of `framework` (what `controller` belonged to, when its outermost controller is
/// gone), then reports `reason` to the entry object's `onSDKClose` unless the host closed it meanwhile.
void closeReporting(const std::shared_ptr<Framework>& framework,
                    const std::shared_ptr<ui::ViewController>& controller, std::string reason) {
    if (framework->state == Framework::State::closedByHost) {
        return;
    }
    const auto outermost = framework->outermost.lock();
    dismissFramework(outermost ? outermost : controller, [framework, reason = std::move(reason)] {
        if (framework->state == Framework::State::closedByHost) {
            return;
        }
        // A copy: the host may replace its callback while it runs.
        const auto onSDKClose = NuvCDProtocol::shared()->onSDKClose();
        if (onSDKClose) {
            onSDKClose(reason);
        }
    });
}

void closeReporting(const std::shared_ptr<ui::ViewController>& controller, std::string reason) {
    if (!controller) {
        return;
    }
    if (const auto framework = frameworks().claim(controller)) {
        closeReporting(framework, controller, std::move(reason));
    }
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
        // The screen popped still belongs to its framework: the ends a late reply of it brings close
        // that framework, and nothing once the host has.
        frameworks().of(navigation);
        navigation->popViewController(true);
    }
}

void closeSDK(const std::shared_ptr<ui::ViewController>& controller, NuvSDKDismissType reason) {
    closeReporting(controller, std::string(rawValue(reason)));
}

void closeSDK_onClickClose(const std::shared_ptr<ui::ViewController>& controller) {
    closeReporting(controller, std::string(rawValue(NuvSDKDismissType::user_closed)));
}

void closeSDKAfterAlert(const std::shared_ptr<ui::ViewController>& controller, NuvSDKDismissType reason,
                        const std::string& message, int seconds) {
    if (!controller) {
        return;
    }
    // Claimed now: nothing else closes or reports while the message shows.
    const auto framework = frameworks().claim(controller);
    if (!framework) {
        return;
    }
    // The screen that asked may be covered by another, or popped off: the message belongs on top.
    const auto top = topMostViewController(framework->outermost.lock());
    showAlert(top ? top : controller, message, seconds,
              [framework, weakController = std::weak_ptr(controller), reason](bool) {
                  const auto strong = weakController.lock();
                  if (strong || !framework->outermost.expired()) {
                      closeReporting(framework, strong, std::string(rawValue(reason)));
                  }
              });
}

void closedByHost(const std::shared_ptr<ui::ViewController>& controller) {
    if (controller) {
        frameworks().of(controller)->state = Framework::State::closedByHost;
    }
}

void dismissFramework(const std::shared_ptr<ui::ViewController>& controller,
                      std::function<void()> completion) {
    if (!controller) {
        return;
    }
    // Asked of the framework's own controller, a dismissal would close only what it presents (an
    // alert, the security questions); asked of the host, it closes the framework and all above it.
    const auto presenter = controller->presentingViewController();
    const auto& closing =
        presenter && presenter->presentedViewController() == controller ? presenter : controller;
    closing->dismiss(true, std::move(completion));
}

} // namespace quelvarin
