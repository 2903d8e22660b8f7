#pragma once

#include "../entry/HostApp.h"
#include "../service/TestKeys.h"
#include "Ostrevalkine/controls/NuvDatePicker.h"
#include "Ostrevalkine/controls/NuvDatePickerToolbar.h"
#include "Ostrevalkine/controls/NuvInputField.h"
#include "Quelvarin/service/ServiceSettings.h"
#include "Quelvarin/transactions/NuvCDTransactionListViewController.h"
#include "cardservice/CardService.h"
#include "cardservice/EnvelopeCodec.h"
#include "cardservice/TransactionBook.h"
#include "cardservice/host/EntryObjectSettings.h"
#include "crypto/Crypto.h"
#include "foundation/TimeZone.h"
#include "hud/ProgressOverlay.h"
#include "net/HttpClient.h"
#include "testing/EventGenerator.h"
#include "testing/Finders.h"
#include "testing/TestEnvironment.h"
#include "ui/lists/TableView.h"
#include "ui/view/Label.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace statementstest {

using List = quelvarin::NuvCDTransactionListViewController;

/// The virtual clock's start: 20 March 2025, 11:20 UTC.
inline std::chrono::system_clock::time_point virtualNow(ui::testing::TestEnvironment& env) {
    return std::chrono::system_clock::time_point(
        std::chrono::milliseconds(static_cast<std::int64_t>(env.clock().now() * 1000)));
}

/// The text of a label, or "<none>".
inline std::string textOf(const std::shared_ptr<ui::Label>& label) {
    return label ? label->text().value_or("<none>") : "<no label>";
}

/// The texts of the visible transaction rows' names, top to bottom.
std::vector<std::string> visibleNames(const List& list);
/// The texts of the visible transaction rows' dates and times, top to bottom.
std::vector<std::string> visibleDates(const List& list);
/// The texts of the visible transaction rows' amounts, top to bottom.
std::vector<std::string> visibleAmounts(const List& list);

/// A host application with the framework's statements flow, its device and its issuer: the shared
/// clock and zone are fixed (UTC), so the card service's days and the list's days agree.
class StatementsTest : public ::testing::Test {
protected:
    StatementsTest() { foundation::TimeZone::setCurrent(foundation::TimeZone::utc()); }

    /// Presents the statements flow and waits for the animations; the list on top, or null.
    std::shared_ptr<List> launch() {
        app.launch(env, quelvarin::NuvFlowType::statements);
        env.layout();
        return app.presentedScreen<List>();
    }
    /// Waits until the request layer has handled `count` replies in all (at most `seconds` of wall
    /// time: a very long reply takes a while under the sanitizers).
    bool awaitReplies(int count, double seconds = 10) {
        return env.runUntil([&] { return hud::ProgressOverlay::shared().dismissCount() >= count; }, seconds);
    }
    /// Lets animations end and lays the windows out.
    void settleScreens() {
        env.advance(entrytest::HostApp::settle);
        env.layout();
    }
    /// Taps the first visible view showing `text`; false when there is none.
    bool tapText(const std::string& text) {
        env.layout();
        const auto view = ui::testing::findByText(text);
        return view && events.tap(view);
    }
    /// Picks `day` in a custom-range field's calendar and taps Done.
    void pickDay(const std::shared_ptr<ostrevalkine::NuvInputField>& field, double day) {
        const auto& picker = ostrevalkine::NuvDatePicker::shared();
        ASSERT_TRUE(events.tap(field->fieldTypeImageView()));
        ASSERT_TRUE(picker->isOpen());
        env.layout();
        ASSERT_TRUE(events.pickDate(picker->date_Picker(), foundation::Date(day)));
        ASSERT_TRUE(events.tap(picker->tool_Bar()->itemViews().at(2)));
    }
    /// Opens `list`'s filter sheet and taps the entry `title`; its request is not waited for.
    void chooseRange(const std::shared_ptr<List>& list, const std::string& title) {
        ASSERT_TRUE(events.tap(list->filterView()));
        settleScreens();
        ASSERT_TRUE(tapText(title)) << title;
        settleScreens();
    }

