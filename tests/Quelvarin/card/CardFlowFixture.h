#pragma once

#include "Quelvarin/card/NuvCDViewController.h"
#include "Quelvarin/card/NuvQuestionsViewController.h"
#include "Quelvarin/card/Nuv_QuestiosnTableViewCell.h"
#include "Quelvarin/entry/HostApp.h"
#include "Quelvarin/service/ServiceSettings.h"
#include "Quelvarin/views/OTPFieldView.h"
#include "Quelvarin/views/OTPTextField.h"
#include "Quelvarin/views/OTPView.h"
#include "cardservice/CardService.h"
#include "cardservice/host/EntryObjectSettings.h"
#include "hud/ProgressOverlay.h"
#include "net/CurlTransport.h"
#include "net/HttpClient.h"
#include "testing/EventGenerator.h"
#include "testing/Finders.h"
#include "testing/Presentation.h"
#include "testing/TestEnvironment.h"
#include "ui/controls/Button.h"
#include "ui/lists/TableView.h"
#include "ui/text/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cardtest {

using Outcome = auth::ScriptedAuthenticator::Outcome;

/// The host's language folders: English, and Arabic with the card screen's texts.
inline std::map<std::string, std::string> hostTables() {
    return {{"en", ""},
            {"ar", "\"My Cards\" = \"بطاقاتي\";\n"
                   "\"Valid Thru\" = \"صالحة حتى\";\n"
                   "\"CVV\" = \"رمز الأمان\";\n"
                   "\"Transaction Limits\" = \"حدود المعاملات\";\n"
                   "\"Manage Card\" = \"إدارة البطاقة\";\n"
                   "\"Recent Transactions\" = \"أحدث المعاملات\";\n"
                   "\"View all\" = \"عرض الكل\";\n"
                   "\"Copy\" = \"نسخ\";\n"}};
}

/// The real transport, counting the requests whose reply has not come back yet.
class WatchedTransport final : public net::Transport {
    FOUNDATION_OBJECT(WatchedTransport)
public:
    void send(const net::WireRequest& request, std::function<void(net::RawResponse)> done) override {
        ++*pending_;
        inner_->send(request, [pending = pending_, done = std::move(done)](net::RawResponse response) {
            done(std::move(response));
            --*pending;
        });
    }
    int pending() const { return *pending_; }

private:
    std::shared_ptr<net::Transport> inner_ =
        foundation::make<net::CurlTransport>(net::CurlTransport::Settings{});
    std::shared_ptr<std::atomic<int>> pending_ = std::make_shared<std::atomic<int>>(0);
};

/// The card flow as an issuer's app runs it: a host presenting the framework against the local card
/// service over real HTTP on loopback, with the settings the service printed.
class CardFlowTest : public ::testing::Test {
protected:
    // The client's keep-alive connections close first, so the service stops without waiting them out.
    void TearDown() override {
        net::HttpClient::shared().setTransport(nullptr);
        transport.reset();
        service->stop();
    }

    /// Starts the service in `scenario` (see `cardservice::Scenario`) and configures the host.
    void startService(std::string_view scenario = "") {
        if (!scenario.empty()) {
            ASSERT_TRUE(service->applyScenario(scenario)) << scenario;
        }
        // The client dates its requests by the virtual clock: the service judges them by it.
        cardservice::CardService::Options options;
        options.clock = foundation::Date::now;
        const auto started = service->start(options);
        ASSERT_TRUE(started) << service->lastError();
        net::HttpClient::shared().setTransport(transport);
        quelvarin::ServiceSettings::shared().baseURL = service->baseUrl();
        cardservice::configureEntryObject(*started);
    }

    /// Presents the card flow and lets the chain run; the card screen, or null.
    std::shared_ptr<quelvarin::NuvCDViewController> presentCard() {
        app.launch(env, quelvarin::NuvFlowType::card);
        settle();
        return app.presentedScreen<quelvarin::NuvCDViewController>();
    }

