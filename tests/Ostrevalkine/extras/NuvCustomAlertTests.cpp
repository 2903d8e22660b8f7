#include "Ostrevalkine/controls/NuvControlTestFixture.h"

#include "Ostrevalkine/extras/NuvCustomAlert.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "foundation/NotificationCenter.h"
#include "keyboard/Manager.h"
#include "ui/app/Application.h"
#include "ui/graphics/Layer.h"
#include "ui/text/SoftwareKeyboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace custom_alert_test {

using namespace controls_test;
using ostrevalkine::NuvCustomAlert;
using Position = NuvCustomAlert::AlertFramePosition;
using Kind = NuvCustomAlert::buttonType;

/// A host that records each press, and whether the alert was still presented when told.
class CustomAlertRecorder : public ostrevalkine::NuvCustomAlertDelegate {
public:
    void submitButtonPressed(NuvCustomAlert& alert, std::int64_t tag) override {
        record("submit", alert, tag);
    }
    void secondaryButtonPressed(NuvCustomAlert& alert, std::int64_t tag) override {
        record("secondary", alert, tag);
    }
    void closeButtonPressed(NuvCustomAlert& alert, std::int64_t tag) override { record("close", alert, tag); }

    struct Press {
        std::string button;
        NuvCustomAlert* alert;
        std::int64_t tag;
        bool stillPresented;
        std::string text;
    };
    std::vector<Press> presses;

private:
    void record(std::string button, NuvCustomAlert& alert, std::int64_t tag) {
        presses.push_back({std::move(button), &alert, tag,
                           alert.presentingViewController() != nullptr && !alert.isBeingDismissed(),
                           alert.text});
    }
};

class NuvCustomAlertTest : public ControlTest {
protected:
    /// A new alert on the library's interface file with the recorder as delegate.
    std::shared_ptr<NuvCustomAlert> makeAlert() {
        auto alert = NuvCustomAlert::create();
        alert->delegate = recorder;
        alert->alertTag = 42;
        alert->alertTitle = "Name your card";
        alert->alertMessage = "The name shows on the card screen.";
        return alert;
    }
    /// Shows `alert` and lets its presentation finish.
    void showAlert(const std::shared_ptr<NuvCustomAlert>& alert) {
        alert->show();
        env.advance(1);
        env.layout();
    }
    static std::shared_ptr<ui::View> outlet(const std::weak_ptr<ui::View>& view) { return view.lock(); }
    static ui::Rect cardFrame(NuvCustomAlert& alert) {
        const auto card = alert.outlets().alertView.lock();
        return card->convert(card->bounds(), alert.view());
    }

    std::shared_ptr<CustomAlertRecorder> recorder = std::make_shared<CustomAlertRecorder>();
};

TEST_F(NuvCustomAlertTest, DefaultsShowACentredWhiteCardOverAGreyDimmingLayer) {
    const auto alert = makeAlert();
    showAlert(alert);
    ASSERT_EQ(root->presentedViewController(), alert);
    EXPECT_EQ(alert->modalPresentationStyle(), ui::ModalPresentationStyle::overCurrentContext);
    EXPECT_EQ(alert->modalTransitionStyle(), ui::ModalTransitionStyle::crossDissolve);
    const auto& outlets = alert->outlets();
    EXPECT_EQ(outlets.alertView.lock()->backgroundColor(), ui::Color::white());
    EXPECT_EQ(outlets.alertView.lock()->layer()->cornerRadius(), 20);
    EXPECT_EQ(in(light, *outlets.backgroundImgView.lock()->backgroundColor()),
              in(light, ostrevalkine::NuvPalette::DavysGrey100().withAlphaComponent(0.8)));
    EXPECT_EQ(outlets.submitButton.lock()->title(), "Ok");
    EXPECT_EQ(outlets.textField.lock()->placeholder(), "Type Here");
    EXPECT_FALSE(outlets.textFieldView.lock()->isHidden());
    EXPECT_FALSE(outlets.secondaryView.lock()->isHidden());
    EXPECT_TRUE(outlets.statusView.lock()->isHidden()) << "no status image";
    EXPECT_EQ(outlets.titleLabel.lock()->text(), "Name your card");
    EXPECT_TRUE(outlets.closeButton.lock()->backgroundImage());
    EXPECT_DOUBLE_EQ(cardFrame(*alert).midY(), alert->view()->bounds().midY());
}

