/*
 * Drives the transaction-limit screen through the shared fixture the way a cardholder would, and
 * checks each result twice: in the card service's state and request log, and on the screen's
 * sections and rows. Most tests open the screen with `openLimits`, expand a channel with
 * `tapHeader`, open its form, enter an amount by typing, pasting or a quick-amount chip, then save
 * and dismiss the success alert. `TransactionLimitFailure` adds `saveATM` for tests that give
 * `setPreferences` a failing reply. `TransactionLimitUnexpectedBody` repeats that path once for
 * each entry of `servicetest::unexpectedBodies`. The helpers read `screen`, so it must point at
 * the presented limits controller before any section helper is called.
 */
#include "TransactionLimitFixture.h"

#include "Quelvarin/service/UnexpectedBodies.h"
#include "Quelvarin/views/ModuleTexts.h"
#include "net/Reachability.h"
#include "testing/Presentation.h"

namespace limitstest {

using cardservice::Fault;
using foundation::Json;

// The alert title expected after a 403 and after an empty 200. The match is exact, so the
// lowercase "please" has to stay as it is.
constexpr const char* limitFlowFallback = "Something went wrong. please try again";

/// Everything the cardholder sees of a limit that was set: the success alert, then the row.
class TransactionLimitFlow : public TransactionLimitFlowTest {};

// The fetched preferences give ATM's limit as a JSON number and POS's as a string, and both rows
// must read the same way, for example 25000 as "₹ 25,000".
TEST_F(TransactionLimitFlow, ALimitSentAsANumberShowsLikeOneSentAsText) {
    startService();
    service->setFault("fetchPreferences",
                      Fault::withRecord({{"result",
                                          {{"atm", true},
                                           {"pos", true},
                                           {"limitConfig",
                                            {{{"txnType", "ATM"}, {"dailyLimitValue", 25000}},
                                             {{"txnType", "POS"}, {"dailyLimitValue", "50000"}}}}}}}));
    // `openLimits` is not used here, so the test taps the card tile itself and sets `screen` from
    // the presented controller before `sectionOf` and `row` read it.
    const auto card = presentCard();
    ASSERT_TRUE(card && events.tap(card->nuv_transaction_limit_view()));
    settle();
    screen = app.presentedScreen<quelvarin::TransactionLimitViewController>();
    ASSERT_TRUE(screen);
    for (const auto& [channel, shown] : {std::pair{"ATM", "₹ 25,000"}, std::pair{"POS", "₹ 50,000"}}) {
        ASSERT_TRUE(tapHeader(sectionOf(channel))) << channel;
        const auto limit = row(sectionOf(channel));
        ASSERT_TRUE(limit) << channel;
        EXPECT_FALSE(limit->editView.lock()->isHidden()) << channel << ": a known limit shows first";
        EXPECT_EQ(shownLimit(sectionOf(channel)), shown) << channel;
    }
}

// The test tenant lists five channels in this order, and each starts collapsed.
TEST_F(TransactionLimitFlow, TheTileOpensTheChannelsTheTenantListsWithTheCardsLimits) {
    ASSERT_TRUE(openLimits());
    EXPECT_EQ(screen->navigationTitleLbl()->text(), "Transaction Limits");
    std::vector<std::string> channels;
    for (const auto& section : screen->limitSections) {
        channels.emplace_back(quelvarin::rawValue(section.key));
        EXPECT_TRUE(section.collapsed);
    }
    EXPECT_EQ(channels, (std::vector<std::string>{"ATM", "POS", "ECOM", "CONTACTLESS", "INTERNATIONAL"}));
    // A collapsed section reports no rows, so `row` has nothing to find until its header is
    // tapped.
    EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(cardtest::textOf(header(0)->titleLabel.lock()), "ATM Withdrawal");

    // Expanding POS shows the display state rather than the form, because the card already holds a
    // POS limit of 50000.
    ASSERT_TRUE(tapHeader(sectionOf("POS")));
    const auto pos = row(sectionOf("POS"));
    ASSERT_TRUE(pos);
    EXPECT_FALSE(pos->editView.lock()->isHidden()) << "a known limit shows first";
    EXPECT_EQ(shownLimit(sectionOf("POS")), "₹ 50,000");
    EXPECT_FALSE(pos->editButton.lock()->isHidden());
}

// Each pass leaves its section collapsed at the end, so the next channel starts from the same
// state.
TEST_F(TransactionLimitFlow, ATypedDailyLimitIsSetForEachChannel) {
    ASSERT_TRUE(openLimits());
    const std::pair<const char*, const char*> typed[] = {{"ATM", "150000"},
                                                         {"POS", "2500"},
                                                         {"ECOM", "45000"},
                                                         {"CONTACTLESS", "3000"},
                                                         {"INTERNATIONAL", "75000"}};
    for (const auto& [channel, amount] : typed) {
        const int section = sectionOf(channel);
        ASSERT_TRUE(openForm(section)) << channel;
        ASSERT_TRUE(typeAmount(section, amount)) << channel;
        saveAndContinue(section);
        // `serviceLimit` returns the stored value as text, so the typed digits compare directly.
        EXPECT_EQ(serviceLimit(channel), amount) << "the card service holds the new limit";
        // The last `limitConfig` entry sent carries the amount as a string, as typed, and not as a
        // number.
        EXPECT_EQ(sentLimits().back(), (Json{{"txnType", channel}, {"dailyLimitValue", amount}}));
        EXPECT_FALSE(row(section)->editView.lock()->isHidden()) << channel << ": back in display state";
        EXPECT_EQ(screen->limitSections[section].items.front().amount, amount);
        // Collapses the section again before the loop moves to the next channel.
        ASSERT_TRUE(tapHeader(section));
    }
    // The first `setPreferences` request must carry exactly three top-level keys: the card's
    // `entityId` from the entry parameters, a string `requestId`, and one more.
    const auto request = service->requestLog().entries("setPreferences").front().request;
    EXPECT_EQ(request["entityId"], quelvarin::NuvCD::shared()->nuvCDParams()->at("entityId"));
    EXPECT_TRUE(request["requestId"].is_string());
    EXPECT_EQ(request.size(), 3u);
}

TEST_F(TransactionLimitFlow, TheRowShowsTheNewLimitGroupedAfterSuccess) {
    ASSERT_TRUE(openLimits());
    const int atm = sectionOf("ATM");
    ASSERT_TRUE(openForm(atm));
    ASSERT_TRUE(typeAmount(atm, "150000"));
    // The field regroups while the cardholder types: 150000 is shown with Indian grouping as "₹
    // 1,50,000".
    EXPECT_EQ(amountField(atm)->text(), "₹ 1,50,000");
    saveAndContinue(atm);
    EXPECT_EQ(shownLimit(atm), "₹ 1,50,000");
}

TEST_F(TransactionLimitFlow, AQuickAmountIsSetForEachChannel) {
    ASSERT_TRUE(openLimits());
    const std::pair<const char*, const char*> chosen[] = {{"ATM", "10000"},
                                                          {"POS", "25000"},
                                                          {"ECOM", "15000"},
                                                          {"CONTACTLESS", "5000"},
                                                          {"INTERNATIONAL", "50000"}};
    for (const auto& [channel, amount] : chosen) {
        const int section = sectionOf(channel);
        ASSERT_TRUE(openForm(section)) << channel;
        // The chip at index 1 gives, for each channel, the amount listed beside it in `chosen`.
        ASSERT_TRUE(tapQuickAmount(section, 1)) << channel;
        saveAndContinue(section);
        EXPECT_EQ(serviceLimit(channel), amount) << channel;
        EXPECT_EQ(sentLimits().back(), (Json{{"txnType", channel}, {"dailyLimitValue", amount}}));
        ASSERT_TRUE(tapHeader(section));
    }
}

// The currency symbol can be several letters, and only the digits may reach the service. With
// "AED", the typed 12500 shows as "AED 12,500" but is sent as "12500".
TEST_F(TransactionLimitFlow, AMultiLetterCurrencyIsStrippedNotReadAsTheAmount) {
    ASSERT_TRUE(openLimits());
    for (const char* currency : {"Rs", "AED"}) {
        quelvarin::currencySymbol() = currency;
        const int ecom = sectionOf("ECOM");
        ASSERT_TRUE(openForm(ecom));
        EXPECT_EQ(amountField(ecom)->text(), std::string(currency) + " 30,000");
        ASSERT_TRUE(typeAmount(ecom, "12500"));
        EXPECT_EQ(amountField(ecom)->text(), std::string(currency) + " 12,500");
        saveAndContinue(ecom);
        EXPECT_EQ(serviceLimit("ECOM"), "12500") << currency;
        EXPECT_EQ(shownLimit(ecom), std::string(currency) + " 12,500");
        // Puts ECOM back to 30000 in both the service state (index 2 of its limits) and the
        // screen's item, so the next currency starts from the same stored limit.
        service->updateState([](auto& state) { state.limits[2].dailyLimitValue = "30000"; });
        screen->limitSections[ecom].items.front().amount = "30000";
        ASSERT_TRUE(tapHeader(ecom));
    }
}

TEST_F(TransactionLimitFlow, AnAmountThatIsNoneOrWouldNotShowAsTypedIsRefusedSayingWhyAndNothingIsSent) {
    ASSERT_TRUE(openLimits());
    const int atm = sectionOf("ATM");
    ASSERT_TRUE(openForm(atm));
    // Builds an entry step that empties the field, pastes `text` and ends editing, so validation
    // runs on the pasted text without typing it key by key.
    const auto pasted = [&](std::string_view text) {
        return [this, atm, text] {
            return eraseAmount(atm) && events.paste(amountField(atm), text) &&
                   events.endEditing(amountField(atm));
        };
    };
    constexpr const char* notANumber = "Enter the amount in digits only";
    constexpr const char* tooManyDigits = "The amount has too many digits";
    constexpr const char* notInForm = "Enter the amount as 2,500.5";
    // Each case pairs a way of entering the amount with the exact alert title the save must show.
    const struct {
        const char* name;
        std::function<bool()> enter;
        const char* told;
    } entries[] = {
        {"empty", [&] { return eraseAmount(atm) && events.endEditing(amountField(atm)); },
         "Enter the amount to set limit"},
        {"letters", pasted("abc"), notANumber},
        {"pasted words", pasted("twenty thousand"), notANumber},
        {"negative", pasted("-5"), notANumber},
        {"exponent", pasted("1e5"), notANumber},
        {"two points", pasted("1.2.3"), notInForm},
        {"no digit before the point", pasted(".5"), notInForm},
        {"a grouping mark where IN groups none", pasted("2500,5"), notInForm},
        // The row could not show these back as typed: the limit set would read "Not known".
        {"more fraction digits than shown", [&] { return typeAmount(atm, "2500.1234"); },
         "Enter at most three decimals"},
        {"more digits than a double keeps", [&] { return typeAmount(atm, "99999999999999999999999"); },
         tooManyDigits},
        {"more digits than a double keeps, still typing",
         [&] { return eraseAmount(atm) && events.typeText(amountField(atm), "99999999999999999999999"); },
         tooManyDigits},
        {"a fraction past what a double keeps", [&] { return typeAmount(atm, "12345678901234567.5"); },
         tooManyDigits},
    };
    // The same ATM form is reused for every case, because a refused save leaves the form open.
    for (const auto& entry : entries) {
        ASSERT_TRUE(entry.enter()) << entry.name;
        ASSERT_TRUE(tapSave(atm)) << entry.name;
        env.runUntilIdle();
        const auto alert = ui::testing::currentAlert();
        ASSERT_TRUE(alert) << entry.name;
        EXPECT_EQ(alert->title(), entry.told) << entry.name;
        // After three seconds the refusal alert must be gone, so the next case starts with no
        // alert showing.
        env.advance(3);
        settle();
        EXPECT_FALSE(ui::testing::currentAlert());
    }
    // None of the refused saves reached the service, and ATM keeps its seeded limit of 20000.
    EXPECT_TRUE(sentLimits().empty());
    EXPECT_EQ(serviceLimit("ATM"), "20000");
    EXPECT_EQ(app.presentedScreen<quelvarin::TransactionLimitViewController>(), screen) << "the screen stays";
}

// Tapping Edit hides the display view and fills the form from the stored limit. Collapsing and
// expanding the section then shows the display state again, not the half-edited form.
TEST_F(TransactionLimitFlow, EditingThenClosingAndOpeningShowsTheLimitAgain) {
    ASSERT_TRUE(openLimits());
    const int pos = sectionOf("POS");
    ASSERT_TRUE(tapHeader(pos));
    ASSERT_TRUE(tapEdit(pos));
    EXPECT_TRUE(row(pos)->editView.lock()->isHidden());
    EXPECT_EQ(amountField(pos)->text(), "₹ 50,000") << "the form starts from the stored limit";
    ASSERT_TRUE(tapHeader(pos));
    EXPECT_EQ(table()->numberOfRowsInSection(pos), 0);
    ASSERT_TRUE(tapHeader(pos));
    EXPECT_FALSE(row(pos)->editView.lock()->isHidden());
}

// Only the first `setPreferences` reply is held back, by 800 ms, so ATM's reply arrives after
// POS's. Each reply must still update only the channel it was sent for.
TEST_F(TransactionLimitFlow, EachReplyUpdatesTheRowOfItsOwnChannel) {
    ASSERT_TRUE(openLimits());
    const int atm = sectionOf("ATM");
    const int pos = sectionOf("POS");
    ASSERT_TRUE(tapHeader(atm));
    ASSERT_TRUE(tapHeader(pos));
    // The loading overlay keeps a cardholder from saving twice at once; a host's code is not kept
    // from it. The older request's reply comes last.
    service->setFault("setPreferences", Fault::delayed(std::chrono::milliseconds(800)).once());
    screen->setLimitPreferenceRequest("1000", "ATM");
    screen->setLimitPreferenceRequest("2000", "POS");
    settle();
    EXPECT_EQ(screen->limitSections[atm].items.front().amount, "1000");
    EXPECT_EQ(screen->limitSections[pos].items.front().amount, "2000");
    EXPECT_EQ(serviceLimit("ATM"), "1000");
    EXPECT_EQ(serviceLimit("POS"), "2000");
    // Both successes leave a single success alert, and one Continue tap removes it.
    ASSERT_TRUE(tapContinue()) << "one alert for both";
    EXPECT_FALSE(screen->genericAlertView);
    revealRow(atm);
    EXPECT_EQ(shownLimit(atm), "₹ 1,000");
    revealRow(pos);
    EXPECT_EQ(shownLimit(pos), "₹ 2,000");
}

// The back image closes the limits screen and leaves the card screen presented.
TEST_F(TransactionLimitFlow, TheBackImageReturnsToTheCardScreen) {
    ASSERT_TRUE(openLimits());
    ASSERT_TRUE(events.tap(screen->backimage()));
    settle();
    EXPECT_TRUE(app.presentedScreen<quelvarin::NuvCDViewController>());
}

// While offline, the save makes no request and logs "No Internet" instead of showing an alert. The
// row falls back to the stored 50000. Once back online, the same amount saves normally.
TEST_F(TransactionLimitFlow, ASaveOfflineShowsTheStoredLimitAgainAndWorksOnline) {
    ASSERT_TRUE(openLimits());
    const int pos = sectionOf("POS");
    ASSERT_TRUE(openForm(pos));
    ASSERT_TRUE(typeAmount(pos, "7000"));
    net::Reachability::shared().force(false);
    const auto requestsBefore = service->requestLog().size();
    ASSERT_TRUE(tapSave(pos));
    settle();
    EXPECT_EQ(service->requestLog().size(), requestsBefore) << "nothing reached the card service";
    EXPECT_NE(env.consoleText().find("No Internet"), std::string::npos);
    EXPECT_FALSE(screen->genericAlertView);
    revealRow(pos);
    EXPECT_FALSE(row(pos)->editView.lock()->isHidden()) << "the row is back in display state";
    EXPECT_EQ(shownLimit(pos), "₹ 50,000");
    EXPECT_EQ(screen->limitSections[pos].items.front().amount, "50000");

    net::Reachability::shared().force(true);
    ASSERT_TRUE(tapEdit(pos));
    revealRow(pos);
    ASSERT_TRUE(typeAmount(pos, "7000"));
    saveAndContinue(pos);
    EXPECT_EQ(serviceLimit("POS"), "7000");
    EXPECT_EQ(shownLimit(pos), "₹ 7,000");
}

// With no stored limit there is no value to fall back to, so an offline save keeps the entry form
// and clears both the field and the item's amount.
TEST_F(TransactionLimitFlow, ASaveOfflineWithoutAStoredLimitEmptiesTheForm) {
    ASSERT_TRUE(openLimits("no-limits"));
    const int atm = sectionOf("ATM");
    ASSERT_TRUE(tapHeader(atm));
    revealRow(atm);
    ASSERT_TRUE(typeAmount(atm, "7000"));
    net::Reachability::shared().force(false);
    ASSERT_TRUE(tapSave(atm));
    settle();
    EXPECT_TRUE(sentLimits().empty());
    revealRow(atm);
    EXPECT_TRUE(row(atm)->editView.lock()->isHidden()) << "still the entry form";
    EXPECT_EQ(amountField(atm)->text(), "") << "what was typed was never set";
    EXPECT_EQ(screen->limitSections[atm].items.front().amount, "");
}

/// A failed limit request, whatever its reply, sets nothing on the screen or at the service.
class TransactionLimitFailure : public TransactionLimitFlow {
protected:
    // The ASSERTs here end only this helper. A failure inside it does not stop the calling test,
    // which goes on to check the alert.
    void saveATM() {
        const int atm = sectionOf("ATM");
        ASSERT_TRUE(openForm(atm));
        ASSERT_TRUE(typeAmount(atm, "9000"));
        ASSERT_TRUE(tapSave(atm));
        settle();
    }
};

// A 401 ends the session three seconds later with exactly one "SESSION_EXPIRED" closing, and the
// limit at the service is unchanged.
TEST_F(TransactionLimitFailure, A401EndsTheSessionOnce) {
    ASSERT_TRUE(openLimits("setPreferences=401"));
    saveATM();
    env.advance(3);
    settle();
    EXPECT_EQ(app.closings, std::vector<std::string>{"SESSION_EXPIRED"});
    EXPECT_FALSE(app.presentedNavigation());
    EXPECT_EQ(serviceLimit("ATM"), "20000");
}

// A 403 first shows the fallback alert. The single closing is reported only once that alert has
// gone.
TEST_F(TransactionLimitFailure, A403ShowsTheFallbackThenEndsOnce) {
    ASSERT_TRUE(openLimits("setPreferences=403"));
    saveATM();
    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), limitFlowFallback);
    EXPECT_TRUE(app.closings.empty()) << "not before the alert has gone";
    env.advance(3);
    settle();
    EXPECT_EQ(app.closings, std::vector<std::string>{"SOMETHING_WENTWORNG"});
    EXPECT_FALSE(app.presentedNavigation());
}

