/*
 * Tests for NuvCheckBox that place a 24×24 box on the root screen and record each NuvOnClick
 * report together with the tap recognizer that caused it. What the box shows is checked by
 * comparing its image view's image with named images from the shipped bundle. The cases cover tap
 * toggling, the built-in images for each shape, the disabled overlay, reapplying the tick on
 * interface style changes, setup with caller images, and loading from a resource set that is
 * missing an image.
 */
#include "NuvControlTestFixture.h"

#include "Ostrevalkine/controls/NuvCheckBox.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "Ostrevalkine/theme/ThemeTestSupport.h"
#include "foundation/Bundle.h"
#include "ui/graphics/Layer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using namespace controls_test;
using ostrevalkine::NuvCheckBox;
using ostrevalkine::NuvCheckBoxProperties;
using ostrevalkine::NuvCheckBoxSelectionState;
using ostrevalkine::NuvCheckBoxShapes;
using ostrevalkine::NuvCheckBoxState;
using WithState = ostrevalkine::NuvCheckBoxState::NuvWithState;

// Fixture whose check boxes all log to reports and recognizers, so a test can check both how many
// reports came in and what each one said.
class NuvCheckBoxTest : public ControlTest {
protected:
    std::shared_ptr<NuvCheckBox> placedCheckBox() {
        auto box = place(NuvCheckBox::create({40, 120, 24, 24}), {40, 120, 24, 24});
        // Captures this so every box made by the fixture appends to the same two vectors.
        box->NuvOnClick = [this](bool selected, ui::TapGestureRecognizer& recognizer) {
            reports.push_back(selected);
            recognizers.push_back(&recognizer);
        };
        return box;
    }
    // Compares by image content with the bundle image of that name, not by pointer.
    static bool showing(const NuvCheckBox& box, const std::string& name) {
        return ui::sameImage(box.checkBoxImageView()->image(), bundleImage(name));
    }

    std::vector<bool> reports;
    std::vector<ui::TapGestureRecognizer*> recognizers;
};

// A new box is enabled and unselected with the box shape, its image view fills the bounds, and its
// hidden overlay resolves in dark to formDisableFilled at 0.8 alpha.
TEST_F(NuvCheckBoxTest, NewCheckBoxIsEnabledUnselectedBoxWithTheOverlayHidden) {
    const auto box = placedCheckBox();
    EXPECT_TRUE(showing(*box, "checkBoxUnSelect.png"));
    EXPECT_TRUE(box->isEnable());
    EXPECT_FALSE(box->isSelected());
    EXPECT_TRUE(box->disableView()->isHidden());
    EXPECT_EQ(box->NuvCheckBoxShapes(), NuvCheckBoxShapes::box);
    EXPECT_EQ(box->checkBoxImageView()->frame(), box->bounds());
    EXPECT_EQ(in(dark, box->disableView()->backgroundColor()),
              in(dark, ostrevalkine::NuvPalette::formDisableFilled().withAlphaComponent(0.8)));
}

// Each tap flips the image between the unselected box and, in the light style, the black tick, and
// reports the new value; the recognizer passed along is attached to the box itself.
TEST_F(NuvCheckBoxTest, EachTapFlipsAndReportsTheNewState) {
    const auto box = placedCheckBox();
    ASSERT_TRUE(events.tap(box));
    EXPECT_TRUE(showing(*box, "checkBoxBlackSelect.png"));
    ASSERT_TRUE(events.tap(box));
    EXPECT_TRUE(showing(*box, "checkBoxUnSelect.png"));
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    ASSERT_EQ(recognizers.size(), 2u);
    EXPECT_EQ(recognizers[0]->view(), box);
}