TEST_F(NuvCustomAlertTest, TheHostsSettingsAreAppliedOnceWhenTheViewLoads) {
    const auto alert = makeAlert();
    alert->alertBgColor = ui::Color::lightGray();
    alert->bgImgColor = ui::Color::blue();
    alert->alertTitleColor = ui::Color::red();
    alert->alertMessageColor = ui::Color::green();
    alert->titleFont = ui::Font::systemFont(22);
    alert->messageFont = ui::Font::systemFont(11);
    alert->closeTintColor = ui::Color::darkGray();
    alert->statusImage = bundleImage("radioSelectLight.png");
    alert->submitButtonTitle = "Save";
    alert->placeHolderText = "Card name";
    alert->loadViewIfNeeded();
    const auto& o = alert->outlets();
    EXPECT_EQ(o.alertView.lock()->backgroundColor(), ui::Color::lightGray());
    EXPECT_EQ(o.backgroundImgView.lock()->backgroundColor(), ui::Color::blue().withAlphaComponent(0.8));
    EXPECT_EQ(o.titleLabel.lock()->textColor(), ui::Color::red());
    EXPECT_EQ(o.messageLabel.lock()->textColor(), ui::Color::green());
    EXPECT_EQ(o.titleLabel.lock()->font(), ui::Font::systemFont(22));
    EXPECT_EQ(o.messageLabel.lock()->font(), ui::Font::systemFont(11));
    EXPECT_EQ(o.closeButton.lock()->tintColor(), ui::Color::darkGray());
    EXPECT_TRUE(ui::sameImage(o.statusImageView.lock()->image(), alert->statusImage));
    EXPECT_FALSE(o.statusView.lock()->isHidden());
    EXPECT_EQ(o.submitButton.lock()->title(), "Save");
    EXPECT_EQ(o.textField.lock()->placeholder(), "Card name");

    alert->alertTitle = "Changed later";
    alert->submitButtonTitle = "Later";
    env.layout();
    EXPECT_EQ(o.titleLabel.lock()->text(), "Name your card") << "settings are read once";
    EXPECT_EQ(o.submitButton.lock()->title(), "Save");
}

TEST_F(NuvCustomAlertTest, TheCloseImageIsTheLibrarysTemplate) {
    const auto alert = makeAlert();
    ASSERT_TRUE(alert->closeImage);
    EXPECT_EQ(alert->closeImage->renderingMode(), ui::Image::RenderingMode::alwaysTemplate);
    alert->loadViewIfNeeded();
    EXPECT_TRUE(ui::sameImage(alert->outlets().closeButton.lock()->backgroundImage(), alert->closeImage));
}

TEST_F(NuvCustomAlertTest, TitleAndMessageRowsHideOnlyForNoTextOrTheEmptyText) {
    struct Case {
        std::optional<std::string> text;
        bool hidden;
    };
    for (const auto& c :
         std::vector<Case>{{std::nullopt, true}, {"", true}, {" ", false}, {"Hello", false}}) {
        auto alert = makeAlert();
        alert->alertTitle = c.text;
        alert->alertMessage = c.text;
        alert->loadViewIfNeeded();
        EXPECT_EQ(outlet(alert->outlets().titleView)->isHidden(), c.hidden) << c.text.value_or("(none)");
        EXPECT_EQ(outlet(alert->outlets().messageView)->isHidden(), c.hidden) << c.text.value_or("(none)");
    }
}

TEST_F(NuvCustomAlertTest, TheCardSitsFiftyPointsFromTheTopOrTheBottom) {
    for (const auto position : {Position::Top, Position::Bottom}) {
        auto alert = makeAlert();
        alert->posistion = position;
        showAlert(alert);
        const auto card = cardFrame(*alert);
        if (position == Position::Top) {
            EXPECT_DOUBLE_EQ(card.minY(), 50);
        } else {
            EXPECT_DOUBLE_EQ(card.maxY(), alert->view()->bounds().maxY() - 50);
        }
        alert->dismiss(false);
        env.advance(1);
    }
}

