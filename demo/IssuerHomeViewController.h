#pragma once

#include "Quelvarin/environment/NuvFlowType.h"
#include "ui/controllers/ViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace ui::inline quelvarin_platform {
class Label;
}

namespace demo {

/// The issuer app's own screen, the root of its window, longer than the phone (it scrolls): the
/// bank's title, a button per flow of the framework, a line saying how the framework last closed,
/// a button to the components screen (which takes the window's root until its "Done"), the
/// cardholder's accounts and, below the fold, a help section.
class IssuerHomeViewController final : public ui::ViewController {
    FOUNDATION_OBJECT(IssuerHomeViewController)
public:
    static std::shared_ptr<IssuerHomeViewController> create();

    /// The cardholder tapped "Open card" or "Open statements".
    std::function<void(quelvarin::NuvFlowType)> onOpen;
    /// Shows a line of the host's status under the buttons.
    void showStatus(const std::string& text);

protected:
    IssuerHomeViewController() = default;
    void loadView() override;

private:
    /// A full-width button titled `title` at `top` that asks for `flow`.
    void addFlowButton(ui::View& view, const std::string& title, double top, quelvarin::NuvFlowType flow);
    /// Puts the components screen in the window's root until the cardholder is done with it.
    void openComponents();

    std::weak_ptr<ui::Label> status_;
};

} // namespace demo