    /// Presents the card flow and runs until a request of `operation` is on its way while nothing
    /// covers the card screen (a delayed reply of another operation lifted the progress overlay); the
    /// card screen, or null.
    std::shared_ptr<quelvarin::NuvCDViewController> presentCardWhileWaitingFor(const std::string& operation) {
        app.launch(env, quelvarin::NuvFlowType::card);
        const auto onItsWay = [&] {
            const auto asked = service->requestLog().entries(operation);
            return !asked.empty() && asked.back().status == 0 && !hud::ProgressOverlay::shared().isVisible();
        };
        if (!env.runUntil(onItsWay, 8)) {
            return nullptr;
        }
        env.layout();
        return app.presentedScreen<quelvarin::NuvCDViewController>();
    }

    /// Runs until every request sent has been answered and handled, letting virtual time pass for
    /// presentations; false when the service never went quiet.
    bool settle() {
        const auto answered = [&] { return transport->pending() == 0; };
        int quiet = 0;
        for (int round = 0; round < 100 && quiet < 2; ++round) {
            const bool idle = env.runUntil(answered, 5);
            env.advance(0.5);
            quiet = idle && answered() ? quiet + 1 : 0;
        }
        env.layout();
        return quiet >= 2;
    }

    /// The endpoints the service received, in order.
    std::vector<std::string> endPoints() const {
        std::vector<std::string> names;
        for (const auto& entry : service->requestLog().entries()) {
            names.push_back(entry.endPoint);
        }
        return names;
    }

    /// The chain's endpoints in order: all but "fetchTransactions", which travels beside the chain.
    std::vector<std::string> chain() const {
        auto names = endPoints();
        std::erase(names, "fetchTransactions");
        return names;
    }

    /// The security questions over the card screen, or null.
    std::shared_ptr<quelvarin::NuvQuestionsViewController> questionsScreen() const {
        const auto card = app.presentedNavigation();
        return card ? std::dynamic_pointer_cast<quelvarin::NuvQuestionsViewController>(
                          card->presentedViewController())
                    : nullptr;
    }

    /// Answers each question on screen, in order, then taps the set button.
    bool answer(const std::vector<std::string>& answers) {
        const auto screen = questionsScreen();
        if (!screen) {
            return false;
        }
        for (std::size_t row = 0; row < answers.size(); ++row) {
            const auto cell = std::dynamic_pointer_cast<quelvarin::Nuv_QuestiosnTableViewCell>(
                screen->tableView()->cellForRow({0, static_cast<int>(row)}));
            if (!cell || !events.typeText(cell->nuv_answerTextField.lock(), answers[row])) {
                return false;
            }
        }
        return events.tap(screen->setButton());
    }

    /// The one-time-password pop-up over the card screen, or null.
    static std::shared_ptr<quelvarin::OTPView> popup(const quelvarin::NuvCDViewController& screen) {
        return screen.otpView();
    }

    /// Types `code` one character at a time into the box that has the focus, as a cardholder does.
    bool typeCode(quelvarin::OTPFieldView& field, std::string_view code) {
        for (const char character : code) {
            std::shared_ptr<quelvarin::OTPTextField> focused;
            for (int index = 0; index < field.fieldsCount; ++index) {
                if (const auto box = field.box(index); box && box->isFirstResponder()) {
                    focused = box;
                }
            }
            if (!focused || !events.typeText(focused, std::string(1, character))) {
                return false;
            }
        }
        return true;
    }

    /// Types the code into the pop-up and taps its proceed button.
    bool enterOTP(const quelvarin::NuvCDViewController& screen, std::string_view code) {
        const auto shown = popup(screen);
        const auto field = shown ? shown->otpView.lock() : nullptr;
        if (!field || !typeCode(*field, code)) {
            return false;
        }
        return events.tap(shown->verifyBtn.lock());
    }

    ui::testing::TestEnvironment env;
    entrytest::HostApp app{env, hostTables()};
    ui::testing::EventGenerator events;
    std::shared_ptr<cardservice::CardService> service = cardservice::CardService::create();
    std::shared_ptr<WatchedTransport> transport = foundation::make<WatchedTransport>();
};

/// A label's text, "" when it has none or is missing.
inline std::string textOf(const std::shared_ptr<ui::Label>& label) {
    return label && label->text() ? *label->text() : "";
}

} // namespace cardtest
