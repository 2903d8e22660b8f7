#include "ManageCardFixture.h"

#include "foundation/Locale.h"

#include <algorithm>
#include <cctype>
#include <ostream>

namespace managecardtest {

/// A device locale, and the date of birth as its date field shows it.
struct DeviceLocaleCase {
    const char* locale;
    const char* shownDateOfBirth;
};

void PrintTo(const DeviceLocaleCase& device, std::ostream* out) {
    *out << device.locale;
}

class ManageCardDeviceLocaleTest : public ManageCardTest,
                                   public ::testing::WithParamInterface<DeviceLocaleCase> {};

// The host's date of birth and the card service are written one way; the device's digits are
// only what the cardholder reads.
TEST_P(ManageCardDeviceLocaleTest, TheRightDateOfBirthSetsThePinWhateverDigitsTheDeviceWrites) {
    const auto& device = GetParam();
    foundation::Locale::setCurrent(foundation::Locale(device.locale));
    ASSERT_TRUE(openManageCard());
    (*quelvarin::NuvCD::shared()->nuvCDParams())["dob"] = hostDateOfBirth;
    ASSERT_TRUE(tapHeader(setPinSection));
    ASSERT_TRUE(pickDateOfBirth(birthday));
    const auto cell = cellAt<quelvarin::ManageCardInputFieldTableCell>(setPinSection, dateOfBirthRow);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->inputField.lock()->NuvgetTextFieldValue(), device.shownDateOfBirth);
    ASSERT_TRUE(typePin(pinRow, "4321"));
    ASSERT_TRUE(typePin(confirmationRow, "4321"));
    ASSERT_TRUE(events.tap(setPinButton()));
    settle();

    EXPECT_FALSE(setPinItem(dateOfBirthRow).isShowError)
        << setPinItem(dateOfBirthRow).fieldError.value_or("");
    ASSERT_TRUE(screen->otpView()) << "the right date of birth asks for the code";
    ASSERT_TRUE(enterSentCode());
    const auto sent = service->requestLog().entries("setPin");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].request.at("dob"), hostDateOfBirth);
    EXPECT_EQ(sent[0].request.at("expiryDate"), "0829");
    EXPECT_EQ(service->state().card.pin, "4321") << "the issuer holds the new PIN";
    EXPECT_EQ(alertText(), "Your PIN has been updated Successfully");
}

INSTANTIATE_TEST_SUITE_P(DeviceLocales, ManageCardDeviceLocaleTest,
                         ::testing::Values(DeviceLocaleCase{"ar_SA", "١٥/٠٨/١٩٩٠"},
                                           DeviceLocaleCase{"ar_EG", "١٥/٠٨/١٩٩٠"},
                                           DeviceLocaleCase{"fa_IR", "۱۵/۰۸/۱۹۹۰"},
                                           DeviceLocaleCase{"hi_IN@numbers=deva", "१५/०८/१९९०"},
                                           DeviceLocaleCase{"hi_IN", "15/08/1990"},
                                           DeviceLocaleCase{"ar_AE", "15/08/1990"},
                                           DeviceLocaleCase{"en_US", "15/08/1990"}),
                         [](const auto& info) {
                             std::string name = info.param.locale;
                             std::ranges::replace_if(
                                 name, [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
                             return name;
                         });

} // namespace managecardtest
