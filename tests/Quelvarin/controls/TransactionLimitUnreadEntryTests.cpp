#include "TransactionLimitFixture.h"

#include "cardservice/Fault.h"

#include <gmock/gmock.h>

#include <ostream>

// Preferences whose daily limits the card screen can read only in part, as the cardholder meets them
// on the limits screen: the card service holds a limit for ATM alone, and its "limitConfig" carries
// beside it an entry that cannot be read, or comes as something that is no list. A limit that could
// be read shows; a channel whose limit might be the unreadable one says "Not known" beside "Edit
// Limit", never the empty form of a channel without a limit.

namespace unreadentry {

using cardservice::Fault;
using foundation::Json;
using ::testing::HasSubstr;

struct EntryCase {
    const char* name;
    /// What the card service's "limitConfig" (its ATM limit) becomes.
    std::function<void(Json& limits)> spoil;
    /// Whether the ATM limit the service sent can still be read.
    bool atmReadable;
};

void PrintTo(const EntryCase& c, std::ostream* out) {
    *out << c.name;
}

/// `entry` put before the readable ones, so an unreadable entry stops no later one being read.
std::function<void(Json&)> entryBefore(Json entry) {
    return [entry = std::move(entry)](Json& limits) { limits.insert(limits.begin(), entry); };
}

class UnreadEntryTest : public limitstest::TransactionLimitFlowTest,
                        public ::testing::WithParamInterface<EntryCase> {
protected:
    /// The card screen against a service holding the ATM limit alone, its "fetchPreferences" reply
    /// spoilt as the parameter says; then the limits tile.
    bool openSpoiltLimits() {
        startService("limits-for-atm-only");
        service->setFault("fetchPreferences", Fault::reshaped([spoil = GetParam().spoil](Json& reply) {
                              const auto result = reply.find("result");
                              if (result != reply.end() && result->contains("limitConfig")) {
                                  spoil((*result)["limitConfig"]);
                              }
                          }));
        return presentCard() && openFromCard() && screen->limitSections.size() == 5u;
    }
    /// What the row of `channel` shows once its section is opened (and closed again).
    std::string limitShownFor(const std::string& channel) {
        const int section = sectionOf(channel);
        if (section < 0 || !tapHeader(section)) {
            return "<no section>";
        }
        revealRow(section);
        const auto cell = row(section);
        const auto edit = cell ? cell->editButton.lock() : nullptr;
        const auto form = cell ? cell->saveView.lock() : nullptr;
        std::string shown = shownLimit(section);
        if (!edit || edit->isHidden() || !form || !form->isHidden()) {
            shown = "<the form, or no Edit Limit> " + shown;
        }
        tapHeader(section);
        return shown;
    }
};

TEST_P(UnreadEntryTest, AReadableLimitShowsAndEveryOtherChannelSaysNotKnown) {
    ASSERT_TRUE(openSpoiltLimits());
    if (GetParam().atmReadable) {
        EXPECT_THAT(limitShownFor("ATM"), HasSubstr("20,000")) << "the limit the card service sent";
    } else {
        EXPECT_EQ(limitShownFor("ATM"), "Not known") << "no limit list: no channel's limit is known";
    }
    for (const auto* channel : {"POS", "ECOM", "CONTACTLESS", "INTERNATIONAL"}) {
        EXPECT_EQ(limitShownFor(channel), "Not known") << channel << ": its limit may be the unreadable one";
    }
    EXPECT_TRUE(app.closings.empty());
}

// A Save on a row that says "Not known" is sent, and the row then shows the confirmed limit; the
// next opening shows what the card service sends then.
TEST_P(UnreadEntryTest, ASaveOnANotKnownRowShowsTheConfirmedLimit) {
    ASSERT_TRUE(openSpoiltLimits());
    const int pos = sectionOf("POS");
    ASSERT_TRUE(openForm(pos));
    EXPECT_EQ(amountField(pos)->text(), "") << "no amount that was not sent";
    ASSERT_TRUE(typeAmount(pos, "7500"));
    ASSERT_TRUE(tapSave(pos));
    settle();
    ASSERT_TRUE(tapContinue()) << "the success alert";
    EXPECT_EQ(sentLimits(), std::vector<Json>{(Json{{"txnType", "POS"}, {"dailyLimitValue", "7500"}})});
    env.layout();
    revealRow(pos);
    EXPECT_THAT(shownLimit(pos), HasSubstr("7,500"));
    ASSERT_TRUE(tapHeader(pos)) << "closed";

    ASSERT_TRUE(events.tap(screen->backimage()));
    settle(); // the card screen asks for the preferences again as it reappears
    ASSERT_TRUE(openFromCard());
    if (GetParam().atmReadable) {
        EXPECT_THAT(limitShownFor("POS"), HasSubstr("7,500")) << "sent again, readable";
    } else {
        EXPECT_EQ(limitShownFor("POS"), "Not known") << "sent again in what is no list";
    }
    EXPECT_EQ(limitShownFor("ECOM"), "Not known");
    EXPECT_TRUE(app.closings.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, UnreadEntryTest,
    ::testing::Values(
        EntryCase{"Null", entryBefore(nullptr), true}, EntryCase{"Text", entryBefore("POS 50000"), true},
        EntryCase{"Number", entryBefore(50000), true}, EntryCase{"Boolean", entryBefore(true), true},
        EntryCase{"List", entryBefore(Json::array({{{"txnType", "POS"}, {"dailyLimitValue", "50000"}}})),
                  true},
        EntryCase{"ObjectInPlaceOfTheList",
                  [](Json& limits) { limits = limits.empty() ? Json::object() : limits.front(); }, false},
        EntryCase{"TextInPlaceOfTheList", [](Json& limits) { limits = limits.dump(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace unreadentry