// The 500 fault applies to one request only, so the retried request succeeds. The retry resends
// the same `limitConfig` under a new `requestId`.
TEST_F(TransactionLimitFailure, A500OffersRetryWhichSendsTheSameLimitAgain) {
    ASSERT_TRUE(openLimits());
    service->setFault("setPreferences", Fault::error(500, "QD9999", "Limits are being updated").once());
    saveATM();
    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Error");
    EXPECT_EQ(alert->message(), "Limits are being updated");
    EXPECT_EQ(serviceLimit("ATM"), "20000");
    ASSERT_TRUE(ui::testing::tapAlertAction("Retry"));
    settle();
    const auto sent = service->requestLog().entries("setPreferences");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].request["limitConfig"], sent[1].request["limitConfig"]);
    EXPECT_NE(sent[0].request["requestId"], sent[1].request["requestId"]);
    EXPECT_EQ(serviceLimit("ATM"), "9000");
    ASSERT_TRUE(tapContinue());
    revealRow(sectionOf("ATM"));
    EXPECT_EQ(shownLimit(sectionOf("ATM")), "₹ 9,000");
}

// Cancel sends nothing more, shows no success alert and keeps the old ATM amount. The screen stays
// open and no closing is reported.
TEST_F(TransactionLimitFailure, A500CancelChangesNothing) {
    ASSERT_TRUE(openLimits("setPreferences=500"));
    saveATM();
    ASSERT_TRUE(ui::testing::tapAlertAction("Cancel"));
    settle();
    EXPECT_EQ(service->requestLog().entries("setPreferences").size(), 1u);
    EXPECT_FALSE(screen->genericAlertView);
    EXPECT_EQ(screen->limitSections[sectionOf("ATM")].items.front().amount, "20000");
    EXPECT_EQ(app.presentedScreen<quelvarin::TransactionLimitViewController>(), screen);
    EXPECT_TRUE(app.closings.empty());
}