// The box is tapped to selected before the shape is set, so showing the unselected image proves
// the setter also clears the selection; both styles share one unselected image.
TEST_F(NuvCheckBoxTest, ShapeLoadsItsBuiltInImagesUnselected) {
    struct Case {
        NuvCheckBoxShapes shape;
        const char* selectedLight;
        const char* selectedDark;
        const char* unselected;
    };
    for (const auto& c : std::vector<Case>{{NuvCheckBoxShapes::box, "checkBoxBlackSelect.png",
                                            "checkBoxWhiteSelect.png", "checkBoxUnSelect.png"},
                                           {NuvCheckBoxShapes::round, "checkRoundBlackSelect.png",
                                            "checkRoundWhiteSelect.png", "checkRoundUnSelect.png"}}) {
        const auto box = placedCheckBox();
        ASSERT_TRUE(events.tap(box));
        box->setNuvCheckBoxShapes(c.shape);
        EXPECT_TRUE(showing(*box, c.unselected));
        EXPECT_TRUE(ui::sameImage(box->selectedImageIconLight(), bundleImage(c.selectedLight)));
        EXPECT_TRUE(ui::sameImage(box->selectedImageIconDark(), bundleImage(c.selectedDark)));
        EXPECT_TRUE(ui::sameImage(box->UnSelectedImageIconDark(), box->UnSelectedImageIconLight()));
    }
}

// Setting a shape reloads that shape's built-in images and drops any selected and unselected
// images a caller set up.
TEST_F(NuvCheckBoxTest, ShapeDiscardsImagesSetUpByTheCaller) {
    const auto box = placedCheckBox();
    const auto own = NuvCheckBoxProperties::create(bundleImage("eye.png"), bundleImage("eye_off.png"));
    box->NuvSetUpCheckBox(own, own, NuvCheckBoxSelectionState::selected, NuvCheckBoxShapes::box);
    box->setNuvCheckBoxShapes(NuvCheckBoxShapes::round);
    EXPECT_TRUE(showing(*box, "checkRoundUnSelect.png"));
    EXPECT_FALSE(ui::sameImage(box->selectedImageIconLight(), bundleImage("eye.png")));
}

// A disabled box shows the overlay and the forced state, and refuses taps; forcing a state never
// reports, so the only report is the tap made after re-enabling.
TEST_F(NuvCheckBoxTest, DisabledCheckBoxShowsTheOverlayAndIgnoresTaps) {
    const auto box = placedCheckBox();
    box->NuvEnableDisableCheckBox(NuvCheckBoxState::disable, WithState::selected);
    EXPECT_FALSE(box->isEnable());
    EXPECT_FALSE(box->disableView()->isHidden());
    EXPECT_TRUE(showing(*box, "checkBoxBlackSelect.png"));
    ASSERT_TRUE(events.tap(box));
    EXPECT_TRUE(showing(*box, "checkBoxBlackSelect.png"));
    EXPECT_TRUE(reports.empty()) << "neither the forced state nor the refused tap reports";

    box->NuvEnableDisableCheckBox(NuvCheckBoxState::enable, WithState::selected);
    EXPECT_TRUE(box->disableView()->isHidden());
    ASSERT_TRUE(events.tap(box));
    EXPECT_TRUE(showing(*box, "checkBoxUnSelect.png"));
    EXPECT_EQ(reports, (std::vector<bool>{false}));
}

// A style change swaps the tick between the black and white images while the box stays selected,
// and reports nothing; the unselected image is the same in both styles.
TEST_F(NuvCheckBoxTest, StyleChangeSwapsTheTickAndKeepsTheUnselectedImage) {
    const auto box = placedCheckBox();
    env.setInterfaceStyle(dark);
    EXPECT_TRUE(showing(*box, "checkBoxUnSelect.png"));
    ASSERT_TRUE(events.tap(box));
    EXPECT_TRUE(showing(*box, "checkBoxWhiteSelect.png")) << "a tap in the dark style shows the white tick";
    env.setInterfaceStyle(light);
    EXPECT_TRUE(showing(*box, "checkBoxBlackSelect.png"));
    env.setInterfaceStyle(dark);
    EXPECT_TRUE(showing(*box, "checkBoxWhiteSelect.png"));
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(reports, (std::vector<bool>{true}));
}

