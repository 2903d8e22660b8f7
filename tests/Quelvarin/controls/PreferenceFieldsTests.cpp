#include "ManageCardFixture.h"
#include "TransactionLimitFixture.h"

#include <functional>

// Preferences the card service confirmed, read field by field: a channel switch that the reply left
// out, or sent as null or as text, says "Not known" beside a switch that is off and sends that channel
// alone when flipped, whatever the card service holds; a daily limit left out or sent as null is no
// limit set, and the row offers the form to set one. What the reply carries shows as before.

namespace preferencefields {

using cardservice::Fault;
using foundation::Json;

/// What a channel switch or a limit row shows: a known state, or "Not known".
using Shown = std::optional<bool>;

/// A "fetchPreferences" reply, and what the switches of the card-settings rows (in their order:
/// atm, pos, ecom, contactless, international, dcc, nfc) show of it. The card service holds ATM,
/// POS, online, contactless and NFC on throughout.
struct SwitchesCase {
    const char* name;
    const char* scenario;
    std::vector<Shown> switches;
};

void PrintTo(const SwitchesCase& switchesCase, std::ostream* out) {
    *out << switchesCase.name;
}

class PreferenceSwitchesTest : public managecardtest::ManageCardTest,
                               public ::testing::WithParamInterface<SwitchesCase> {};

TEST_P(PreferenceSwitchesTest, ASwitchShowsOnlyWhatTheReplyCarries) {
    const auto& switchesCase = GetParam();
    ASSERT_TRUE(openManageCard(switchesCase.scenario));
    ASSERT_TRUE(tapHeader(managecardtest::settingsSection));
    for (std::size_t row = 0; row < managecardtest::settingsChannels.size(); ++row) {
        const auto expected = switchesCase.switches.at(row);
        // A state the reply does not give: the words, beside a switch that is off and can be flipped.
        const auto shown =
            expected ? managecardtest::ShownRow{"", *expected, true} : managecardtest::notKnownRow;
        EXPECT_EQ(shownRow(managecardtest::settingsSection, static_cast<int>(row)), shown)
            << managecardtest::settingsChannels[row];
    }
    settle();
    EXPECT_TRUE(service->requestLog().entries("setPreferences").empty());
    EXPECT_TRUE(app.closings.empty());
}

INSTANTIATE_TEST_SUITE_P(
    EachReply, PreferenceSwitchesTest,
    ::testing::Values(SwitchesCase{"Whole", "", {true, true, true, true, false, false, true}},
                      SwitchesCase{"EmptyResult", "fetchPreferences=empty-result", std::vector<Shown>(7)},
                      SwitchesCase{"AtmAlone",
                                   "fetchPreferences=partial-result",
                                   {true, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                    std::nullopt, std::nullopt}},
                      SwitchesCase{"Nulls", "fetchPreferences=null-fields", std::vector<Shown>(7)}),
    [](const auto& info) { return std::string(info.param.name); });

/// What a channel's limit row shows once its section is open: the limit or "Not known", each with
/// "Edit Limit", or the form.
enum class LimitRow { limit, entryForm, notKnown };

/// A "fetchPreferences" reply (a scenario, or a record of its own), and what the ATM, POS and online
/// rows show. The card service holds ATM ₹ 20,000, POS ₹ 50,000 and online ₹ 30,000 unless the
/// scenario clears them.
struct LimitsCase {
    const char* name;
    const char* scenario;
    std::optional<Json> record;
    std::vector<std::pair<const char*, LimitRow>> rows;
};

void PrintTo(const LimitsCase& limitsCase, std::ostream* out) {
    *out << limitsCase.name;
}

class PreferenceLimitsTest : public limitstest::TransactionLimitFlowTest,
                             public ::testing::WithParamInterface<LimitsCase> {};

TEST_P(PreferenceLimitsTest, ALimitShowsOnlyWhatTheReplyCarries) {
    const auto& limitsCase = GetParam();
    if (limitsCase.record) {
        service->setFault("fetchPreferences", Fault::withRecord(*limitsCase.record));
    }
    ASSERT_TRUE(openLimits(limitsCase.scenario));
    for (const auto& [channel, expected] : limitsCase.rows) {
        const int section = sectionOf(channel);
        ASSERT_TRUE(tapHeader(section)) << channel;
        revealRow(section);
        const auto limit = row(section);
        ASSERT_TRUE(limit) << channel;
        EXPECT_EQ(limit->saveView.lock()->isHidden(), expected != LimitRow::entryForm) << channel;
        EXPECT_EQ(limit->saveButtonView.lock()->isHidden(), expected != LimitRow::entryForm) << channel;
        EXPECT_EQ(limit->editView.lock()->isHidden(), expected == LimitRow::entryForm) << channel;
        if (expected == LimitRow::entryForm) {
            EXPECT_EQ(amountField(section)->text(), "") << channel;
            EXPECT_FALSE(limit->quickAmountView.lock()->isHidden()) << channel;
        } else {
            EXPECT_FALSE(limit->editButton.lock()->isHidden()) << channel;
            EXPECT_FALSE(limit->editIcon.lock()->isHidden()) << channel;
        }
        if (expected == LimitRow::notKnown) {
            EXPECT_EQ(shownLimit(section), "Not known") << channel;
        }
        ASSERT_TRUE(tapHeader(section)) << channel;
    }
    settle();
    EXPECT_TRUE(service->requestLog().entries("setPreferences").empty());
    EXPECT_TRUE(app.closings.empty());
}

INSTANTIATE_TEST_SUITE_P(
    EachReply, PreferenceLimitsTest,
    ::testing::Values(
        LimitsCase{"Whole",
                   "",
                   std::nullopt,
                   {{"ATM", LimitRow::limit}, {"POS", LimitRow::limit}, {"ECOM", LimitRow::limit}}},
        // A limit the service says is not set, or does not give, is none: the form to set one.
        LimitsCase{"NoneSet",
                   "no-limits",
                   std::nullopt,
                   {{"ATM", LimitRow::entryForm}, {"POS", LimitRow::entryForm}}},
        LimitsCase{"EmptyResult",
                   "fetchPreferences=empty-result",
                   std::nullopt,
                   {{"ATM", LimitRow::entryForm}, {"POS", LimitRow::entryForm}}},
        LimitsCase{"AtmSwitchAlone",
                   "fetchPreferences=partial-result",
                   std::nullopt,
                   {{"ATM", LimitRow::entryForm}, {"POS", LimitRow::entryForm}}},
        LimitsCase{"Nulls",
                   "fetchPreferences=null-fields",
                   std::nullopt,
                   {{"ATM", LimitRow::entryForm}, {"POS", LimitRow::entryForm}}},
        LimitsCase{"OnlyAtm",
                   "limits-for-atm-only",
                   std::nullopt,
                   {{"ATM", LimitRow::limit}, {"POS", LimitRow::entryForm}, {"ECOM", LimitRow::entryForm}}},
        // A limit that was sent but cannot be shown as sent is set, which one is not known.
        LimitsCase{"SomeLimitsLeftOut",
                   "",
                   Json{{"result",
                         {{"atm", true},
                          {"limitConfig",
                           {{{"txnType", "ATM"}, {"dailyLimitValue", "20000"}},
                            {{"txnType", "POS"}, {"dailyLimitValue", nullptr}},
                            {{"txnType", "CONTACTLESS"}},
                            {{"txnType", "INTERNATIONAL"}, {"dailyLimitValue", "unlimited"}}}}}}},
                   {{"ATM", LimitRow::limit},
                    {"POS", LimitRow::entryForm},
                    {"ECOM", LimitRow::entryForm},
                    {"CONTACTLESS", LimitRow::entryForm},
                    {"INTERNATIONAL", LimitRow::notKnown}}}),
    [](const auto& info) { return std::string(info.param.name); });

/// A "fetchPreferences" reply that does not tell the international switch (the card service holds it
/// off): left out, null, or as text.
struct UnknownChannelCase {
    const char* name;
    std::function<void(foundation::Json& result)> reshape;
};

void PrintTo(const UnknownChannelCase& channelCase, std::ostream* out) {
    *out << channelCase.name;
}

class UnknownChannelTest : public managecardtest::ManageCardTest,
                           public ::testing::WithParamInterface<UnknownChannelCase> {};

TEST_P(UnknownChannelTest, FlippingItSendsThatChannelAloneAndTheRowShowsWhatTheServiceConfirmed) {
    using managecardtest::settingsSection;
    constexpr int international = 4;
    service->setFault("fetchPreferences", Fault::reshaped([reshape = GetParam().reshape](Json& reply) {
                          reshape(reply["result"]);
                      }));
    ASSERT_TRUE(openManageCard());
    ASSERT_TRUE(tapHeader(settingsSection));
    ASSERT_EQ(shownRow(settingsSection, international), managecardtest::notKnownRow);
    EXPECT_EQ(shownRow(settingsSection, 0), (managecardtest::ShownRow{"", true, true})) << "ATM as sent";

    ASSERT_TRUE(confirmFlip(international));
    const auto sent = service->requestLog().entries("setPreferences");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].status, 200);
    Json channels = sent[0].request;
    channels.erase("entityId");
    channels.erase("requestId");
    EXPECT_EQ(channels, (Json{{"international", true}})) << "that channel alone";
    EXPECT_TRUE(channelOn("international"));
    EXPECT_EQ(shownRow(settingsSection, international), (managecardtest::ShownRow{"", true, true}));
    EXPECT_TRUE(app.closings.empty());
}

INSTANTIATE_TEST_SUITE_P(
    EachShape, UnknownChannelTest,
    ::testing::Values(UnknownChannelCase{"LeftOut", [](Json& result) { result.erase("international"); }},
                      UnknownChannelCase{"Null", [](Json& result) { result["international"] = nullptr; }},
                      UnknownChannelCase{"Text", [](Json& result) { result["international"] = "true"; }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace preferencefields
