#pragma once

#include "Ostrevalkine/controls/NuvBottomPopupAttributesDelegate.h"
#include "Ostrevalkine/controls/NuvBottomPopupConstants.h"
#include "Ostrevalkine/controls/NuvBottomPopupDelegate.h"
#include "Ostrevalkine/controls/NuvBottomPopupPresentationController.h"
#include "Ostrevalkine/controls/NuvBottomPopupTransitionHandler.h"
#include "ui/app/Screen.h"
#include "ui/graphics/Layer.h"
#include "ui/graphics/Path.h"
#include "ui/graphics/ShapeLayer.h"
#include "ui/view/View.h"

#include <memory>
#include <string>

namespace ostrevalkine {

/// What makes a controller a bottom pop-up sheet, shared by the plain sheet and the navigation
/// sheet (`Base` is the controller class it extends): a custom presentation through its own
/// transition handler, the attributes with their defaults (override to change them), the
/// delegate's life-cycle callbacks and the rounded top corners.
template <class Base>
class NuvBottomSheet : public Base, public NuvBottomPopupAttributesDelegate {
public:
    /// Hears the sheet's life cycle; kept weakly. The drag progress reaches only the delegate set
    /// before the view loaded.
    std::shared_ptr<NuvBottomPopupDelegate> popupDelegate() const { return popupDelegate_.lock(); }
    void setPopupDelegate(const std::shared_ptr<NuvBottomPopupDelegate>& delegate) {
        popupDelegate_ = delegate;
    }
    /// The sheet's transitioning delegate, made with the sheet.
    const std::shared_ptr<NuvBottomPopupTransitionHandler>& transitionHandler() const {
        return transitionHandler_;
    }

    double NuvPopupHeight() const override { return NuvBottomPopupConstants::kDefaultHeight; }
    double NuvPopupTopCornerRadius() const override {
        return NuvBottomPopupConstants::kDefaultTopCornerRadius;
    }
    double NuvPopupPresentDuration() const override {
        return NuvBottomPopupConstants::kDefaultPresentDuration;
    }
    double NuvPopupDismissDuration() const override {
        return NuvBottomPopupConstants::kDefaultDismissDuration;
    }
    bool NuvPopupShouldDismissInteractivelty() const override {
        return NuvBottomPopupConstants::dismissInteractively;
    }
    double NuvPopupDimmingViewAlpha() const override {
        return NuvBottomPopupConstants::kDimmingViewDefaultAlphaValue;
    }
    bool NuvPopupShouldBeganDismiss() const override { return NuvBottomPopupConstants::shouldBeganDismiss; }
    std::string NuvPopupViewAccessibilityIdentifier() const override {
        return std::string(NuvBottomPopupConstants::defaultPopupViewAccessibilityIdentifier);
    }

    /// Animates the shown sheet to `height` over the present duration; ignored before the first
    /// presentation. The new height also governs later layouts of that presentation.
    void updatePopupHeight(double height) {
        const auto presentation =
            transitionHandler_ ? transitionHandler_->bottomPopupPresentationController() : nullptr;
        if (!presentation) {
            return;
        }
        presentation->setPopupHeight(height);
        const auto view = presentation->presentedView();
        if (!view) {
            return;
        }
        const auto screen = ui::Screen::main().bounds();
        ui::View::animate(NuvPopupPresentDuration(), [&] {
            view->setFrame({0, screen.height() - height, screen.width(), height});
        });
    }

protected:
    using Base::Base;

    void didCreate() override {
        Base::didCreate();
        const auto self = this->template sharedAs<NuvBottomSheet>();
        transitionHandler_ = foundation::make<NuvBottomPopupTransitionHandler>(self, self);
        this->setTransitioningDelegate(transitionHandler_);
        this->setModalPresentationStyle(ui::ModalPresentationStyle::custom);
    }

    void viewDidLoad() override {
        Base::viewDidLoad();
        if (transitionHandler_) {
            transitionHandler_->attachPopupDelegate(popupDelegate());
        }
        if (const auto delegate = popupDelegate()) {
            delegate->NuvBottomPopupViewLoaded();
        }
        this->view()->setAccessibilityIdentifier(NuvPopupViewAccessibilityIdentifier());
    }

    void viewWillAppear(bool animated) override {
        Base::viewWillAppear(animated);
        if (const auto delegate = popupDelegate()) {
            delegate->NuvBottomPopupWillAppear();
        }
    }

    void viewDidAppear(bool animated) override {
        Base::viewDidAppear(animated);
        if (const auto delegate = popupDelegate()) {
            delegate->NuvBottomPopupDidAppear();
        }
    }

    void viewWillDisappear(bool animated) override {
        Base::viewWillDisappear(animated);
        if (const auto delegate = popupDelegate()) {
            delegate->NuvBottomPopupWillDismiss();
        }
    }

    void viewDidDisappear(bool animated) override {
        Base::viewDidDisappear(animated);
        if (const auto delegate = popupDelegate()) {
            delegate->NuvBottomPopupDidDismiss();
        }
    }

    /// Rounds the top corners again for the current bounds; the bottom corners stay square.
    void viewDidLayoutSubviews() override {
        Base::viewDidLayoutSubviews();
        const auto view = this->view();
        const auto bounds = view->bounds();
        const auto mask = foundation::make<ui::ShapeLayer>();
        mask->setFrame(bounds);
        mask->setPath(ui::Path::roundedRect(bounds, ui::RectCorner::topLeft | ui::RectCorner::topRight,
                                            {NuvPopupTopCornerRadius(), 0}));
        view->layer()->setMask(mask);
    }

private:
    std::shared_ptr<NuvBottomPopupTransitionHandler> transitionHandler_;
    std::weak_ptr<NuvBottomPopupDelegate> popupDelegate_;
};

} // namespace ostrevalkine
