/*
 * Shared fixtures for the bottom-sheet tests: a key window whose plain root screen presents
 * sheets, a sheet subclass whose sizing and dismissal answers a test can override, and a delegate
 * that records its callbacks. Tests show a sheet through SheetScreen and act on it with its
 * EventGenerator. They then advance the environment's clock and read the recorded events, frames
 * and dimming alpha.
 */
#pragma once

#include "Ostrevalkine/controls/NuvBottomPopupDelegate.h"
#include "Ostrevalkine/controls/NuvBottomPopupPresentationController.h"
#include "Ostrevalkine/controls/NuvBottomSheetViewController.h"
#include "testing/EventGenerator.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/controllers/ViewController.h"
#include "ui/geometry/Rect.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bottom_sheet_test {

// Where a sheet of the default height rests once shown on the test screen.
inline const ui::Rect shownFrame{0, 290, 375, 377};

// Attributes a test sheet overrides; unset ones keep the sheet's defaults.
struct SheetAttributes {
    // Each unset field falls back to the base sheet's answer in the matching override.
    std::optional<double> height = std::nullopt;
    std::optional<bool> dismissInteractively = std::nullopt;
    std::optional<bool> beganDismiss = std::nullopt;
    std::optional<double> dimmingAlpha = std::nullopt;
    std::optional<double> cornerRadius = std::nullopt;
};

// A sheet with the attributes a test chooses.
class TestSheet : public ostrevalkine::NuvBottomSheetViewController {
    FOUNDATION_OBJECT(TestSheet)
public:
    using Attributes = SheetAttributes;

    static std::shared_ptr<TestSheet> create(Attributes attributes = SheetAttributes()) {
        return foundation::make<TestSheet>(std::move(attributes));
    }

    // For example, {.height = 300} answers 300 here, while the other four overrides still return
    // the base values.
    double NuvPopupHeight() const override {
        return attributes_.height.value_or(NuvBottomSheetViewController::NuvPopupHeight());
    }
    bool NuvPopupShouldDismissInteractivelty() const override {
        return attributes_.dismissInteractively.value_or(
            NuvBottomSheetViewController::NuvPopupShouldDismissInteractivelty());
    }
    bool NuvPopupShouldBeganDismiss() const override {
        return attributes_.beganDismiss.value_or(NuvBottomSheetViewController::NuvPopupShouldBeganDismiss());
    }
    double NuvPopupDimmingViewAlpha() const override {
        return attributes_.dimmingAlpha.value_or(NuvBottomSheetViewController::NuvPopupDimmingViewAlpha());
    }
    double NuvPopupTopCornerRadius() const override {
        return attributes_.cornerRadius.value_or(NuvBottomSheetViewController::NuvPopupTopCornerRadius());
    }

protected:
    // Protected so that sheets come only from create, which goes through foundation::make.
    explicit TestSheet(Attributes attributes)
        : NuvBottomSheetViewController(std::nullopt, nullptr)
        , attributes_(std::move(attributes)) {}

private:
    Attributes attributes_;
};

// Writes down every callback of a sheet's delegate.
class RecordingDelegate : public ostrevalkine::NuvBottomPopupDelegate {
public:
    void NuvBottomPopupViewLoaded() override { events.push_back("loaded"); }
    void NuvBottomPopupWillAppear() override { events.push_back("willAppear"); }
    void NuvBottomPopupDidAppear() override { events.push_back("didAppear"); }
    void NuvBottomPopupWillDismiss() override { events.push_back("willDismiss"); }
    void NuvBottomPopupDidDismiss() override { events.push_back("didDismiss"); }
    // Pairs are stored as (old, new) in call order, so tests can check that each step starts from
    // the previous value.
    void NuvBottomPopupDismissInteractionPercentChanged(double oldValue, double newValue) override {
        percents.emplace_back(oldValue, newValue);
    }

    std::vector<std::string> events;
    std::vector<std::pair<double, double>> percents;
};

// A key window whose root screen presents the sheets.
struct SheetScreen {
    // Lays out once, so the root screen's view is in the window before any sheet is presented.
    explicit SheetScreen(ui::testing::TestEnvironment& environment)
        : env(environment)
        , window(environment.makeKeyWindow())
        , root(foundation::make<ui::ViewController>()) {
        window->setRootViewController(root);
        env.layout();
    }

    // Presents `sheet` animated and lets the slide end.
    void show(const std::shared_ptr<ui::ViewController>& sheet) {
        root->present(sheet, true);
        // Half a second matches the sheet's 0.5 s slide, so the presentation has finished when
        // show returns.
        env.advance(0.5);
    }

    // Gives `sheet` a recording delegate, shows it and returns the delegate (the sheet holds it weakly).
    std::shared_ptr<RecordingDelegate>
    showRecording(const std::shared_ptr<ostrevalkine::NuvBottomSheetViewController>& sheet) {
        // The returned pointer is the only strong owner, so callers must keep it for the recording
        // to go on.
        auto delegate = std::make_shared<RecordingDelegate>();
        sheet->setPopupDelegate(delegate);
        show(sheet);
        return delegate;
    }

    std::shared_ptr<ostrevalkine::NuvBottomPopupPresentationController>
    presentation(const std::shared_ptr<ui::ViewController>& sheet) const {
        // Null when the sheet's presentation controller is of another type.
        return std::dynamic_pointer_cast<ostrevalkine::NuvBottomPopupPresentationController>(
            sheet->presentationController());
    }

    // Alpha of the black the dimming view shows now.
    double dimming(const std::shared_ptr<ui::ViewController>& sheet) const {
        // Dereferences the presentation, the dimming view and its colour unchecked, so the sheet
        // must have been presented with a bottom-popup presentation controller whose dimming view
        // has a background colour.
        return presentation(sheet)->dimmingView()->backgroundColor()->alphaComponent();
    }

    ui::testing::TestEnvironment& env;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> root;
    // Generates the taps, swipes and pans the tests send.
    ui::testing::EventGenerator events;
};

} // namespace bottom_sheet_test