TEST_F(NuvCustomAlertTest, TheButtonListHidesRows) {
    struct Case {
        std::vector<Kind> list;
        bool secondaryHidden;
        bool fieldHidden;
    };
    for (const auto& c : std::vector<Case>{{{Kind::primary}, true, false},
                                           {{Kind::secondary}, true, true},
                                           {{}, false, false},
                                           {{Kind::secondary, Kind::primary}, false, false},
                                           {{Kind::primary, Kind::primary}, false, false}}) {
        auto alert = makeAlert();
        alert->enableButtonList = c.list;
        alert->loadViewIfNeeded();
        EXPECT_EQ(outlet(alert->outlets().secondaryView)->isHidden(), c.secondaryHidden) << c.list.size();
        EXPECT_EQ(outlet(alert->outlets().textFieldView)->isHidden(), c.fieldHidden) << c.list.size();
        EXPECT_FALSE(outlet(alert->outlets().submitView)->isHidden());
    }
}

TEST_F(NuvCustomAlertTest, TypingFollowsTheField) {
    const auto alert = makeAlert();
    std::vector<std::string> changes;
    alert->didChange = [&](const std::string& text) { changes.push_back(text); };
    showAlert(alert);
    const auto field = alert->outlets().textField.lock();
    ASSERT_TRUE(events.typeText(field, "abc"));
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "abc"}));
    EXPECT_EQ(alert->text, "abc");
}

TEST_F(NuvCustomAlertTest, TheKeyboardLiftsTheCardJustClearOfItAndTheDimmingStaysOnTheWholeScreen) {
    constexpr double gap = 10;
    const struct {
        Position position;
        std::optional<double> keyboardHeight; // nothing: the keyboard that typing brings up
        bool keyboardManager;                 // the host keeps inputs clear of the keyboard too
    } cases[] = {
        {Position::Top, std::nullopt, false},    {Position::Center, std::nullopt, false},
        {Position::Bottom, std::nullopt, false}, {Position::Center, 400, false},
        {Position::Bottom, 560, false},          {Position::Bottom, std::nullopt, true},
        {Position::Center, 400, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "position " << static_cast<int>(c.position) << ", keyboard "
                     << c.keyboardHeight.value_or(0) << ", manager " << c.keyboardManager);
        keyboard::Manager::shared().setEnable(c.keyboardManager);
        const auto alert = makeAlert();
        alert->posistion = c.position;
        showAlert(alert);
        const auto field = alert->outlets().textField.lock();
        const auto card = alert->outlets().alertView.lock();
        const auto dimming = alert->outlets().backgroundImgView.lock();
        const auto inWindow = [](const ui::View& view) { return view.convert(view.bounds(), nullptr); };
        const ui::Rect resting = inWindow(*card);

        ASSERT_TRUE(events.typeText(field, "Travel"));
        if (c.keyboardHeight) {
            const ui::Rect tall{0, window->bounds().height() - *c.keyboardHeight, window->bounds().width(),
                                *c.keyboardHeight};
            foundation::NotificationCenter::defaultCenter().post(
                ui::SoftwareKeyboard::willShowNotification,
                foundation::Json{{ui::SoftwareKeyboard::frameEndKey, ui::SoftwareKeyboard::json(tall)}});
        }
        env.layout();
        const double keyboardTop =
            window->bounds().height() - c.keyboardHeight.value_or(ui::SoftwareKeyboard::standardHeight);
        const double safeTop = window->safeAreaInsets().top;
        const ui::Rect lifted = inWindow(*card);
        EXPECT_EQ(inWindow(*dimming), window->bounds()) << "the dimming covers the whole screen";
        EXPECT_FALSE(keyboard::Manager::shared().movedView()) << "nothing else moves";
        EXPECT_DOUBLE_EQ(lifted.height(), resting.height());
        EXPECT_GE(lifted.minY(), safeTop) << "the title and close button stay on screen";
        if (resting.maxY() + gap <= keyboardTop) {
            EXPECT_EQ(lifted, resting) << "already clear of the keyboard";
        } else if (resting.height() + gap <= keyboardTop - safeTop) {
            EXPECT_DOUBLE_EQ(lifted.maxY(), keyboardTop - gap) << "lifted no more than it needs";
        } else {
            EXPECT_DOUBLE_EQ(lifted.minY(), safeTop) << "too tall to clear it: as high as it goes";
        }

        // Another notification for the same keyboard lifts it no further.
        const ui::Rect shown = ui::SoftwareKeyboard::shared().frame();
        if (!c.keyboardHeight) {
            foundation::NotificationCenter::defaultCenter().post(
                ui::SoftwareKeyboard::willShowNotification,
                foundation::Json{{ui::SoftwareKeyboard::frameEndKey, ui::SoftwareKeyboard::json(shown)}});
            env.layout();
            EXPECT_EQ(inWindow(*card), lifted);
        }

        ASSERT_TRUE(events.endEditing(field));
        env.layout();
        EXPECT_EQ(inWindow(*card), resting) << "back in its place";
        EXPECT_EQ(inWindow(*dimming), window->bounds());
        ASSERT_TRUE(events.tap(alert->outlets().closeButton.lock()));
        env.advance(1);
    }
}