// A 200 with an empty body counts as a failure: the fallback alert appears and a console line is
// logged. The navigation then closes without any closing reported to the host.
TEST_F(TransactionLimitFailure, AnEmpty200IsAFailureThatClosesWithoutTellingTheHost) {
    ASSERT_TRUE(openLimits("setPreferences=200:empty"));
    saveATM();
    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), limitFlowFallback);
    EXPECT_FALSE(screen->genericAlertView) << "no success alert";
    EXPECT_NE(env.consoleText().find("Error in setLimitPreferenceRequest"), std::string::npos);
    env.advance(3);
    settle();
    EXPECT_TRUE(app.closings.empty());
    EXPECT_FALSE(app.presentedNavigation());
    EXPECT_EQ(screen->limitSections[sectionOf("ATM")].items.front().amount, "20000");
}

class TransactionLimitUnexpectedBody : public TransactionLimitFailure,
                                       public ::testing::WithParamInterface<servicetest::UnexpectedBody> {};

// For each unexpected body, the failure alert's title must match that body's expected title, and
// the navigation must have closed three seconds later.
TEST_P(TransactionLimitUnexpectedBody, TitlesTheFailureAlertWithTheServicesMessage) {
    ASSERT_TRUE(openLimits());
    service->setFault("setPreferences", servicetest::unexpectedStatus(GetParam().body));
    saveATM();
    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), GetParam().title);
    env.advance(3);
    settle();
    EXPECT_FALSE(app.presentedNavigation());
}

// Each instance is named after the body case, so a failing run names the body that caused it.
INSTANTIATE_TEST_SUITE_P(EachBody, TransactionLimitUnexpectedBody,
                         ::testing::ValuesIn(servicetest::unexpectedBodies),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace limitstest
