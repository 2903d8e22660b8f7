#pragma once

#include "Ostrevalkine/controls/NuvCheckBoxProperties.h"
#include "Ostrevalkine/controls/NuvCheckBoxSelectionState.h"
#include "Ostrevalkine/controls/NuvCheckBoxShapes.h"
#include "Ostrevalkine/controls/NuvCheckBoxState.h"
#include "ui/gestures/TapGestureRecognizer.h"
#include "ui/graphics/Image.h"
#include "ui/view/ImageView.h"
#include "ui/view/View.h"

#include <functional>
#include <memory>

namespace ostrevalkine {

/// The library's image check box: shows a selected or an unselected image, each in a light and a
/// dark variant chosen by the interface style. While enabled a tap flips it and reports the new
/// state; while disabled it ignores taps under a translucent overlay. Whether it is selected is
/// read from the image it shows, so only taps, the set-up and enable operations and shape changes
/// change it. Starts enabled, unselected and box-shaped with the built-in images.
class NuvCheckBox : public ui::View {
    FOUNDATION_OBJECT(NuvCheckBox)
public:
    /// A check box in code or from a nib: both run the same set-up.
    static std::shared_ptr<NuvCheckBox> create(const ui::Rect& frame = {});

    ostrevalkine::NuvCheckBoxShapes NuvCheckBoxShapes() const { return shape_; }
    /// Stores the shape and loads its built-in images (unselected; replaces images set up by the
    /// caller). Nothing changes but the shape when a built-in image is missing.
    void setNuvCheckBoxShapes(ostrevalkine::NuvCheckBoxShapes shape);

    /// Called after each tap that flips the check box: true when it became selected, and the tap.
    std::function<void(bool isSelected, ui::TapGestureRecognizer& recognizer)> NuvOnClick;

    /// Installs the caller's images and shows `initialState`; rounds the corners by
    /// `checkBoxShapes` (half the height for `round`, 8 points for `box`) without changing the
    /// shape property. Ignored when any of the four images is missing.
    void NuvSetUpCheckBox(const std::shared_ptr<NuvCheckBoxProperties>& forSelectedImage,
                          const std::shared_ptr<NuvCheckBoxProperties>& forUnSelectedImage,
                          NuvCheckBoxSelectionState initialState,
                          ostrevalkine::NuvCheckBoxShapes checkBoxShapes);
    /// Enables (overlay hidden) or disables (overlay shown) and shows `withState`; reports nothing.
    void NuvEnableDisableCheckBox(NuvCheckBoxState state, NuvCheckBoxState::NuvWithState withState);

    /// Whether a tap flips the check box.
    bool isEnable() const { return isEnable_; }
    /// True while the image of the current style's selected state shows.
    bool isSelected() const;
    const std::shared_ptr<ui::Image>& selectedImageIconLight() const { return selectedImageIconLight_; }
    const std::shared_ptr<ui::Image>& UnSelectedImageIconLight() const { return UnSelectedImageIconLight_; }
    const std::shared_ptr<ui::Image>& selectedImageIconDark() const { return selectedImageIconDark_; }
    const std::shared_ptr<ui::Image>& UnSelectedImageIconDark() const { return UnSelectedImageIconDark_; }
    /// Shows the current image.
    const std::shared_ptr<ui::ImageView>& checkBoxImageView() const { return checkBoxImageView_; }
    /// The overlay shown while disabled.
    const std::shared_ptr<ui::View>& disableView() const { return disableView_; }

protected:
    explicit NuvCheckBox(const ui::Rect& frame);
    void didCreate() override;
    void traitCollectionDidChange(const std::optional<ui::TraitCollection>& previous) override;

private:
    void setUpCheckBoxView();
    void addCheckBoxConstraints();
    void applyCheckBoxShape(ostrevalkine::NuvCheckBoxShapes shape);
    void tapAction(ui::GestureRecognizer& recognizer);
    bool isDarkStyle() const;
    /// Shows the selected or the unselected image of the current style.
    void show(bool selected);

    std::shared_ptr<ui::Image> selectedImageIconLight_ = ui::Image::empty();
    std::shared_ptr<ui::Image> UnSelectedImageIconLight_ = ui::Image::empty();
    std::shared_ptr<ui::Image> selectedImageIconDark_ = ui::Image::empty();
    std::shared_ptr<ui::Image> UnSelectedImageIconDark_ = ui::Image::empty();
    ostrevalkine::NuvCheckBoxShapes shape_ = ostrevalkine::NuvCheckBoxShapes::box;
    bool isEnable_ = true;
    std::shared_ptr<ui::ImageView> checkBoxImageView_;
    std::shared_ptr<ui::View> disableView_;
};

} // namespace ostrevalkine
