#include "TransactionLimitFixture.h"

// A row without a limit to show can be given one: a channel the preferences leave out, or
// preferences without limits, open with the empty form and the quick amounts; a limit that was sent
// but cannot be shown says "Not known" and "Edit Limit" opens the empty form. A save sends the amount
// and the row then shows what the card service confirmed.

namespace firstlimit {

using cardservice::Fault;
using foundation::Json;

/// The ATM entry of a "fetchPreferences" reply given `value` as its amount.
Fault atmLimitSentAs(Json value) {
    return Fault::reshaped([value](Json& reply) {
        for (auto& limit : reply["result"]["limitConfig"]) {
            if (limit["txnType"] == "ATM") {
                limit["dailyLimitValue"] = value;
            }
        }
    });
}

struct FirstLimitCase {
    const char* name;
    const char* scenario;
    /// How "fetchPreferences" replies, when not as the card service holds it.
    std::optional<Fault> preferences;
    const char* channel;
    /// The row says "Not known" with "Edit Limit", which opens the form.
    bool notKnown;
};

void PrintTo(const FirstLimitCase& limitCase, std::ostream* out) {
    *out << limitCase.name;
}

class FirstLimitTest : public limitstest::TransactionLimitFlowTest,
                       public ::testing::WithParamInterface<FirstLimitCase> {};

TEST_P(FirstLimitTest, TheRowOffersTheFormAndShowsTheLimitSet) {
    const auto& limitCase = GetParam();
    startService(limitCase.scenario);
    if (limitCase.preferences) {
        service->setFault("fetchPreferences", *limitCase.preferences);
    }
    ASSERT_TRUE(presentCard() && openFromCard());
    const int section = sectionOf(limitCase.channel);
    ASSERT_TRUE(tapHeader(section));
    revealRow(section);
    if (limitCase.notKnown) {
        EXPECT_EQ(shownLimit(section), "Not known");
        ASSERT_TRUE(tapEdit(section));
        revealRow(section);
    }
    const auto form = row(section);
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->saveView.lock()->isHidden());
    EXPECT_FALSE(form->quickAmountView.lock()->isHidden()) << "the quick amounts";
    EXPECT_FALSE(form->saveButtonView.lock()->isHidden());
    EXPECT_TRUE(form->editView.lock()->isHidden());
    EXPECT_EQ(amountField(section)->text(), "") << "no amount that was not sent";

    ASSERT_TRUE(typeAmount(section, "7500"));
    ASSERT_TRUE(tapSave(section));
    settle();
    ASSERT_TRUE(screen->genericAlertView);
    EXPECT_EQ(screen->genericAlertView->contentLbl.lock()->text(), "Daily Limit set Successfully");
    ASSERT_TRUE(tapContinue());
    env.layout();
    revealRow(section);
    EXPECT_EQ(sentLimits(),
              std::vector<Json>{(Json{{"txnType", limitCase.channel}, {"dailyLimitValue", "7500"}})});
    EXPECT_EQ(serviceLimit(limitCase.channel), "7500") << "the card service holds it";
    EXPECT_FALSE(row(section)->editView.lock()->isHidden()) << "the limit with \"Edit Limit\"";
    EXPECT_EQ(shownLimit(section), "₹ 7,500");
    EXPECT_FALSE(row(section)->editButton.lock()->isHidden());
}

INSTANTIATE_TEST_SUITE_P(
    EachRow, FirstLimitTest,
    ::testing::Values(FirstLimitCase{"ChannelLeftOut", "limits-for-atm-only", std::nullopt, "POS", false},
                      FirstLimitCase{"NoLimitConfig", "", Fault::reshaped([](Json& reply) {
                                         reply["result"].erase("limitConfig");
                                     }),
                                     "ATM", false},
                      FirstLimitCase{"SentAsNoNumber", "", atmLimitSentAs("unlimited"), "ATM", true},
                      FirstLimitCase{"SentPastWhatADoubleTells", "",
                                     atmLimitSentAs(Json::parse("99999999999999999999999")), "ATM", true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace firstlimit
