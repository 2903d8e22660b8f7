#pragma once

#include "foundation/Json.h"
#include "ui/controllers/ViewController.h"
#include "ui/lists/TableViewDataSource.h"
#include "ui/lists/TableViewDelegate.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {
class Button;
class ImageView;
class Label;
class TableView;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

/// The security questions of device binding: one answer field per question. The set button hands
/// the answers back and the screen stays, with what was typed, until its presenter has the
/// service's answer (it dismisses the screen, or tells the cardholder to answer again); the close
/// image dismisses it and hands back nothing; the support button dials support. It sends no
/// request itself. Answers are kept per question while they are typed, so rows scrolled out of
/// view are checked and sent like the others.
class NuvQuestionsViewController : public ui::ViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
    FOUNDATION_OBJECT(NuvQuestionsViewController)
public:
    static const char* const storyboardIdentifier;
    /// Registers the scene in the storyboard "NuvCD"; the framework's start-up calls it.
    static void registerScene();

    /// The questions, in the order of the reply.
    std::optional<std::vector<std::string>> questionArray;
    /// Receives the answers: one {question: answer} object per question, in order.
    std::function<void(const foundation::Json& answers)> questionsDictionaryClosure;
    /// Runs when the cardholder closes the screen.
    std::function<void()> manualClosure;

    std::shared_ptr<ui::Button> setButton() const { return setButton_.lock(); }
    std::shared_ptr<ui::Button> supportButton() const { return supportButton_.lock(); }
    std::shared_ptr<ui::Label> qaHeaderLable() const { return qaHeaderLable_.lock(); }
    std::shared_ptr<ui::TableView> tableView() const { return tableView_.lock(); }
    std::shared_ptr<ui::ImageView> closeImageView() const { return closeImageView_.lock(); }

    void setButtonClicked(ui::Button& sender);
    void closeClicked();
    void callAction(ui::Button& sender);

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAt(ui::TableView& tableView,
                                                    const ui::IndexPath& indexPath) override;

protected:
    explicit NuvQuestionsViewController(const ui::Coder& coder)
        : ui::ViewController(coder) {}
    void viewDidLoad() override;

private:
    static void buildSceneView(ui::ViewController& controller);

    std::weak_ptr<ui::Button> setButton_;
    std::weak_ptr<ui::Button> supportButton_;
    std::weak_ptr<ui::Label> qaHeaderLable_;
    std::weak_ptr<ui::TableView> tableView_;
    std::weak_ptr<ui::ImageView> closeImageView_;
    /// One answer per question, as typed.
    std::vector<std::string> answers_;
};

} // namespace quelvarin
