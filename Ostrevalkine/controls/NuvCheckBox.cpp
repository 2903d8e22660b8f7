/*
 * Builds an image check box from two subviews that fill the view: an image view showing the
 * current picture, and an overlay that is shown only while the box is disabled. Four image fields
 * hold a selected and an unselected image for the light and the dark style. The built-in shape
 * images or NuvSetUpCheckBox fill them, and show picks among them by the current style. Selection
 * is never stored: isSelected compares the shown image with the style's selected image, so taps,
 * style changes and the set-up calls all act through which image is shown. setUpCheckBoxView, run
 * from didCreate, makes both subviews, and every other method dereferences them.
 */
#include "Ostrevalkine/controls/NuvCheckBox.h"

#include "Ostrevalkine/controls/NuvControlSupport.h"
#include "Ostrevalkine/theme/NuvComponentsBundle.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "ui/graphics/Layer.h"
#include "ui/layout/LayoutConstraint.h"

#include <array>

namespace ostrevalkine {

namespace {
// Alpha of the overlay's fill, so the colour is 80 % opaque over the image.
constexpr double disabledOverlayAlpha = 0.8;
// Corner radius in points for the box shape; the round shape uses half of each view's height
// instead.
constexpr double boxCornerRadius = 8;

// The built-in images of a shape; one unselected image serves both styles.
struct ShapeImages {
    const char* selectedLight;
    const char* selectedDark;
    const char* unselected;
};
// The order within each triple matters: applyCheckBoxShape reads light selected, dark selected and
// unselected at offsets 0, 1 and 2.
constexpr ShapeImages boxImages{"checkBoxBlackSelect.png", "checkBoxWhiteSelect.png", "checkBoxUnSelect.png"};
constexpr ShapeImages roundImages{"checkRoundBlackSelect.png", "checkRoundWhiteSelect.png",
                                  "checkRoundUnSelect.png"};
} // namespace

std::shared_ptr<NuvCheckBox> NuvCheckBox::create(const ui::Rect& frame) {
    return foundation::make<NuvCheckBox>(frame);
}

NuvCheckBox::NuvCheckBox(const ui::Rect& frame)
    : ui::View(frame) {}

void NuvCheckBox::didCreate() {
    ui::View::didCreate();
    setUpCheckBoxView();
}

void NuvCheckBox::setUpCheckBoxView() {
    setTranslatesAutoresizingMaskIntoConstraints(false);
    // Starting bounds for both subviews, taken from the current frame; the edge constraints added
    // below take over sizing once layout runs.
    const ui::Rect box{0, 0, frame().width(), frame().height()};

    checkBoxImageView_ = ui::make<ui::ImageView>();
    checkBoxImageView_->setContentMode(ui::ContentMode::scaleAspectFill);
    checkBoxImageView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    checkBoxImageView_->setUserInteractionEnabled(true);
    checkBoxImageView_->setBounds(box);
    addSubview(checkBoxImageView_);

    disableView_ = ui::make<ui::View>();
    disableView_->setBackgroundColor(
        NuvPalette::formDisableFilled().withAlphaComponent(disabledOverlayAlpha));
    disableView_->setBounds(box);
    disableView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The overlay takes no touches of its own; tapAction's isEnable_ check is what blocks taps
    // while the box is disabled.
    disableView_->setUserInteractionEnabled(false);
    addSubview(disableView_);
    // Hidden because the check box starts enabled.
    disableView_->setHidden(true);

    addGestureRecognizer(
        ui::make<ui::TapGestureRecognizer>([weak = weakAs<NuvCheckBox>()](ui::GestureRecognizer& recognizer) {
            if (auto self = weak.lock()) {
                self->tapAction(recognizer);
            }
        }));
    addCheckBoxConstraints();
    // Loads the box images and shows the unselected one; if any built-in image is missing, no
    // image is set at all.
    setNuvCheckBoxShapes(ostrevalkine::NuvCheckBoxShapes::box);
}

void NuvCheckBox::addCheckBoxConstraints() {
    std::vector<std::shared_ptr<ui::LayoutConstraint>> constraints;
    // Both subviews are pinned to all four edges, so the overlay always covers exactly the image.
    for (const auto& view : std::array<std::shared_ptr<ui::View>, 2>{checkBoxImageView_, disableView_}) {
        constraints.push_back(view->leadingAnchor().equalTo(leadingAnchor()));
        constraints.push_back(view->trailingAnchor().equalTo(trailingAnchor()));
        constraints.push_back(view->topAnchor().equalTo(topAnchor()));
        constraints.push_back(view->bottomAnchor().equalTo(bottomAnchor()));
    }
    ui::LayoutConstraint::activate(constraints);
}

void NuvCheckBox::setNuvCheckBoxShapes(ostrevalkine::NuvCheckBoxShapes shape) {
    shape_ = shape;
    applyCheckBoxShape(shape);
}

void NuvCheckBox::applyCheckBoxShape(ostrevalkine::NuvCheckBoxShapes shape) {
    // Every built-in image is looked up first: a shape applies whole or not at all.
    const auto& bundle = *NuvComponentsBundle::shared();
    // Six slots: the box triple fills 0–2 and the round triple fills 3–5.
    std::array<std::shared_ptr<ui::Image>, 6> images;
    std::size_t index = 0;
    for (const auto& names : {boxImages, roundImages}) {
        for (const char* name : {names.selectedLight, names.selectedDark, names.unselected}) {
            images[index] = bundle.imageNamed(name);
            if (!images[index++]) {
                return;
            }
        }
    }
    // Example: round gives first = 3, so the fields take images 3, 4 and 5, and the one unselected
    // image fills both unselected fields.
    const std::size_t first = shape == ostrevalkine::NuvCheckBoxShapes::box ? 0 : 3;
    selectedImageIconLight_ = images[first];
    selectedImageIconDark_ = images[first + 1];
    UnSelectedImageIconLight_ = images[first + 2];
    UnSelectedImageIconDark_ = images[first + 2];
    // A shape change always resets the display to unselected, without calling NuvOnClick.
    show(false);
}

void NuvCheckBox::NuvSetUpCheckBox(const std::shared_ptr<NuvCheckBoxProperties>& forSelectedImage,
                                   const std::shared_ptr<NuvCheckBoxProperties>& forUnSelectedImage,
                                   NuvCheckBoxSelectionState initialState,
                                   ostrevalkine::NuvCheckBoxShapes checkBoxShapes) {
    const auto complete = [](const std::shared_ptr<NuvCheckBoxProperties>& properties) {
        return properties && properties->lightModeImage && properties->darkModeImage;
    };
    // Any null pointer or missing image rejects the whole call before any field changes.
    if (!complete(forSelectedImage) || !complete(forUnSelectedImage)) {
        return;
    }
    selectedImageIconLight_ = forSelectedImage->lightModeImage;
    UnSelectedImageIconLight_ = forUnSelectedImage->lightModeImage;
    selectedImageIconDark_ = forSelectedImage->darkModeImage;
    UnSelectedImageIconDark_ = forUnSelectedImage->darkModeImage;
    show(initialState == NuvCheckBoxSelectionState::selected);

    // Clipping makes the image and the overlay follow the rounded corners set below.
    checkBoxImageView_->layer()->setMasksToBounds(true);
    disableView_->layer()->setMasksToBounds(true);
    const bool round = checkBoxShapes == ostrevalkine::NuvCheckBoxShapes::round;
    for (ui::View* view : std::array<ui::View*, 3>{this, checkBoxImageView_.get(), disableView_.get()}) {
        // Uses each view's frame at this moment: a 24-point-high box gets radius 12 when round,
        // and a later size change leaves the radius as it is.
        view->layer()->setCornerRadius(round ? view->frame().height() / 2 : boxCornerRadius);
    }
}

void NuvCheckBox::NuvEnableDisableCheckBox(NuvCheckBoxState state, NuvCheckBoxState::NuvWithState withState) {
    isEnable_ = state == NuvCheckBoxState::enable;
    // The overlay's visibility mirrors isEnable_: hidden while enabled.
    disableView_->setHidden(isEnable_);
    // Shows withState whatever was shown before, and never calls NuvOnClick.
    show(withState == NuvCheckBoxState::NuvWithState::selected);
}

bool NuvCheckBox::isSelected() const {
    // Only the current style counts: a light selected image shown while the style is dark reads as
    // unselected.
    const auto& selected = isDarkStyle() ? selectedImageIconDark_ : selectedImageIconLight_;
    return ui::sameImage(checkBoxImageView_->image(), selected);
}

void NuvCheckBox::tapAction(ui::GestureRecognizer& recognizer) {
    if (!isEnable_) {
        return;
    }
    // The new state is computed from the image before it changes, and the same value goes to the
    // callback.
    const bool becomesSelected = !isSelected();
    show(becomesSelected);
    // Reporting needs a tap recogniser; with any other kind the image still flips but nothing is
    // reported.
    if (auto* tap = dynamic_cast<ui::TapGestureRecognizer*>(&recognizer)) {
        // fireClosure keeps this check box alive and copies NuvOnClick while the callback runs.
        fireClosure(NuvOnClick, sharedAs<NuvCheckBox>(), becomesSelected, *tap);
    }
}

void NuvCheckBox::traitCollectionDidChange(const std::optional<ui::TraitCollection>& previous) {
    ui::View::traitCollectionDidChange(previous);
    const auto style = traitCollection().userInterfaceStyle;
    // An unspecified style leaves the image untouched, although show and isSelected treat that
    // style as light.
    if (style == ui::UserInterfaceStyle::unspecified) {
        return;
    }
    const bool dark = style == ui::UserInterfaceStyle::dark;
    // Each image's counterpart in the new style; an image of neither pair stays.
    const auto& shown = checkBoxImageView_->image();
    const auto& selectedFrom = dark ? selectedImageIconLight_ : selectedImageIconDark_;
    const auto& unselectedFrom = dark ? UnSelectedImageIconLight_ : UnSelectedImageIconDark_;
    // Example: switching to dark while the light selected image shows swaps in the dark selected
    // image, so isSelected still reads true afterwards.
    if (ui::sameImage(shown, selectedFrom)) {
        checkBoxImageView_->setImage(dark ? selectedImageIconDark_ : selectedImageIconLight_);
    } else if (ui::sameImage(shown, unselectedFrom)) {
        checkBoxImageView_->setImage(dark ? UnSelectedImageIconDark_ : UnSelectedImageIconLight_);
    }
}

bool NuvCheckBox::isDarkStyle() const {
    return traitCollection().userInterfaceStyle == ui::UserInterfaceStyle::dark;
}

void NuvCheckBox::show(bool selected) {
    // Any style but dark, unspecified included, picks the light images.
    const bool dark = isDarkStyle();
    checkBoxImageView_->setImage(selected ? (dark ? selectedImageIconDark_ : selectedImageIconLight_)
                                          : (dark ? UnSelectedImageIconDark_ : UnSelectedImageIconLight_));
}

} // namespace ostrevalkine
