#include "GallerySupport.h"

#include "Ostrevalkine/controls/NuvCheckBox.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace gallery_test;
using ostrevalkine::NuvCheckBox;
using ostrevalkine::NuvCheckBoxProperties;
using ostrevalkine::NuvCheckBoxSelectionState;
using ostrevalkine::NuvCheckBoxShapes;
using ostrevalkine::NuvCheckBoxState;
using WithState = ostrevalkine::NuvCheckBoxState::NuvWithState;

// A row of the gallery: how its check boxes get their images.
struct Row {
    const char* name;
    std::function<void(NuvCheckBox&)> setUp;
};

// A column: the state every check box of the column is put in.
struct Column {
    const char* name;
    NuvCheckBoxState state;
    WithState shown;
};

constexpr double firstColumn = 80;
constexpr double columnWidth = 72;
constexpr double boxSize = 24;

class CheckBoxGallery : public GalleryTest {};

TEST_P(CheckBoxGallery, StatesOfEveryShape) {
    const std::vector<Row> rows{
        {"Square", [](NuvCheckBox& box) { box.setNuvCheckBoxShapes(NuvCheckBoxShapes::box); }},
        {"Round", [](NuvCheckBox& box) { box.setNuvCheckBoxShapes(NuvCheckBoxShapes::round); }},
        {"Radio",
         [](NuvCheckBox& box) {
             // A host's own images: the selected one has a light- and a dark-style variant.
             box.NuvSetUpCheckBox(NuvCheckBoxProperties::create(bundleImage("radioSelectLight.png"),
                                                                bundleImage("radioSelectDark.png")),
                                  NuvCheckBoxProperties::create(bundleImage("radioUnSelect.png"),
                                                                bundleImage("radioUnSelect.png")),
                                  NuvCheckBoxSelectionState::unSelected, NuvCheckBoxShapes::round);
         }},
    };
    const std::vector<Column> columns{{"Off", NuvCheckBoxState::enable, WithState::unSelected},
                                      {"On", NuvCheckBoxState::enable, WithState::selected},
                                      {"Disabled off", NuvCheckBoxState::disable, WithState::unSelected},
                                      {"Disabled on", NuvCheckBoxState::disable, WithState::selected}};
    showScreen(60 + 44 * static_cast<double>(rows.size()));
    for (std::size_t column = 0; column < columns.size(); ++column) {
        caption(columns[column].name,
                {firstColumn + columnWidth * static_cast<double>(column), 16, columnWidth, 16}, 11)
            ->setTextAlignment(ui::TextAlignment::center);
    }
    double y = 48;
    for (const auto& row : rows) {
        caption(row.name, {16, y + 4, firstColumn - 16, 16});
        for (std::size_t column = 0; column < columns.size(); ++column) {
            const auto& [name, state, shown] = columns[column];
            const double x = firstColumn + columnWidth * (static_cast<double>(column) + 0.5) - boxSize / 2;
            const auto box = place(NuvCheckBox::create({x, y, boxSize, boxSize}), {x, y, boxSize, boxSize});
            row.setUp(*box);
            box->NuvEnableDisableCheckBox(state, shown);
            SCOPED_TRACE(std::string(row.name) + " " + name);
            EXPECT_EQ(box->isSelected(), shown == WithState::selected);
            EXPECT_EQ(box->isEnable(), state == NuvCheckBoxState::enable);
        }
        y += 44;
    }

    const auto picture = screenPicture();

    EXPECT_TRUE(shows(picture, {4, 4}, ostrevalkine::NuvPalette::background()));
    EXPECT_TRUE(ui::testing::matchesGolden(picture, referenceName("check_boxes")));
}

GALLERY_STYLES(CheckBoxGallery);

} // namespace