    ui::testing::TestEnvironment env;
    entrytest::HostApp app{env, {{"en", ""}, {"ar", ""}}};
    ui::testing::EventGenerator events;
};

/// The statements flow against the local card service over real HTTP on loopback, its history
/// dated from the virtual clock.
class LiveStatementsTest : public StatementsTest {
protected:
    void SetUp() override {
        // The client dates its requests by the virtual clock: the service judges them by it.
        cardservice::CardService::Options options;
        options.clock = foundation::Date::now;
        const auto started = service->start(options);
        ASSERT_TRUE(started) << service->lastError();
        service->updateState([&](cardservice::IssuerState& state) {
            state.transactions = cardservice::TransactionBook::sample(virtualNow(env));
        });
        env.useRealTransport();
        quelvarin::ServiceSettings::shared().baseURL = service->baseUrl();
        cardservice::configureEntryObject(*started);
    }
    void TearDown() override {
        net::HttpClient::shared().setTransport(nullptr);
        service->stop();
    }
    /// The inner requests of "fetchTransactions" the service received, oldest first.
    std::vector<foundation::Json> fetches() const {
        std::vector<foundation::Json> requests;
        for (const auto& entry : service->requestLog().entries("fetchTransactions")) {
            requests.push_back(entry.request);
        }
        return requests;
    }

    std::shared_ptr<cardservice::CardService> service = cardservice::CardService::create();
};

/// The statements flow against the scripted transport: the test answers each request itself, in
/// any order, sealed as the card service would seal it.
class ScriptedStatementsTest : public StatementsTest {
protected:
    ScriptedStatementsTest() {
        auto& entry = *quelvarin::NuvCD::shared();
        entry.nuvTenantName() = "ZEMORAK";
        entry.nuvCDParams() = foundation::Json{{"entityId", 100245}};
        entry.privateKeyString() = appKeys.privateKey;
        entry.serverPublicString() = serviceKeys.publicKey;
        entry.dynamicURLString() = "https://svc.example/api?sid=1|tok123";
    }
    /// Answers request `index` with `reply` sealed under the session's secret and status 200.
    bool answerSealed(std::size_t index, const foundation::Json& reply) {
        return env.scriptedTransport().answer(index,
                                              {200, codec.sealReply(reply).value_or(""), {}, std::nullopt});
    }
    /// A reply of one transaction per description, all debits of 100.
    static foundation::Json replyOf(const std::vector<std::string>& descriptions) {
        auto result = foundation::Json::array();
        for (const auto& description : descriptions) {
            result.push_back({{"description", description},
                              {"amount", 100},
                              {"type", "DEBIT"},
                              {"created", 1742400000000}});
        }
        return {{"result", result}, {"exception", ""}};
    }
    /// The inner request the client sent as request `index`.
    foundation::Json sentRequest(std::size_t index) {
        const auto requests = env.scriptedTransport().requests();
        const auto body =
            foundation::parseJson(index < requests.size() ? requests[index].body.value_or("") : "");
        const auto plain =
            body && body->is_object() ? codec.open(body->value("encryptedReq", "")) : std::nullopt;
        const auto envelope = foundation::parseJson(plain.value_or(""));
        return envelope && envelope->contains("request") ? envelope->at("request") : foundation::Json();
    }

    servicetest::HexKeyPair serviceKeys = servicetest::p256KeyPair();
    servicetest::HexKeyPair appKeys = servicetest::p256KeyPair();
    cardservice::EnvelopeCodec codec = *cardservice::EnvelopeCodec::forKeys(
        *crypto::hexDecode(serviceKeys.privateKey), *crypto::hexDecode(appKeys.publicKey));
};

} // namespace statementstest
