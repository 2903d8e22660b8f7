#pragma once

#include "Ostrevalkine/extras/NuvCustomAlert.h"
#include "Ostrevalkine/extras/NuvPopAlert.h"
#include "Ostrevalkine/extras/OTPFieldViewDelegate.h"
#include "ui/controllers/ViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {
class Label;
class View;
} // namespace ui::inline quelvarin_platform
namespace ostrevalkine {
class NuvRadioButton;
}

namespace demo {

/// The issuer app's components screen, built with the component library: a top navigation bar, a
/// gradient card banner, a merchant search with press-and-hold speech input, a card-type choice of
/// radio buttons with a tool tip, a one-time-password field, list rows of card settings, and
/// buttons that show the input alert and the message alert. Each component reports what the
/// cardholder did in a line of the screen.
class ComponentsViewController final : public ui::ViewController,
                                       public ostrevalkine::NuvCustomAlertDelegate,
                                       public ostrevalkine::NuvPopAlertDelegate,
                                       public ostrevalkine::OTPFieldViewDelegate {
    FOUNDATION_OBJECT(ComponentsViewController)
public:
    static std::shared_ptr<ComponentsViewController> create();

    /// The merchants the search knows; speech is recognised against their names.
    static const std::vector<std::string>& merchants();

    /// The cardholder tapped the bar's back control ("Home" and its chevron).
    std::function<void()> onDone;

    void submitButtonPressed(ostrevalkine::NuvCustomAlert& alert, std::int64_t alertTag) override;
    void secondaryButtonPressed(ostrevalkine::NuvCustomAlert& alert, std::int64_t alertTag) override;
    void closeButtonPressed(ostrevalkine::NuvCustomAlert& alert, std::int64_t alertTag) override;
    void okButtonPressed(ostrevalkine::NuvPopAlert& alert, std::int64_t alertTag) override;
    void cancelButtonPressed(ostrevalkine::NuvPopAlert& alert, std::int64_t alertTag) override;
    void secondaryButtonPressed(ostrevalkine::NuvPopAlert& alert, std::int64_t alertTag) override;
    bool shouldBecomeFirstResponderForOTP(int otpTextFieldIndex) override;
    void enteredOTP(ostrevalkine::OTPFieldView& fieldView, const std::string& otp) override;
    bool hasEnteredAllOTP(ostrevalkine::OTPFieldView& fieldView, bool hasEnteredAll) override;

protected:
    ComponentsViewController() = default;
    void loadView() override;

private:
    void addTopBar(ui::View& view);
    void addBanner(ui::View& view, double top);
    void addSearch(ui::View& view, double top);
    void addRadioButtons(ui::View& view, double top);
    void addCodeField(ui::View& view, double top);
    void addSettingsRows(ui::View& view, double top);
    void showCardTypeTip(const std::shared_ptr<ui::View>& target);
    void addAlertButtons(ui::View& view, double top);
    void showSearchResult(const std::string& text);
    void showCustomAlert();
    void showPopAlert();
    /// Writes `text` into the line of `component`.
    void report(const std::weak_ptr<ui::Label>& line, const std::string& text);

    std::weak_ptr<ui::Label> searchLine_;
    std::weak_ptr<ui::Label> radioLine_;
    std::weak_ptr<ui::Label> codeLine_;
    std::weak_ptr<ui::Label> alertLine_;
    std::weak_ptr<ui::Label> topBarLine_;
    std::weak_ptr<ui::Label> settingsLine_;
    std::vector<std::shared_ptr<ostrevalkine::NuvRadioButton>> cardTypes_;
};

} // namespace demo
