#include "TransactionLimitFixture.h"

// A daily limit as the card service sends it, as text or as a JSON number, in the digits of any
// script: the row shows the amount sent, grouped in Latin digits, or "Not known" when that amount
// cannot be shown exactly; never another amount. "Edit Limit" opens the form from the amount shown,
// and empty beside "Not known", never with an amount that was not sent. An amount typed, in any
// script and zero included, is sent in Latin digits as the field shows it.

namespace limitvalues {

using cardservice::Fault;
using foundation::Json;

constexpr const char* limitNotKnown = "Not known";

/// The ATM limit of a "fetchPreferences" reply, and what its row shows.
struct SentLimitCase {
    const char* name;
    Json sent;
    const char* shown;
};

void PrintTo(const SentLimitCase& limitCase, std::ostream* out) {
    *out << limitCase.name;
}

class SentLimitTest : public limitstest::TransactionLimitFlowTest,
                      public ::testing::WithParamInterface<SentLimitCase> {
protected:
    /// The limits screen with the ATM limit of the reply `sent`; its row on screen, or null.
    std::shared_ptr<quelvarin::Nuv_SetLimitTableViewCell> showAtm(const Json& sent) {
        startService();
        service->setFault(
            "fetchPreferences",
            Fault::withRecord(
                {{"result",
                  {{"atm", true}, {"limitConfig", {{{"txnType", "ATM"}, {"dailyLimitValue", sent}}}}}}}));
        if (!presentCard() || !openFromCard() || !tapHeader(sectionOf("ATM"))) {
            return nullptr;
        }
        revealRow(sectionOf("ATM"));
        return row(sectionOf("ATM"));
    }
};

TEST_P(SentLimitTest, TheRowShowsTheAmountSentOrNotKnownAndEditLimitOpensTheForm) {
    const auto& limitCase = GetParam();
    const auto atm = showAtm(limitCase.sent);
    ASSERT_TRUE(atm);
    const int section = sectionOf("ATM");
    EXPECT_EQ(shownLimit(section), limitCase.shown);
    EXPECT_FALSE(atm->editView.lock()->isHidden()) << "the display state, not the form";
    EXPECT_FALSE(atm->editButton.lock()->isHidden()) << "a limit is set: it can be changed";
    EXPECT_FALSE(atm->editIcon.lock()->isHidden());

    ASSERT_TRUE(tapEdit(section));
    revealRow(section);
    EXPECT_FALSE(row(section)->saveView.lock()->isHidden()) << "the form";
    const bool known = std::string(limitCase.shown) != limitNotKnown;
    EXPECT_EQ(amountField(section)->text(), known ? limitCase.shown : "");
    settle();
    EXPECT_TRUE(service->requestLog().entries("setPreferences").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, SentLimitTest,
    ::testing::Values(
        SentLimitCase{"Lakh", 100000, "₹ 1,00,000"}, SentLimitCase{"TwoLakh", 200000, "₹ 2,00,000"},
        SentLimitCase{"FiveLakh", 500000, "₹ 5,00,000"}, SentLimitCase{"TenLakh", 1000000, "₹ 10,00,000"},
        SentLimitCase{"TenLakhAsFloat", 1000000.0, "₹ 10,00,000"},
        SentLimitCase{"TwoAndAHalfCrore", 25000000, "₹ 2,50,00,000"},
        SentLimitCase{"Fraction", 2500.5, "₹ 2,500.5"},
        SentLimitCase{"EightDigits", 12345678, "₹ 1,23,45,678"}, SentLimitCase{"Negative", -500, "₹ -500"},
        // Past 2^53 a double no longer tells neighbouring amounts apart.
        SentLimitCase{"TenToTheTwenty", 1e20, limitNotKnown},
        SentLimitCase{"TwentyThreeNines", Json::parse("99999999999999999999999"), limitNotKnown}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Texts, SentLimitTest,
                         ::testing::Values(SentLimitCase{"Plain", "150000", "₹ 1,50,000"},
                                           SentLimitCase{"Fraction", "2500.75", "₹ 2,500.75"},
                                           SentLimitCase{"Negative", "-500", "₹ -500"},
                                           SentLimitCase{"Exponent", "1e5", "₹ 1,00,000"},
                                           SentLimitCase{"TwentyOneDigits", "100000000000000000000",
                                                         "₹ 10,00,00,00,00,00,00,00,00,000"},
                                           SentLimitCase{"TwentyThreeNines", "99999999999999999999999",
                                                         limitNotKnown},
                                           SentLimitCase{"MoreFractionThanShown", "2500.1234", limitNotKnown},
                                           SentLimitCase{"NoNumber", "unlimited", limitNotKnown}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(OtherDigits, SentLimitTest,
                         ::testing::Values(SentLimitCase{"ArabicIndic", "٢٠٠٠٠", "₹ 20,000"},
                                           SentLimitCase{"ExtendedArabicIndic", "۱۵۰۰۰۰", "₹ 1,50,000"},
                                           SentLimitCase{"FullWidth", "２５００.７５", "₹ 2,500.75"},
                                           SentLimitCase{"Devanagari", "५०००", "₹ 5,000"},
                                           SentLimitCase{"MathematicalDoubleStruck", "𝟙𝟚𝟛𝟜𝟝", "₹ 12,345"},
                                           SentLimitCase{"ArabicIndicWithBlanks", " ٣٠٠٠٠ ", "₹ 30,000"},
                                           SentLimitCase{"ArabicIndicMoreFractionThanShown", "٢٥٠٠.١٢٣٤",
                                                         limitNotKnown},
                                           // A digit carrying a mark is no digit.
                                           SentLimitCase{"DigitWithAMark", "٢\u0301٠٠٠", limitNotKnown}),
                         [](const auto& info) { return std::string(info.param.name); });

// A value of another JSON kind says a limit is set, not which one; null leaves it out (the form).
INSTANTIATE_TEST_SUITE_P(OtherKinds, SentLimitTest,
                         ::testing::Values(SentLimitCase{"True", true, limitNotKnown},
                                           SentLimitCase{"Object", Json::object({{"amount", 5000}}),
                                                         limitNotKnown},
                                           SentLimitCase{"Array", Json::array({5000}), limitNotKnown}),
                         [](const auto& info) { return std::string(info.param.name); });

class NumberLimitsTest : public limitstest::TransactionLimitFlowTest {
protected:
    /// The limit shown in the row of `channel`, its section opened and closed again.
    std::string limitOf(const std::string& channel) {
        const int section = sectionOf(channel);
        if (!tapHeader(section)) {
            return "<no section>";
        }
        revealRow(section);
        auto shown = shownLimit(section);
        return tapHeader(section) ? shown : "<not closed>";
    }
    /// Back to the card screen, which asks for the preferences again, and the limits tile again.
    bool reopen() {
        if (!events.tap(screen->backimage())) {
            return false;
        }
        settle();
        return openFromCard() != nullptr;
    }
};

TEST_F(NumberLimitsTest, ASavedLimitShowsAgainWhenTheServiceSendsItBackAsANumber) {
    ASSERT_TRUE(openLimits("limits-as-numbers"));
    EXPECT_EQ(limitOf("ATM"), "₹ 1,00,000");
    const int atm = sectionOf("ATM");
    ASSERT_TRUE(openForm(atm));
    ASSERT_TRUE(typeAmount(atm, "300000"));
    ASSERT_TRUE(tapSave(atm));
    settle();
    ASSERT_TRUE(tapContinue());
    env.layout();
    revealRow(atm);
    EXPECT_EQ(shownLimit(atm), "₹ 3,00,000");
    ASSERT_TRUE(tapHeader(atm));

    ASSERT_TRUE(reopen());
    EXPECT_EQ(service->requestLog().entries("fetchPreferences").size(), 2u)
        << "the limits were asked for again";
    EXPECT_EQ(limitOf("ATM"), "₹ 3,00,000");
    EXPECT_EQ(limitOf("ECOM"), "₹ 10,00,000");
}

TEST_F(NumberLimitsTest, ArabicShowsTheAmountsSentAsNumbers) {
    quelvarin::NuvCD::shared()->language() = "ar";
    ASSERT_TRUE(openLimits("limits-as-numbers"));
    EXPECT_EQ(limitOf("ATM"), "₹ 1,00,000");
    EXPECT_EQ(limitOf("POS"), "₹ 5,00,000");
    EXPECT_EQ(limitOf("ECOM"), "₹ 10,00,000");
    EXPECT_EQ(limitOf("CONTACTLESS"), "₹ 2,500.5");
    EXPECT_EQ(limitOf("INTERNATIONAL"), "₹ 1,50,000");
}

/// An amount typed into the form, what the field shows once typing ends and what is sent: zero
/// included (a zero limit stops the channel's spending), and in the digits and decimal separator of
/// another script.
struct TypedLimitCase {
    const char* name;
    const char* language;
    const char* typed;
    const char* shown;
    const char* sent;
};

void PrintTo(const TypedLimitCase& typedCase, std::ostream* out) {
    *out << typedCase.name;
}

class TypedLimitTest : public limitstest::TransactionLimitFlowTest,
                       public ::testing::WithParamInterface<TypedLimitCase> {};

TEST_P(TypedLimitTest, TheAmountIsSentAsTheFieldShowsItInLatinDigitsAndTheRowShowsIt) {
    const auto& typedCase = GetParam();
    quelvarin::NuvCD::shared()->language() = typedCase.language;
    ASSERT_TRUE(openLimits());
    const int atm = sectionOf("ATM");
    ASSERT_TRUE(openForm(atm));
    ASSERT_TRUE(typeAmount(atm, typedCase.typed));
    EXPECT_EQ(amountField(atm)->text(), typedCase.shown);
    ASSERT_TRUE(tapSave(atm));
    settle();
    ASSERT_TRUE(tapContinue()) << "the success alert";
    EXPECT_EQ(sentLimits(),
              std::vector<Json>{(Json{{"txnType", "ATM"}, {"dailyLimitValue", typedCase.sent}})});
    EXPECT_EQ(serviceLimit("ATM"), typedCase.sent);
    env.layout();
    revealRow(atm);
    EXPECT_FALSE(row(atm)->editView.lock()->isHidden()) << "the limit with \"Edit Limit\"";
    EXPECT_EQ(shownLimit(atm), typedCase.shown);
}

INSTANTIATE_TEST_SUITE_P(
    EachScript, TypedLimitTest,
    ::testing::Values(TypedLimitCase{"ArabicIndic", "ar", "٢٥٠٠٠", "₹ 25,000", "25000"},
                      TypedLimitCase{"ExtendedArabicIndic", "ar", "۳۰۰۰", "₹ 3,000", "3000"},
                      TypedLimitCase{"FullWidth", "ar", "１２００", "₹ 1,200", "1200"},
                      TypedLimitCase{"ArabicDecimalSeparator", "ar", "١٢٠٠٫٥", "₹ 1,200.5", "1200.5"},
                      TypedLimitCase{"ArabicThousandsSeparator", "ar", "١٢٬٥٠٠", "₹ 12,500", "12500"},
                      TypedLimitCase{"ArabicZero", "ar", "٠٫٠", "₹ 0", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Zero, TypedLimitTest,
                         ::testing::Values(TypedLimitCase{"Plain", "en", "2500", "₹ 2,500", "2500"},
                                           TypedLimitCase{"Zero", "en", "0", "₹ 0", "0"},
                                           TypedLimitCase{"TwoZeros", "en", "00", "₹ 0", "0"},
                                           TypedLimitCase{"ZeroWithAFraction", "en", "0.0", "₹ 0", "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

/// A zero still being typed when Save is tapped.
class ZeroBeingTypedTest : public limitstest::TransactionLimitFlowTest,
                           public ::testing::WithParamInterface<const char*> {};

// Save before typing ends sends what it would send after: "00" with its leading zero is no amount
// the card service takes.
TEST_P(ZeroBeingTypedTest, IsSentAsOnceTypingEnds) {
    ASSERT_TRUE(openLimits());
    const int atm = sectionOf("ATM");
    ASSERT_TRUE(openForm(atm));
    ASSERT_TRUE(eraseAmount(atm) && events.typeText(amountField(atm), GetParam()));
    ASSERT_TRUE(tapSave(atm));
    settle();
    EXPECT_EQ(sentLimits(), std::vector<Json>{(Json{{"txnType", "ATM"}, {"dailyLimitValue", "0"}})});
    ASSERT_TRUE(tapContinue()) << "the success alert";
    env.layout();
    revealRow(atm);
    EXPECT_EQ(shownLimit(atm), "₹ 0");
}

INSTANTIATE_TEST_SUITE_P(StillTyped, ZeroBeingTypedTest, ::testing::Values("0.00", "00"),
                         [](const auto& info) { return info.index == 0 ? "ZeroWithFraction" : "TwoZeros"; });

} // namespace limitvalues