TEST_F(NuvCustomAlertTest, AKeyboardNotificationWithoutAFrameIsIgnored) {
    const auto alert = makeAlert();
    showAlert(alert);
    const ui::Rect resting = cardFrame(*alert);
    foundation::NotificationCenter::defaultCenter().post(ui::SoftwareKeyboard::willShowNotification);
    env.layout();
    EXPECT_DOUBLE_EQ(alert->view()->frame().minY(), 0);
    EXPECT_EQ(cardFrame(*alert), resting);
}

TEST_F(NuvCustomAlertTest, SubmitStaysWhileSecondaryAndCloseDismissFirst) {
    const auto alert = makeAlert();
    showAlert(alert);
    ASSERT_TRUE(events.typeText(alert->outlets().textField.lock(), "Travel"));
    ASSERT_TRUE(events.endEditing(alert->outlets().textField.lock()));
    ASSERT_TRUE(events.tap(alert->outlets().submitButton.lock()));
    env.advance(1);
    EXPECT_EQ(root->presentedViewController(), alert);
    ASSERT_TRUE(events.tap(alert->outlets().secondaryButton.lock()));
    env.advance(1);
    EXPECT_FALSE(root->presentedViewController());

    showAlert(alert);
    ASSERT_TRUE(events.tap(alert->outlets().closeButton.lock()));
    ASSERT_EQ(recorder->presses.size(), 3u);
    EXPECT_EQ(recorder->presses[0].button, "submit");
    EXPECT_TRUE(recorder->presses[0].stillPresented);
    EXPECT_EQ(recorder->presses[0].text, "Travel");
    EXPECT_EQ(recorder->presses[0].alert, alert.get());
    EXPECT_EQ(recorder->presses[0].tag, 42);
    EXPECT_EQ(recorder->presses[1].button, "secondary");
    EXPECT_FALSE(recorder->presses[1].stillPresented) << "dismissed before the delegate hears";
    EXPECT_EQ(recorder->presses[2].button, "close");
    EXPECT_FALSE(recorder->presses[2].stillPresented);
}

TEST_F(NuvCustomAlertTest, WithoutADelegateCloseStillDismisses) {
    const auto alert = makeAlert();
    alert->delegate.reset();
    showAlert(alert);
    ASSERT_TRUE(events.tap(alert->outlets().submitButton.lock()));
    ASSERT_TRUE(events.tap(alert->outlets().closeButton.lock()));
    env.advance(1);
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(NuvCustomAlertTest, ShowWithoutAWindowPresentsNothing) {
    ui::Application::shared().removeAllWindows();
    const auto alert = makeAlert();
    alert->show();
    env.advance(1);
    EXPECT_FALSE(alert->isViewLoaded());
}

TEST_F(NuvCustomAlertTest, AMissingInterfaceFileLeavesAnEmptyScreen) {
    const auto alert = NuvCustomAlert::create("NoSuchAlert", nullptr);
    alert->loadViewIfNeeded();
    EXPECT_FALSE(alert->outlets().alertView.lock());
    EXPECT_TRUE(alert->view()->subviews().empty());
}

} // namespace custom_alert_test
