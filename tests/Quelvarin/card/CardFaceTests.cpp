#include "CardFlowFixture.h"

#include "Quelvarin/environment/HostBundle.h"
#include "Quelvarin/transactions/NuvTransactionListTableViewCell.h"
#include "Quelvarin/views/NuvCDStoryboard.h"
#include "testing/TreeDump.h"
#include "ui/app/Pasteboard.h"
#include "ui/controllers/AlertController.h"
#include "ui/controls/Button.h"
#include "ui/graphics/Image.h"
#include "ui/lists/TableView.h"
#include "ui/view/Label.h"

// What the card face shows of the card as a cardholder reads it: card data in its own direction
// on every screen, a copy button whose title is whole, the eye that says what a tap does, and the
// lock notice clear of the number.

namespace {

using namespace cardtest;

constexpr auto leftToRight = ui::UserInterfaceLayoutDirection::leftToRight;

class CardFace : public CardFlowTest {
protected:
    /// Reveals the card through its code and the device owner.
    void reveal(const quelvarin::NuvCDViewController& screen) {
        ASSERT_TRUE(events.tap(screen.nuv_SecurityViewButton()));
        settle();
        env.authenticator().queue(Outcome::succeeded());
        ASSERT_TRUE(enterOTP(screen, "135790"));
        settle();
        ASSERT_TRUE(screen.isRevealed());
    }
    /// `view`'s frame in the window.
    static ui::Rect inWindow(const ui::View& view) { return view.convert(view.bounds(), nullptr); }
};

struct Language {
    const char* name;
    const char* language;
    /// The host's tables: with the Arabic texts, or English texts on an Arabic screen.
    std::map<std::string, std::string> tables;
    bool rightToLeft;
};

class CardFaceDirection : public CardFace, public ::testing::WithParamInterface<Language> {};

TEST_P(CardFaceDirection, CardDataAndAmountsReadLeftToRightInTheirPlaces) {
    entrytest::installHostBundle(env.dataFolder() / "Host", "com.example.host", GetParam().tables);

    quelvarin::NuvCD::shared()->language() = GetParam().language;
    startService();
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    reveal(*screen);
    env.advance(6);
    env.layout();

    const auto number = screen->nuv_NumberOnCard();
    EXPECT_EQ(textOf(number), "4111 1111 1111 1111");
    for (const auto& data : {number, screen->nuv_ExpiryLabel(), screen->nuv_SecurityCodeLabel()}) {
        EXPECT_EQ(data->effectiveUserInterfaceLayoutDirection(), leftToRight) << textOf(data);
    }
    // The number keeps its place: on the leading side of the card, the copy button after it.
    const auto details = inWindow(*screen->nuv_OuterView());
    const auto shown = inWindow(*number);
    const auto copy = screen->nuv_copyButton();
    ASSERT_FALSE(copy->isHidden());
    if (GetParam().rightToLeft) {
        EXPECT_DOUBLE_EQ(shown.maxX(), details.maxX());
        EXPECT_LT(inWindow(*copy).maxX(), shown.minX());
    } else {
        EXPECT_DOUBLE_EQ(shown.minX(), details.minX());
        EXPECT_GT(inWindow(*copy).minX(), shown.maxX());
    }
    const auto title = copy->titleLabel();
    EXPECT_GE(copy->frame().width() + 0.5, copy->intrinsicContentSize().width);
    EXPECT_GE(title->frame().width() + 0.5, title->intrinsicContentSize().width)
        << "\"" << textOf(title) << "\" is shown whole";

    const auto row = std::dynamic_pointer_cast<quelvarin::NuvTransactionListTableViewCell>(
        screen->transactionsTableView()->cellForRow({0, 0}));
    ASSERT_TRUE(row);
    const auto amount = row->amountLbl.lock();
    EXPECT_EQ(textOf(amount).substr(0, 2), "- ");
    EXPECT_EQ(amount->effectiveUserInterfaceLayoutDirection(), leftToRight);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, CardFaceDirection,
    ::testing::Values(Language{"English", "en", hostTables(), false},
                      Language{"Arabic", "ar", hostTables(), true},
                      Language{"ArabicWithEnglishTexts", "ar", {{"en", ""}, {"ar", ""}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardFace, TheEyeShowsWhatATapDoes) {
    startService();
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    const auto eye = screen->nuv_SecurityViewButton();
    const auto shows = [&](const char* name) {
        return ui::sameImage(eye->currentImage(), quelvarin::frameworkImage(name));
    };
    EXPECT_TRUE(shows("eye")) << "masked: a tap shows the details";
    EXPECT_EQ(eye->accessibilityLabel(), "Show card details");

    reveal(*screen);
    EXPECT_TRUE(shows("eye_off")) << "revealed: a tap hides them";
    EXPECT_EQ(eye->accessibilityLabel(), "Hide card details");

    ASSERT_TRUE(events.tap(eye));
    EXPECT_FALSE(screen->isRevealed());
    EXPECT_TRUE(shows("eye"));
    EXPECT_EQ(eye->accessibilityLabel(), "Show card details");
}

TEST_F(CardFace, ALockedCardShowsTheClosedEyeNowhereAndItsNoticeClearOfTheNumber) {
    startService("card-locked");
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    ASSERT_FALSE(screen->nuv_cardLockView()->isHidden());
    const auto notice = inWindow(*screen->nuv_cardLockView());
    const auto number = inWindow(*screen->nuv_NumberOnCard());
    EXPECT_FALSE(notice.intersects(number)) << "the notice ends above the number";
    EXPECT_LE(notice.maxY(), number.minY());
    EXPECT_TRUE(inWindow(*screen->nuv_CardView()).contains(notice));
    // The details cannot be revealed, so the eye keeps offering them (a tap explains the lock).
    EXPECT_TRUE(
        ui::sameImage(screen->nuv_SecurityViewButton()->currentImage(), quelvarin::frameworkImage("eye")));
}

/// A card face, whether the cardholder reveals it, and whether its labels then hold card data.
struct FaceSecrecy {
    const char* scenario;
    bool reveal;
    const char* number;
    bool secret;
};

void PrintTo(const FaceSecrecy& face, std::ostream* out) {
    *out << (*face.scenario ? face.scenario : "default") << (face.reveal ? ", revealed" : "");
}

class CardFaceSecrecy : public CardFace, public ::testing::WithParamInterface<FaceSecrecy> {};

TEST_P(CardFaceSecrecy, OnlyRevealedCardDataIsSecret) {
    startService(GetParam().scenario);
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    if (GetParam().reveal) {
        reveal(*screen);
    }
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), GetParam().number);
    for (const auto& label :
         {screen->nuv_NumberOnCard(), screen->nuv_ExpiryLabel(), screen->nuv_SecurityCodeLabel()}) {
        EXPECT_EQ(label->containsSecret(), GetParam().secret) << textOf(label);
    }
    // What the demo prints of the screen: masked data as it reads, revealed data never.
    const auto dump = ui::testing::dumpTree(screen->view());
    EXPECT_EQ(dump.find("4111 XXXX XXXX 1111") != std::string::npos, !GetParam().secret);
    EXPECT_EQ(dump.find("4111 1111 1111 1111"), std::string::npos);

    if (GetParam().reveal) {
        ASSERT_TRUE(events.tap(screen->nuv_SecurityViewButton()));
        for (const auto& label :
             {screen->nuv_NumberOnCard(), screen->nuv_ExpiryLabel(), screen->nuv_SecurityCodeLabel()}) {
            EXPECT_FALSE(label->containsSecret()) << "hidden again: " << textOf(label);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, CardFaceSecrecy,
                         ::testing::Values(FaceSecrecy{"", false, "4111 XXXX XXXX 1111", false},
                                           FaceSecrecy{"", true, "4111 1111 1111 1111", true},
                                           FaceSecrecy{"card-locked", false, "4111 XXXX XXXX 1111", false}),
                         [](const auto& info) {
                             return std::string(*info.param.scenario ? "Locked" : "Active") +
                                    (info.param.reveal ? "Revealed" : "Masked");
                         });

/// A card number as the card service sends it, and the face that shows it masked and revealed.
struct NumberFace {
    const char* name;
    const char* scenario;
    const char* masked;
    const char* revealed;
    /// The number the service sends in place of the scenario's, when given.
    const char* sent = nullptr;
};

void PrintTo(const NumberFace& face, std::ostream* out) {
    *out << face.name;
}

class CardNumberFace : public CardFace, public ::testing::WithParamInterface<NumberFace> {};

// The number is grouped and masked by the characters a reader counts, whatever its digits and
// whatever blanks or line breaks the service put between them, and the masked face shows at most its
// first and last four. The copy is the revealed number.
TEST_P(CardNumberFace, GroupsAndMasksTheNumberByCharacters) {
    startService(GetParam().scenario);
    if (const auto* sent = GetParam().sent) {
        service->updateState([sent](cardservice::IssuerState& state) { state.card.cardNumber = sent; });
    }
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), GetParam().masked);
    reveal(*screen);
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), GetParam().revealed);
    ASSERT_TRUE(events.tap(screen->nuv_copyButton()));
    EXPECT_EQ(ui::Pasteboard::general().string(), GetParam().revealed);
    ASSERT_TRUE(events.tap(screen->nuv_SecurityViewButton()));
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), GetParam().masked) << "hidden again";
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, CardNumberFace,
    ::testing::Values(
        NumberFace{"Sixteen", "", "4111 XXXX XXXX 1111", "4111 1111 1111 1111"},
        NumberFace{"ArabicIndic", "card-number-arabic-indic", "٤١١١ XXXX XXXX ١٢٣٤", "٤١١١ ١١١١ ١١١١ ١٢٣٤"},
        NumberFace{"FullWidth", "card-number-full-width", "４１１１ XXXX XXXX １２３４",
                   "４１１１ １１１１ １１１１ １２３４"},
        NumberFace{"Nineteen", "card-number-19-digits", "4111 XXXX XXXX XXX4567", "4111 1111 1111 1234567"},
        NumberFace{"SpacedGroups", "", "5412 XXXX XXXX 7893", "5412 7512 3456 7893", "5412 7512 3456 7893"},
        NumberFace{"Tabs", "", "5412 XXXX XXXX 7893", "5412 7512 3456 7893", "5412\t7512\t3456\t7893"},
        NumberFace{"LineBreaks", "", "5412 XXXX XXXX 7893", "5412 7512 3456 7893",
                   "5412\n7512\r\n3456\n7893\n"},
        NumberFace{"WideSpaces", "", "5412 XXXX XXXX 7893", "5412 7512 3456 7893",
                   "5412\u00A07512\u30003456\u20037893"},
        NumberFace{"BlanksAround", "", "4111 XXXX XXXX 1111", "4111 1111 1111 1111", " 4111111111111111 \n"},
        NumberFace{"ShortSpaced", "", "XXXXXXXXX", "123456789", "123456 7 8 9"},
        NumberFace{"NineteenSpaced", "", "4111 XXXX XXXX XXX4567", "4111 1111 1111 1234567",
                   "4111 1111 1111 1234 567"},
        NumberFace{"ArabicIndicSpaced", "", "٤١١١ XXXX XXXX ١٢٣٤", "٤١١١ ١١١١ ١١١١ ١٢٣٤",
                   "٤١١١ ١١١١ ١١١١ ١٢٣٤"}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing unlocks a blocked card: its eye reveals what may be shown and keeps the code masked.
TEST_F(CardFace, ABlockedCardIsNeverToldToUnlock) {
    startService("card-blocked");
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->nuv_cardLockOuterView()->isHidden()) << "not locked: no overlay over the eye";
    ASSERT_TRUE(events.tap(screen->nuv_SecurityViewButton()));
    settle();
    const auto alert = ui::testing::currentAlert();
    EXPECT_FALSE(alert) << "told: " << (alert ? alert->title().value_or("") : "");
    env.authenticator().queue(Outcome::succeeded());
    ASSERT_TRUE(enterOTP(*screen, "135790"));
    settle();
    EXPECT_TRUE(screen->isRevealed());
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), "4111 1111 1111 1111");
    EXPECT_EQ(textOf(screen->nuv_SecurityCodeLabel()), "XXX");
    EXPECT_FALSE(screen->nuv_SecurityCodeLabel()->containsSecret());

    ASSERT_TRUE(events.tap(screen->nuv_SecurityViewButton()));
    env.advance(0.2);
    EXPECT_FALSE(ui::testing::currentAlert());
    EXPECT_FALSE(screen->isRevealed()) << "the eye hides the details again";
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), "4111 XXXX XXXX 1111");
}

} // namespace