// Caller images show in the current (dark) style, and the shape sets the corner radius of the box,
// image view and overlay (12 for round, 8 for box) without changing the NuvCheckBoxShapes
// property.
TEST_F(NuvCheckBoxTest, CallersImagesShowInTheCurrentStyleWithTheRoundingOfTheShape) {
    struct Case {
        NuvCheckBoxShapes shape;
        double radius;
    };
    const auto selected = NuvCheckBoxProperties::create(bundleImage("eye.png"), bundleImage("eye_off.png"));
    const auto unselected =
        NuvCheckBoxProperties::create(bundleImage("close.png"), bundleImage("calendar.png"));
    env.setInterfaceStyle(dark);
    for (const auto& [shape, radius] :
         std::vector<Case>{{NuvCheckBoxShapes::round, 12}, {NuvCheckBoxShapes::box, 8}}) {
        const auto box = placedCheckBox();
        box->NuvSetUpCheckBox(selected, unselected, NuvCheckBoxSelectionState::unSelected, shape);
        EXPECT_TRUE(showing(*box, "calendar.png")) << "the unselected dark image";
        EXPECT_EQ(box->NuvCheckBoxShapes(), NuvCheckBoxShapes::box) << "the property keeps its value";
        for (const ui::View* view : std::vector<const ui::View*>{box.get(), box->checkBoxImageView().get(),
                                                                 box->disableView().get()}) {
            EXPECT_EQ(view->layer()->cornerRadius(), radius);
        }
        EXPECT_TRUE(box->checkBoxImageView()->layer()->masksToBounds());
        ASSERT_TRUE(events.tap(box));
        EXPECT_TRUE(showing(*box, "eye_off.png"));
    }
}

// Setup with a property lacking an image, given in either position, leaves the default image and
// zero rounding from the earlier round-shape request.
TEST_F(NuvCheckBoxTest, SetUpWithAMissingImageChangesNothing) {
    const auto box = placedCheckBox();
    const auto complete = NuvCheckBoxProperties::create(bundleImage("eye.png"), bundleImage("eye_off.png"));
    const auto partial = NuvCheckBoxProperties::create(bundleImage("close.png"), nullptr);
    box->NuvSetUpCheckBox(complete, partial, NuvCheckBoxSelectionState::selected, NuvCheckBoxShapes::round);
    box->NuvSetUpCheckBox(partial, complete, NuvCheckBoxSelectionState::selected, NuvCheckBoxShapes::round);
    EXPECT_TRUE(showing(*box, "checkBoxUnSelect.png"));
    EXPECT_EQ(box->layer()->cornerRadius(), 0);
}

// A tap treats any image other than the current style's tick as unselected, so the white tick in
// the light style is replaced by the black one and reported as true.
TEST_F(NuvCheckBoxTest, TapOnAnImageThatIsNotTheSelectedOneSelects) {
    const auto box = placedCheckBox();
    box->checkBoxImageView()->setImage(bundleImage("checkBoxWhiteSelect.png"));
    ASSERT_TRUE(events.tap(box));
    EXPECT_TRUE(showing(*box, "checkBoxBlackSelect.png"));
    EXPECT_EQ(reports, (std::vector<bool>{true}));
}

// The scratch resource set holds five of the six built-in images, so a box made while it is in
// place gets empty images even for the ones that are present.
TEST_F(NuvCheckBoxTest, MissingBuiltInImageLeavesTheEmptyImages) {
    // A resource bundle lacking one of the six images.
    const auto shipped = ostrevalkine::NuvComponentsBundle::shared()->currentBundle();
    ASSERT_NE(shipped, nullptr);
    const theme_test::ScratchResources scratch(env);
    for (const char* name : {"checkBoxBlackSelect", "checkBoxWhiteSelect", "checkBoxUnSelect",
                             "checkRoundBlackSelect", "checkRoundUnSelect"}) {
        std::filesystem::copy_file(*shipped->pathForResource(name, "png"),
                                   scratch.path() / (std::string(name) + ".png"));
    }
    // Created without place, since only the loaded images are checked.
    const auto box = NuvCheckBox::create({0, 0, 24, 24});
    EXPECT_EQ(box->selectedImageIconLight()->size(), (ui::Size{0, 0}));
    EXPECT_EQ(box->checkBoxImageView()->image(), nullptr);
    EXPECT_FALSE(ui::sameImage(box->UnSelectedImageIconDark(), box->UnSelectedImageIconLight()));
}

// A tapped box must be freed once it is removed and the local goes out of scope, even though its
// NuvOnClick closure is still set.
TEST_F(NuvCheckBoxTest, RemovedCheckBoxIsFreed) {
    std::weak_ptr<NuvCheckBox> weak;
    {
        const auto box = placedCheckBox();
        ASSERT_TRUE(events.tap(box));
        weak = box;
        box->removeFromSuperview();
    }
    env.runUntilIdle();
    EXPECT_TRUE(weak.expired());
}

} // namespace
