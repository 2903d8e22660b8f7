#include "GallerySupport.h"

#include "Ostrevalkine/controls/NuvDatePicker.h"
#include "Ostrevalkine/controls/NuvDatePickerToolbar.h"
#include "Ostrevalkine/controls/NuvInputField.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "foundation/DateFormatter.h"
#include "testing/Golden.h"
#include "ui/controls/DatePicker.h"

#include <gtest/gtest.h>

namespace {

using namespace gallery_test;
using ostrevalkine::NuvDatePicker;
using ostrevalkine::NuvInputField;
using ostrevalkine::NuvInputFieldConfig;
using ostrevalkine::NuvInputFieldStyle;
using ostrevalkine::NuvInputFieldType;
using ostrevalkine::NuvPalette;

class DatePickerGallery : public GalleryTest {};

TEST_P(DatePickerGallery, OverlayOverTheScreenThatOpenedIt) {
    showScreen();
    caption("Personal details", {16, 40, 343, 30}, 22);
    const auto name = place(NuvInputField::create(), {16, 90, 343, 80});
    name->Nuvsetup(NuvInputFieldType::Default_TextField,
                   NuvInputFieldConfig(std::nullopt, "Name on card", NuvInputFieldStyle::Form_Default));
    const auto birthday = place(NuvInputField::create(), {16, 176, 343, 80});
    birthday->Nuvsetup(NuvInputFieldType::CalendarDefault,
                       NuvInputFieldConfig("Date of birth", "DD/MM/YYYY", NuvInputFieldStyle::Form_Default));
    env.layout();

    ASSERT_TRUE(events.tap(birthday->fieldTypeImageView()));
    const auto& picker = NuvDatePicker::shared();
    ASSERT_TRUE(picker->isOpen());
    env.layout();
    foundation::DateFormatter formatter;
    formatter.setDateFormat("dd/MM/yyyy HH:mm");
    ASSERT_TRUE(events.pickDate(picker->date_Picker(), *formatter.date("05/03/1990 12:00")));

    const auto picture = screenPicture();

    EXPECT_TRUE(shows(picture, {4, 4}, dimmed(NuvPalette::background(), 0.8)))
        << "the backdrop dims the screen";
    const auto bar = picker->tool_Bar();
    EXPECT_TRUE(shows(picture, bar->convert(ui::Point{bar->bounds().midX(), 4}, nullptr),
                      NuvPalette::backgroundLightVarient()));
    EXPECT_TRUE(ui::testing::matchesGolden(picture, referenceName("date_picker")));
}

GALLERY_STYLES(DatePickerGallery);

} // namespace
