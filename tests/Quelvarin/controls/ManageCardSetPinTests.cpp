/*
 * Exercises the set-PIN section of the manage-card screen. This covers validation of the date of
 * birth and of the two PIN entries, the one-time-code step, the request sent to the card service,
 * and how each kind of reply leaves the form. openSetPin opens the screen, optionally stores the
 * host's date of birth in the shared parameters, and expands the section. Tests then pick a date,
 * type into the PIN boxes, tap the set-PIN button and enter the code the service sent. Layout
 * helpers check that the list rests with no section header under the bar, and several tests check
 * that the console shows no PIN, code or date of birth.
 */
#include "ManageCardFixture.h"
#include "Quelvarin/controls/ManageCardViewControllerTestApi.h"

#include "testing/Presentation.h"
#include "ui/controllers/AlertController.h"

#include <functional>

namespace managecardtest {

// Compared verbatim with the field error and the label under the boxes.
constexpr const char* setPinMismatch = "Entered and Confirm Pin doesn't match";

class ManageCardSetPinTest : public ManageCardTest {
protected:
    /// The form open on the set-PIN section, with the host's date of birth among its parameters.
    bool openSetPin(std::string_view scenario = "", bool hostKnowsDateOfBirth = true) {
        // The scenario string goes to the fixture unchanged; an empty one opens with the service's
        // normal replies.
        if (!openManageCard(scenario)) {
            return false;
        }
        // When the host passes no date of birth, the picked date is not checked on the form and
        // only the service can refuse it, as the refused-PIN tests rely on.
        if (hostKnowsDateOfBirth) {
            (*quelvarin::NuvCD::shared()->nuvCDParams())["dob"] = hostDateOfBirth;
        }
        // The section starts collapsed, so one tap on its header expands it.
        return tapHeader(setPinSection);
    }
};

TEST_F(ManageCardSetPinTest, DifferentPinsAreMarkedOnBothEntriesUntilTheConfirmationIsCorrected) {
    ASSERT_TRUE(openSetPin());
    ASSERT_TRUE(setPinButton());
    EXPECT_FALSE(setPinButton()->isEnabled()) << "configured disabled";
    ASSERT_TRUE(pickDateOfBirth(birthday));
    ASSERT_TRUE(typePin(pinRow, "4321"));
    ASSERT_TRUE(typePin(confirmationRow, "4322"));

    // Both entries carry the mismatch error, not only the confirmation, and the label under each
    // set of boxes shows it.
    for (const int row : {pinRow, confirmationRow}) {
        EXPECT_TRUE(setPinItem(row).isShowError) << row;
        EXPECT_EQ(setPinItem(row).fieldError, setPinMismatch) << row;
        const auto cell = cellAt<quelvarin::OTPStyleInputFieldTableViewCell>(setPinSection, row);
        EXPECT_EQ(cardtest::textOf(cell->errorLabel.lock()), setPinMismatch) << "shown under the boxes";
        EXPECT_FALSE(cell->errorLabel.lock()->isHidden());
    }
    // The button stays disabled while the entries differ.
    EXPECT_FALSE(setPinButton()->isEnabled());

    const auto confirmation =
        cellAt<quelvarin::OTPStyleInputFieldTableViewCell>(setPinSection, confirmationRow);
    const auto boxes = confirmation->otpStyleInputView.lock();
    // The confirmation read 4322. Backspace clears its fourth box, the tap focuses that box and
    // typing "1" makes it 4321, equal to the PIN.
    ASSERT_TRUE(events.backspace(boxes->box(3)));
    ASSERT_TRUE(events.tap(boxes->box(3)));
    ASSERT_TRUE(typeCode(*boxes, "1"));
    // Running until idle lets the re-validation that follows typing finish before the errors are
    // read.
    env.runUntilIdle();
    for (const int row : {pinRow, confirmationRow}) {
        EXPECT_FALSE(setPinItem(row).isShowError) << row;
    }
    EXPECT_TRUE(setPinButton()->isEnabled());
    // Neither entry's digits may reach the console.
    EXPECT_EQ(env.consoleText().find("4321"), std::string::npos) << "no PIN on the console";
}

TEST_F(ManageCardSetPinTest, AWrongDateOfBirthIsMarkedOnTheDateAndNothingIsSent) {
    ASSERT_TRUE(openSetPin());
    // A date one day off the host's: the form compares the two and refuses before asking for a
    // code.
    ASSERT_TRUE(pickDateOfBirth(dayAfterBirthday));
    ASSERT_TRUE(typePin(pinRow, "4321"));
    ASSERT_TRUE(typePin(confirmationRow, "4321"));
    ASSERT_TRUE(setPinButton()->isEnabled());
    ASSERT_TRUE(events.tap(setPinButton()));
    settle();

    EXPECT_TRUE(setPinItem(dateOfBirthRow).isShowError);
    EXPECT_EQ(setPinItem(dateOfBirthRow).fieldError, "Incorrect date of birth entered");
    EXPECT_FALSE(setPinItem(pinRow).isShowError);
    // No code is requested and no PIN is sent, so the service's PIN stays unset.
    EXPECT_TRUE(service->requestLog().entries("generateOTP").empty());
    EXPECT_TRUE(service->requestLog().entries("setPin").empty());
    EXPECT_FALSE(service->state().card.pin);
    EXPECT_EQ(env.consoleText().find("16/08/1990"), std::string::npos) << "no date of birth on the console";
}

TEST_F(ManageCardSetPinTest, ACorrectedDateOfBirthLosesItsErrorBeforeTheCodeIsAskedFor) {
    constexpr const char* wrongDate = "Incorrect date of birth entered";
    ASSERT_TRUE(openSetPin());
    ASSERT_TRUE(pickDateOfBirth(dayAfterBirthday));
    ASSERT_TRUE(typePin(pinRow, "4321"));
    ASSERT_TRUE(typePin(confirmationRow, "4321"));
    ASSERT_TRUE(events.tap(setPinButton()));
    settle();
    // The error must be visible as text on screen, not only set on the item, so the next check can
    // tell it disappears.
    ASSERT_TRUE(ui::testing::findByText(wrongDate)) << "told under the date";

    ASSERT_TRUE(pickDateOfBirth(birthday));
    ASSERT_TRUE(events.tap(setPinButton()));
    settle();
    // The code popup appears only after the corrected date passes, and by then the date's error is
    // cleared.
    ASSERT_TRUE(screen->otpView()) << "the corrected form asks for the code";
    EXPECT_FALSE(setPinItem(dateOfBirthRow).isShowError);
    EXPECT_FALSE(ui::testing::findByText(wrongDate)) << "the date is right now";
    // The fixture enters the code the service last sent, which completes the request.
    ASSERT_TRUE(enterSentCode());
    EXPECT_EQ(service->state().card.pin, "4321");
}

TEST_F(ManageCardSetPinTest, ACorrectFormAsksForTheCodeSetsThePinAndEmptiesTheForm) {
    ASSERT_TRUE(openSetPin());
    ASSERT_TRUE(pickDateOfBirth(birthday));
    ASSERT_TRUE(typePin(pinRow, "4321"));
    ASSERT_TRUE(typePin(confirmationRow, "4321"));
    ASSERT_TRUE(events.tap(setPinButton()));
    settle();
    ASSERT_TRUE(screen->otpView()) << "the button's item asks for a code";
    // The most recent outstanding code is read before entering it, so the request's otp can be
    // compared with exactly what was sent.
    const auto code = service->state().outstandingOtps.back();
    ASSERT_TRUE(enterSentCode());

    EXPECT_EQ(service->state().card.pin, "4321") << "the issuer holds the new PIN";
    const auto sent = service->requestLog().entries("setPin");
    ASSERT_EQ(sent.size(), 1u);
    const auto& request = sent[0].request;
    // The request carries the host's date of birth, the PIN once (the confirmation is not sent),
    // the card's expiry, the code and the card's kit number.
    EXPECT_EQ(request.at("dob"), hostDateOfBirth);
    EXPECT_EQ(request.at("pin"), "4321");
    EXPECT_FALSE(request.contains("confirm_pin"));
    EXPECT_EQ(request.at("expiryDate"), "0829");
    EXPECT_EQ(request.at("otp"), code);
    EXPECT_EQ(request.at("kitNo"), "KIT-7700123");

    EXPECT_EQ(alertText(), "Your PIN has been updated Successfully");
    // After success the section is collapsed and every entered value is cleared.
    EXPECT_TRUE(screen->cardSections()[setPinSection].collapsed) << "the form was emptied and closed";
    for (const auto& item : screen->cardSections()[setPinSection].items) {
        EXPECT_FALSE(item.enteredValue);
    }
    // The screen's stored set-PIN items are emptied as well as the shown ones.
    EXPECT_TRUE(quelvarin::ManageCardViewControllerTestApi(*screen).setPinItemsModelData().empty());
    ASSERT_TRUE(answerAlert(true));
    // Answering the success alert removes the generic alert view.
    EXPECT_FALSE(screen->genericAlertView());
    const auto console = env.consoleText();
    EXPECT_NE(console.find("PIN Matched"), std::string::npos);
    // The PIN, the code and the host's date of birth must all be absent from the console even
    // though a match message is written.
    for (const auto& secret : {std::string("4321"), code, std::string("15/08/1990")}) {
        EXPECT_EQ(console.find(secret), std::string::npos) << "on the console: " << secret;
    }
}

TEST_F(ManageCardSetPinTest, ThePinIsEnteredInSecureBoxes) {
    ASSERT_TRUE(openSetPin());
    ASSERT_TRUE(typePin(pinRow, "4"));
    const auto cell = cellAt<quelvarin::OTPStyleInputFieldTableViewCell>(setPinSection, pinRow);
    const auto field = cell->otpStyleInputView.lock();
    // The entry view is in secure mode, so a typed digit shows as "*" in its box.
    EXPECT_TRUE(field->secureEntry);
    EXPECT_EQ(field->box(0)->text(), "*");
}

TEST_F(ManageCardSetPinTest, CollapsingAndExpandingBringsBackTheConfiguredEmptyEntries) {
    ASSERT_TRUE(openSetPin());
    ASSERT_TRUE(pickDateOfBirth(birthday));
    ASSERT_TRUE(typePin(pinRow, "43"));
    EXPECT_TRUE(setPinItem(pinRow).enteredValue);
    // Two header taps collapse and then expand the section.
    ASSERT_TRUE(tapHeader(setPinSection));
    ASSERT_TRUE(tapHeader(setPinSection));
    // All four rows come back with no entered value, and the button is disabled again as
    // configured.
    for (int row = 0; row < 4; ++row) {
        EXPECT_FALSE(setPinItem(row).enteredValue) << row;
    }
    EXPECT_FALSE(setPinButton()->isEnabled());
}

TEST_F(ManageCardSetPinTest, AServiceThatRefusesThePinLeavesTheFormAsItWas) {
    // The host passes no date, so the day-off date gets through to the service.
    ASSERT_TRUE(openSetPin("", false));
    // Without the host's date of birth the form lets any date through; the issuer checks it.
    ASSERT_TRUE(pickDateOfBirth(dayAfterBirthday));
    ASSERT_TRUE(typePin(pinRow, "4321"));
    ASSERT_TRUE(typePin(confirmationRow, "4321"));
    ASSERT_TRUE(events.tap(setPinButton()));
    settle();
    ASSERT_TRUE(enterSentCode());
    // The service answered 200 with status false; the console records that.
    EXPECT_NE(env.consoleText().find("Code == 200, but status as false while set pin"), std::string::npos);
    EXPECT_FALSE(service->state().card.pin);
    // No success alert is shown, and the form stays expanded with the typed PIN so the cardholder
    // can correct it.
    EXPECT_FALSE(screen->genericAlertView());
    EXPECT_FALSE(screen->cardSections()[setPinSection].collapsed);
    EXPECT_EQ(setPinItem(pinRow).enteredValue, "4321");
}

TEST_F(ManageCardSetPinTest, AServerErrorOffersRetryAndCancelEmptiesTheForm) {
    // Every set-PIN request gets a 500, so the failure comes only after the code is entered.
    ASSERT_TRUE(openSetPin("setPin=500"));
    ASSERT_TRUE(pickDateOfBirth(birthday));
    ASSERT_TRUE(typePin(pinRow, "4321"));
    ASSERT_TRUE(typePin(confirmationRow, "4321"));
    ASSERT_TRUE(events.tap(setPinButton()));
    settle();
    ASSERT_TRUE(enterSentCode());
    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Error");
    ASSERT_TRUE(ui::testing::tapAlertAction("Cancel"));
    settle();
    // Unlike a refusal, Cancel after a server error collapses and empties the form.
    EXPECT_TRUE(screen->cardSections()[setPinSection].collapsed);
    EXPECT_FALSE(setPinItem(pinRow).enteredValue);
    EXPECT_FALSE(service->state().card.pin);
}

/// Whether the list rests inside its content with no section header partly under the bar.
::testing::AssertionResult headersClearOfTheBar(ui::TableView& table) {
    // The list's vertical content offset is the position of the bar's lower edge in content
    // coordinates.
    const double offset = table.contentOffset().y;
    // Half a point of tolerance on each side absorbs fractional layout. An offset outside the
    // scroll range means the list is not at rest.
    if (offset < table.minimumContentOffset().y - 0.5 || offset > table.maximumContentOffset().y + 0.5) {
        return ::testing::AssertionFailure()
               << "offset " << offset << " outside " << table.minimumContentOffset().y << ".."
               << table.maximumContentOffset().y;
    }
    for (int section = 0; section < table.numberOfSections(); ++section) {
        const auto header = table.headerView(section);
        // A header fails only if it straddles the offset: at offset 150, a header spanning 140 to
        // 180 fails, while one spanning 150 to 190 or 100 to 150 passes.
        if (header && header->frame().minY() < offset - 0.5 && header->frame().maxY() > offset + 0.5) {
            return ::testing::AssertionFailure() << "header " << section << " at " << header->frame().minY()
                                                 << " under the bar at " << offset;
        }
    }
    return ::testing::AssertionSuccess();
}

/// Whether the date-of-birth row lies in sight, below its section's header.
::testing::AssertionResult dateOfBirthInSight(ui::TableView& table) {
    // The row's rectangle in content coordinates, compared with the visible band below.
    const auto row = table.rectForRow({setPinSection, dateOfBirthRow});
    const auto header = table.headerView(setPinSection);
    // Without a header view the band starts at the content offset; with one it starts at the
    // header's bottom, so a row hidden behind the header counts as out of sight.
    const double top = header ? header->frame().maxY() : table.contentOffset().y;
    // For example offset 200 and height 600 give a band ending at 800; a row spanning 780 to 820
    // fails.
    const double bottom = table.contentOffset().y + table.bounds().height();
    if (row.minY() < top - 0.5 || row.maxY() > bottom + 0.5) {
        return ::testing::AssertionFailure()
               << "row " << row.minY() << ".." << row.maxY() << " outside " << top << ".." << bottom;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(ManageCardSetPinTest, OpeningTheSectionGivesAFirstPinBoxTheKeyboardAndShowsTheDateOfBirthFirst) {
    ASSERT_TRUE(openSetPin());
    // The clock moves half a second before focus is checked, so timed steps after the section
    // opens have run.
    env.advance(0.5);
    settle();
    int focused = 0;
    // Focus is counted across every box of both entries; exactly one box may hold it, and it must
    // be the first box of its entry.
    for (const int row : {pinRow, confirmationRow}) {
        const auto boxes =
            cellAt<quelvarin::OTPStyleInputFieldTableViewCell>(setPinSection, row)->otpStyleInputView.lock();
        for (int box = 0; box < boxes->fieldsCount; ++box) {
            if (boxes->box(box)->isFirstResponder()) {
                EXPECT_EQ(box, 0) << row;
                ++focused;
            }
        }
    }
    EXPECT_EQ(focused, 1) << "a first PIN box holds the keyboard";
    EXPECT_TRUE(dateOfBirthInSight(*table()));
    EXPECT_TRUE(headersClearOfTheBar(*table()));
}

TEST_F(ManageCardSetPinTest, AWrongDateOfBirthShowsTheDateWithItsErrorAndNoHeaderUnderTheBar) {
    ASSERT_TRUE(openSetPin());
    ASSERT_TRUE(pickDateOfBirth(dayAfterBirthday));
    ASSERT_TRUE(typePin(pinRow, "4321"));
    ASSERT_TRUE(typePin(confirmationRow, "4321"));
    ASSERT_TRUE(events.tap(setPinButton()));
    settle();
    ASSERT_TRUE(setPinItem(dateOfBirthRow).isShowError);
    EXPECT_TRUE(dateOfBirthInSight(*table()));
    EXPECT_TRUE(headersClearOfTheBar(*table()));
}

TEST_F(ManageCardSetPinTest, AfterTheNewPinNoHeaderRestsUnderTheBar) {
    ASSERT_TRUE(openSetPin());
    // Opening the block section too and scrolling 150 points down places the list away from the
    // top before the PIN is set.
    ASSERT_TRUE(tapHeader(blockSection));
    ASSERT_TRUE(pickDateOfBirth(birthday));
    ASSERT_TRUE(typePin(pinRow, "4321"));
    ASSERT_TRUE(typePin(confirmationRow, "4321"));
    ASSERT_TRUE(events.scroll(table(), {0, 150}));
    env.layout();
    ASSERT_TRUE(events.tap(setPinButton()));
    settle();
    ASSERT_TRUE(enterSentCode());
    ASSERT_EQ(service->state().card.pin, "4321");
    // The header check runs only after the success alert is answered and the form has collapsed.
    ASSERT_TRUE(answerAlert(true));
    EXPECT_TRUE(headersClearOfTheBar(*table()));
}

} // namespace managecardtest

namespace managecardtest {

/// A set PIN the card service refuses (200 with `status` false), and how the cardholder corrects it.
struct RefusedPinCase {
    // Names the instance.
    const char* name;
    /// The date of birth picked first; the issuer checks it when the host passes none.
    foundation::Date dateOfBirth;
    /// Whether the first code typed is one the service never sent.
    bool wrongCode;
};

// gtest prints the parameter by its name in failure messages.
void PrintTo(const RefusedPinCase& entry, std::ostream* out) {
    *out << entry.name;
}

class ManageCardRefusedPinTest : public ManageCardSetPinTest,
                                 public ::testing::WithParamInterface<RefusedPinCase> {};

TEST_P(ManageCardRefusedPinTest, TheRefusalIsToldAndTheCorrectedFormSetsThePin) {
    const auto& entry = GetParam();
    // The host passes no date, so the form sends whatever date is picked and the service judges
    // it.
    ASSERT_TRUE(openSetPin("", false));
    ASSERT_TRUE(pickDateOfBirth(entry.dateOfBirth));
    ASSERT_TRUE(typePin(pinRow, "4321"));
    ASSERT_TRUE(typePin(confirmationRow, "4321"));
    ASSERT_TRUE(events.tap(setPinButton()));
    settle();
    if (entry.wrongCode) {
        const auto popup = screen->otpView();
        const auto field = popup ? popup->otpView.lock() : nullptr;
        ASSERT_TRUE(field);
        auto wrong = service->state().outstandingOtps.back();
        // A last digit of '0' becomes '1' and any other becomes '0', so the typed code always
        // differs from the sent one; a code ending in 7 is typed ending in 0.
        wrong.back() = wrong.back() == '0' ? '1' : '0';
        ASSERT_TRUE(typeCode(*field, wrong));
        // The wrong code is typed directly and verified through the popup's button, since
        // enterSentCode would type the right one.
        ASSERT_TRUE(events.tap(popup->verifyBtn.lock()));
        settle();
    } else {
        ASSERT_TRUE(enterSentCode());
    }
    // 0.2 s lets the refusal arrive. Exactly one set-PIN request went out and the PIN stays unset.
    env.advance(0.2);
    ASSERT_EQ(service->requestLog().entries("setPin").size(), 1u);
    ASSERT_FALSE(service->state().card.pin);

    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert) << "the refusal is told";
    EXPECT_EQ(alert->title(),
              "Your PIN could not be set. Please check the date of birth and the code, and try again");
    // Three seconds lets the refusal alert time out. The form stays open with its entries and the
    // screen stays presented, with nothing told to the host.
    env.advance(3);
    settle();
    EXPECT_FALSE(ui::testing::currentAlert());
    EXPECT_FALSE(screen->cardSections()[setPinSection].collapsed) << "the form stays open";
    EXPECT_EQ(setPinItem(pinRow).enteredValue, "4321");
    EXPECT_TRUE(app.closings.empty());
    EXPECT_TRUE(app.presentedScreen<quelvarin::ManageCardViewController>());

    // The cardholder corrects what was wrong and sends the form again.
    ASSERT_TRUE(pickDateOfBirth(birthday));
    // The kept entries still match, so the button is usable without retyping. In the wrong-code
    // case the date is picked again unchanged, and a fresh code is entered below.
    ASSERT_TRUE(setPinButton()->isEnabled());
    ASSERT_TRUE(events.tap(setPinButton()));
    settle();
    ASSERT_TRUE(enterSentCode());
    EXPECT_EQ(service->state().card.pin, "4321");
    EXPECT_EQ(alertText(), "Your PIN has been updated Successfully");
}

// A result that does not say whether the PIN was set (its "status" left out or not a flag) is
// never told as a PIN not set: the service may have set it.
struct UnsaidPin {
    // Names the instance.
    const char* name;
    // The JSON reply record the service returns for set PIN.
    const char* record;
};

void PrintTo(const UnsaidPin& reply, std::ostream* out) {
    *out << reply.name;
}

class ManageCardUnsaidPinTest : public ManageCardSetPinTest,
                                public ::testing::WithParamInterface<UnsaidPin> {};

TEST_P(ManageCardUnsaidPinTest, IsToldAsMayHaveBeenSet) {
    ASSERT_TRUE(openSetPin());
    // The record replaces the service's set-PIN reply as given, so the screen reads exactly these
    // fields.
    service->setFault("setPin", cardservice::Fault::withRecord(foundation::Json::parse(GetParam().record)));
    ASSERT_TRUE(pickDateOfBirth(birthday));
    ASSERT_TRUE(typePin(pinRow, "4321"));
    ASSERT_TRUE(typePin(confirmationRow, "4321"));
    ASSERT_TRUE(events.tap(setPinButton()));
    settle();
    ASSERT_TRUE(enterSentCode());
    env.advance(0.2);
    ASSERT_EQ(service->requestLog().entries("setPin").size(), 1u);
    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert);
    // The "may have been set" title, not the refusal one, because none of these records says false
    // as a JSON flag.
    EXPECT_EQ(alert->title(), "Your PIN may have been set, but this could not be confirmed. Please check "
                              "before setting it again");
    env.advance(3);
    settle();
    EXPECT_FALSE(screen->genericAlertView()) << "no success is claimed";
    // The entries are cleared as after a success, yet no success alert is shown.
    EXPECT_FALSE(setPinItem(pinRow).enteredValue) << "the form empties, as after a PIN set";
}

// Each record lacks a boolean status. It carries status as the text "true" or "false", as a number
// or as null, has a result that is text, or has no result at all.
INSTANTIATE_TEST_SUITE_P(EachResult, ManageCardUnsaidPinTest,
                         ::testing::Values(UnsaidPin{"WithoutStatus", R"({"result":{}})"},
                                           UnsaidPin{"StatusTrueAsText", R"({"result":{"status":"true"}})"},
                                           UnsaidPin{"StatusFalseAsText", R"({"result":{"status":"false"}})"},
                                           UnsaidPin{"StatusANumber", R"({"result":{"status":2}})"},
                                           UnsaidPin{"StatusNull", R"({"result":{"status":null}})"},
                                           UnsaidPin{"ResultAText", R"({"result":"true"})"},
                                           UnsaidPin{"WithoutResult", R"({})"}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(EachRefusal, ManageCardRefusedPinTest,
                         ::testing::Values(RefusedPinCase{"WrongDateOfBirth", dayAfterBirthday, false},
                                           RefusedPinCase{"WrongCode", birthday, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace managecardtest

namespace managecardtest {

/// A set PIN that ran on the card service but whose reply could not be read.
class ManageCardUnreadPinTest : public ManageCardSetPinTest,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(ManageCardUnreadPinTest, IsToldAsNotConfirmedNeverAsRefused) {
    // The scenario makes the service set the PIN but send a reply that cannot be read.
    ASSERT_TRUE(openSetPin(std::string("setPin=") + GetParam()));
    ASSERT_TRUE(pickDateOfBirth(birthday));
    ASSERT_TRUE(typePin(pinRow, "4321"));
    ASSERT_TRUE(typePin(confirmationRow, "4321"));
    ASSERT_TRUE(events.tap(setPinButton()));
    settle();
    ASSERT_TRUE(enterSentCode());
    env.advance(0.2);
    // The service really holds the new PIN, which is why the alert must not call it refused.
    ASSERT_EQ(service->state().card.pin, "4321") << "the issuer did set it";

    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(
        alert->title(),
        "Your PIN may have been set, but this could not be confirmed. Please check before setting it again");
    // The console writes the same line as for a status-false reply, but the alert below differs.
    EXPECT_NE(env.consoleText().find("Code == 200, but status as false while set pin"), std::string::npos);
    env.advance(3);
    settle();
    EXPECT_FALSE(screen->genericAlertView()) << "no success is claimed either";
    // The form is collapsed and its stored items emptied, as after a success, so the PIN is not
    // kept on screen.
    EXPECT_TRUE(screen->cardSections()[setPinSection].collapsed) << "the entries are not kept";
    EXPECT_TRUE(quelvarin::ManageCardViewControllerTestApi(*screen).setPinItemsModelData().empty());
    EXPECT_TRUE(app.closings.empty());
    EXPECT_TRUE(app.presentedScreen<quelvarin::ManageCardViewController>());
    EXPECT_EQ(env.consoleText().find("4321"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(WrongKeyOrNotBase64, ManageCardUnreadPinTest,
                         ::testing::Values("wrong-key", "not-base64"), [](const auto& info) {
                             // Maps each scenario string to a test name, since gtest names cannot
                             // contain '-'.
                             return std::string(info.param == std::string("wrong-key") ? "WrongKey"
                                                                                       : "NotBase64");
                         });

} // namespace managecardtest

namespace managecardtest {

/// A card whose expiry "setPin" cannot carry: the card details reply's `actualExpiryDate` changed.
struct UnreadExpiry {
    // Names the instance.
    const char* name;
    // Changes the result object of the card-details reply in place.
    std::function<void(foundation::Json& expiry)> change;
};

void PrintTo(const UnreadExpiry& entry, std::ostream* out) {
    *out << entry.name;
}

class ManageCardUnreadExpiryTest : public ManageCardSetPinTest,
                                   public ::testing::WithParamInterface<UnreadExpiry> {};

// "setPin" goes out only with the card's expiry. Without one the cardholder is told when the form
// is sent, before a code is asked for a request that would not go out, and keeps what was typed.
TEST_P(ManageCardUnreadExpiryTest, IsToldBeforeACodeIsAsked) {
    // The fault is set before the screen opens, so the card-details reply it receives has its
    // result reshaped by the case's change; all other fields stay as the service sends them.
    service->setFault("cardDetails", cardservice::Fault::reshaped([change = GetParam().change](auto& reply) {
                          change(reply["result"]);
                      }));
    ASSERT_TRUE(openSetPin());
    ASSERT_TRUE(pickDateOfBirth(birthday));
    ASSERT_TRUE(typePin(pinRow, "4321"));
    ASSERT_TRUE(typePin(confirmationRow, "4321"));
    // The form is sent twice to show that a second send is told the same way and still asks for no
    // code.
    for (int tap = 0; tap < 2; ++tap) {
        ASSERT_TRUE(events.tap(setPinButton()));
        settle();
        EXPECT_FALSE(screen->otpView()) << "no code is asked";
        const auto alert = ui::testing::currentAlert();
        ASSERT_TRUE(alert) << "the cardholder is told";
        EXPECT_EQ(alert->title(),
                  "Your PIN cannot be set: the card's expiry date could not be read. Please try again later");
        // Three seconds lets the alert time out before the next send or the final checks.
        env.advance(3);
        settle();
        EXPECT_FALSE(ui::testing::currentAlert());
    }
    // Neither a code nor a PIN request reached the service.
    EXPECT_TRUE(service->requestLog().entries("generateOTP").empty());
    EXPECT_TRUE(service->requestLog().entries("setPin").empty());
    EXPECT_FALSE(screen->cardSections()[setPinSection].collapsed) << "the form stays open";
    EXPECT_EQ(setPinItem(pinRow).enteredValue, "4321");
    EXPECT_TRUE(app.closings.empty());
    EXPECT_TRUE(app.presentedScreen<quelvarin::ManageCardViewController>());
    EXPECT_EQ(env.consoleText().find("4321"), std::string::npos);
}

// Each case changes only actualExpiryDate: left out, null, empty, written in another form, with an
// impossible month, or as a number.
INSTANTIATE_TEST_SUITE_P(
    EachExpiry, ManageCardUnreadExpiryTest,
    ::testing::Values(
        UnreadExpiry{"LeftOut", [](foundation::Json& result) { result.erase("actualExpiryDate"); }},
        UnreadExpiry{"Null", [](foundation::Json& result) { result["actualExpiryDate"] = nullptr; }},
        UnreadExpiry{"Empty", [](foundation::Json& result) { result["actualExpiryDate"] = ""; }},
        UnreadExpiry{"AnotherForm",
                     [](foundation::Json& result) { result["actualExpiryDate"] = "31/08/2029"; }},
        UnreadExpiry{"MonthPast59",
                     [](foundation::Json& result) { result["actualExpiryDate"] = "2029-75-31"; }},
        UnreadExpiry{"ANumber", [](foundation::Json& result) { result["actualExpiryDate"] = 20290831; }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace managecardtest
