#include "Quelvarin/entry/NuvCD.h"

#include "Ostrevalkine/theme/NuvColorSystem.h"
#include "Quelvarin/card/NuvCDViewController.h"
#include "Quelvarin/entry/FrameworkResources.h"
#include "Quelvarin/environment/LocalizationSystem.h"
#include "Quelvarin/models/InitialMasterConfig.h"
#include "Quelvarin/transactions/NuvCDTransactionListViewController.h"
#include "Quelvarin/views/NuvCDStoryboard.h"
#include "Quelvarin/views/ProgressOverlayStyling.h"
#include "Quelvarin/views/ViewControllerOperations.h"
#include "auth/Policy.h"
#include "dispatch/RunLoop.h"
#include "foundation/Console.h"
#include "foundation/Shared.h"
#include "foundation/UserDefaults.h"
#include "ui/controllers/NavigationController.h"
#include "ui/resources/Storyboard.h"
#include "ui/view/View.h"

#include <unistd.h>

namespace quelvarin {

namespace {
constexpr int gateAlertSeconds = 2;
constexpr const char* offMainThreadLine =
    "NuvCD present(from:) called off the main thread: nothing presented";

/// Whether the caller runs on the process's main thread, the one the main queue runs on.
bool onMainThread() {
    return gettid() == getpid();
}

/// The console form of a loaded master configuration.
std::string describe(const std::optional<InitialMasterConfigModelResponse>& configuration) {
    const auto text = configuration ? foundation::jsonText(foundation::encode(*configuration)) : std::nullopt;
    return text.value_or("nil");
}

/// A new controller of a scene of "NuvCD", or null (one console line) when it cannot be made.
template <class Screen>
std::shared_ptr<Screen> instantiateScene(ui::Storyboard& storyboard) {
    auto screen = storyboard.instantiateViewController<Screen>(Screen::storyboardIdentifier);
    if (!screen) {
        foundation::print(std::string("Scene ") + Screen::storyboardIdentifier + " not found in NuvCD");
    }
    return screen;
}
} // namespace

NuvCD::NuvCD()
    : bioMetricAuth_(BiometricIDAuth::create()) {}

std::shared_ptr<NuvCD> NuvCD::create() {
    return foundation::make<NuvCD>();
}

// Defined with the entry object rather than with the protocol: a program that reads the shared
// value, whatever names it, links this file and so the `NuvCD` it is made as. The readers below the
// entry object include only the protocol.
std::shared_ptr<NuvCDProtocol>& NuvCDProtocol::shared() {
    static foundation::SharedSlot<NuvCDProtocol> slot(
        [] { return std::shared_ptr<NuvCDProtocol>(NuvCD::create()); });
    return slot.get();
}

std::shared_ptr<NuvCDProtocol>& NuvCD::shared() {
    return NuvCDProtocol::shared();
}

void NuvCD::present(const std::shared_ptr<ui::ViewController>& from) {
    // The framework's objects, like the toolkit's, belong to the main thread: from any other, start-up
    // would race with the main queue. The refusal is written to the console by the main queue too.
    if (!onMainThread()) {
        dispatch::main().post([] { foundation::print(offMainThreadLine); });
        return;
    }
    registerFrameworkResources();
    ostrevalkine::NuvColorSystem::create()->NuvConfigureColor(std::nullopt);

    // Every reader of the language goes through "AppleLang", so the host's choice is written there.
    auto& settings = *shared();
    auto& localization = LocalizationSystem::shared();
    foundation::UserDefaults::standard().set(settings.language().value_or("en"), "AppleLang");
    ui::View::appearance().setSemanticContentAttribute(localization.getLanguage() == "ar"
                                                           ? ui::SemanticContentAttribute::forceRightToLeft
                                                           : ui::SemanticContentAttribute::forceLeftToRight);

    settings.nuvEnableBioMetric() = settings.nuvEnableBioMetric().value_or(true);

    dispatch::main().async([self = sharedAs<NuvCD>(), from] { self->startRun(from); });
}

void NuvCD::startRun(const std::shared_ptr<ui::ViewController>& from) {
    // A new run supersedes one still waiting for the device owner: its prompt goes away.
    cancelPendingLaunch();
    const auto launch = launch_;
    const auto configuration = InitialMasterConfig::shared().loadInitialMasterConfig();
    foundation::print("Initial Master data>> " + describe(configuration));
    parentController_ = from;
    if (!from) {
        return;
    }
    from->setModalPresentationStyle(ui::ModalPresentationStyle::overFullScreen);
    if (!presentedViewController_) {
        launchSDK(from);
        return;
    }
    // The controller of an earlier run goes first, whether or not it is still on screen; it stays
    // remembered until a new first screen replaces it. The host ended that run: a late reply of it
    // reports nothing.
    closedByHost(presentedViewController_);
    presentedViewController_->dismiss(true, [self = sharedAs<NuvCD>(), from, launch] {
        dispatch::main().async([self, from, launch] {
            if (self->launch_ == launch) {
                self->launchSDK(from);
            }
        });
    });
}

void NuvCD::cancelPendingLaunch() {
    ++launch_;
    bioMetricAuth_->context()->cancelPendingEvaluations();
}

void NuvCD::launchSDK(const std::shared_ptr<ui::ViewController>& from) {
    if (shared()->nuvEnableBioMetric() != true) {
        if (auto navigation = makeRootNavigationController()) {
            presentedViewController_ = navigation;
            from->present(navigation, true);
        }
        return;
    }

    const auto& context = bioMetricAuth_->context();
    if (!context->canEvaluatePolicy(auth::Policy::deviceOwnerAuthentication)) {
        if (parentController_) {
            showAlert(parentController_, "Touch ID not available", gateAlertSeconds);
        }
        return;
    }
    // The entry object is held weakly while the device owner is asked. A launch cancelled
    // meanwhile (by `dismiss` or a newer `present`) ignores the answer.
    const auto launch = launch_;
    const auto cancelled = [launch](const std::shared_ptr<NuvCD>& self) {
        return self && self->launch_ != launch;
    };
    context->evaluatePolicy(
        auth::Policy::deviceOwnerAuthentication, bioMetricAuth_->loginReason,
        [weakSelf = weakAs<NuvCD>(), wrapper = bioMetricAuth_, cancelled](bool success,
                                                                          std::optional<auth::Error> error) {
            wrapper->handleEvaluation(
                success, std::move(error), [weakSelf, cancelled](std::optional<std::string> failure) {
                    if (cancelled(weakSelf.lock())) {
                        return;
                    }
                    if (failure) {
                        const auto self = weakSelf.lock();
                        if (self && self->parentController_) {
                            showAlert(self->parentController_, *failure, gateAlertSeconds);
                        }
                        return;
                    }
                    dispatch::main().async([weakSelf, cancelled] {
                        const auto self = weakSelf.lock();
                        if (cancelled(self)) {
                            return;
                        }
                        foundation::print("Bio Auth Success....");
                        if (self) {
                            self->presentAfterGate();
                        }
                    });
                });
        });
}

void NuvCD::presentAfterGate() {
    auto navigation = makeRootNavigationController();
    if (!navigation) {
        return;
    }
    presentedViewController_ = navigation;
    if (parentController_) {
        parentController_->present(navigation, true);
    }
}

std::shared_ptr<ui::NavigationController> NuvCD::makeRootNavigationController() {
    configureProgressOverlay();
    const auto flow = shared()->flowType();
    if (!flow) {
        return nullptr;
    }
    const auto storyboard = nuvCDStoryboard();
    if (!storyboard) {
        return nullptr;
    }
    std::shared_ptr<ui::ViewController> root;
    if (*flow == NuvFlowType::statements) {
        auto list = instantiateScene<NuvCDTransactionListViewController>(*storyboard);
        if (list) {
            list->sdkFlowType = NuvFlowType::statements;
        }
        root = list;
    } else {
        root = instantiateScene<NuvCDViewController>(*storyboard);
    }
    if (!root) {
        return nullptr;
    }
    auto navigation = ui::NavigationController::create(root);
    navigation->setNavigationBarHidden(true, false);
    navigation->setModalPresentationStyle(ui::ModalPresentationStyle::fullScreen);
    return navigation;
}

void NuvCD::configureProgressOverlay() {
    styleProgressOverlay();
}

void NuvCD::dismiss() {
    // A host may end the framework from any thread (a network callback): the work is the main
    // queue's, and from another thread only `post` may hand it there.
    auto dismissal = [self = sharedAs<NuvCD>()] {
        // A launch still waiting for the device owner ends here too: nothing will be presented.
        self->cancelPendingLaunch();
        const auto presented = self->presentedViewController_;
        if (!presented) {
            return;
        }
        // The host is told nothing of this closing, nor of any a late reply would bring.
        closedByHost(presented);
        // The host keeps the dismissal until it ends, so its completion holds the entry object
        // weakly: the entry object holds the host, and a program that ends meanwhile frees both.
        dismissFramework(presented, [weakSelf = self->weakAs<NuvCD>(), presented] {
            dispatch::main().async([weakSelf, presented] {
                // A run started while this dismissal animated owns the references now.
                const auto self = weakSelf.lock();
                if (self && self->presentedViewController_ == presented) {
                    self->presentedViewController_.reset();
                    self->parentController_.reset();
                }
            });
        });
    };
    if (onMainThread()) {
        dispatch::main().async(std::move(dismissal));
    } else {
        dispatch::main().post(std::move(dismissal));
    }
}

} // namespace quelvarin
