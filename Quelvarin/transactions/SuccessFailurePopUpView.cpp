/*
 * Builds the result pop-up's view tree in code and binds it to the view's outlets. The builder
 * registered under the nib's name makes a dimmed backdrop holding the box and wires the pieces
 * into the owner's weak fields. didCreate then embeds that content, styles the labels and box, and
 * routes the two buttons. Callers set the texts and image through configure and react through
 * onClick and onClose. The view never removes itself.
 */
#include "Quelvarin/transactions/SuccessFailurePopUpView.h"

#include "Quelvarin/transactions/StatementsScene.h"
#include "Quelvarin/views/ButtonStyles.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/HexColor.h"
#include "Quelvarin/views/NuvCDStoryboard.h"
#include "ui/controls/Button.h"
#include "ui/graphics/Layer.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

namespace quelvarin {

namespace {
// The box's gap from the backdrop's left and right edges, and the smallest gap above it. Centring
// keeps the same gap below.
constexpr double boxInset = 24;
// The inset of the labels and the done button from the box's sides, and of the done button from
// its bottom.
constexpr double popUpPadding = 20;

// When the named font is missing, the fallback is the 16-point system font whatever size was asked
// for. For example, styleFont("SFProDisplay-SemiBold", 18) gives system 16 if the bundle lacks
// that font.
ui::Font styleFont(const char* name, double size) {
    return ui::Font::named(name, size).value_or(ui::Font::systemFont(16));
}
} // namespace

// A dimmed backdrop with the box centred: the close cross in its corner, then the image, the
// title, the description and the done button, each under the other. The box is as tall as they
// are, and never taller than the backdrop less its insets.
void SuccessFailurePopUpView::registerNib() {
    // The builder gets the object being loaded as `owner` and returns only the backdrop as the
    // top-level object.
    registerFrameworkNib(nibName, [](const std::shared_ptr<foundation::Object>& owner) {
        auto content = foundation::make<ui::View>(ui::Rect{0, 0, 375, 667});
        content->setBackgroundColor(ui::Color::black().withAlphaComponent(0.5));
        auto box = foundation::make<ui::View>();
        box->setBackgroundColor(ui::Color::white());
        box->setTranslatesAutoresizingMaskIntoConstraints(false);
        auto close = foundation::make<ui::Button>(ui::Button::ButtonType::custom);
        close->setImage(frameworkImage("close_dark"));
        close->setAccessibilityIdentifier("closeButton");
        auto image = foundation::make<ui::ImageView>();
        image->setContentMode(ui::ContentMode::scaleAspectFit);
        auto title = makeConstrainedLabel(ui::Font::systemFont(18), ui::Color::black());
        title->setTextAlignment(ui::TextAlignment::center);
        title->setNumberOfLines(0);
        auto description = makeConstrainedLabel(ui::Font::systemFont(16), ui::Color::gray());
        description->setTextAlignment(ui::TextAlignment::center);
        description->setNumberOfLines(0);
        auto done = foundation::make<ui::Button>(ui::Button::ButtonType::custom);
        done->setAccessibilityIdentifier("doneButton");
        // The two labels come from makeConstrainedLabel, so only these three views still need
        // autoresizing turned off.
        for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{close, image, done}) {
            view->setTranslatesAutoresizingMaskIntoConstraints(false);
        }
        // Every view joins the hierarchy before activation, because each constraint below ties a
        // view to the box or the box to the backdrop.
        content->addSubview(box);
        for (const auto& view :
             std::initializer_list<std::shared_ptr<ui::View>>{close, image, title, description, done}) {
            box->addSubview(view);
        }
        // The vertical chain fixes 32+64+16+8+16+48+20 = 204 points plus the two label heights.
        // Against the 375×667 backdrop, the box is 327 wide, its labels are 287 wide, and its
        // height is capped at 667−48 = 619.
        ui::LayoutConstraint::activate({
            box->leadingAnchor().equalTo(content->leadingAnchor(), boxInset),
            box->trailingAnchor().equalTo(content->trailingAnchor(), -boxInset),
            box->centerYAnchor().equalTo(content->centerYAnchor()),
            box->topAnchor().greaterThanOrEqualTo(content->topAnchor(), boxInset),
            close->topAnchor().equalTo(box->topAnchor(), 8),
            close->trailingAnchor().equalTo(box->trailingAnchor(), -8),
            close->widthAnchor().equalToConstant(32),
            close->heightAnchor().equalToConstant(32),
            image->topAnchor().equalTo(box->topAnchor(), 32),
            image->centerXAnchor().equalTo(box->centerXAnchor()),
            image->widthAnchor().equalToConstant(64),
            image->heightAnchor().equalToConstant(64),
            title->topAnchor().equalTo(image->bottomAnchor(), 16),
            title->leadingAnchor().equalTo(box->leadingAnchor(), popUpPadding),
            title->trailingAnchor().equalTo(box->trailingAnchor(), -popUpPadding),
            description->topAnchor().equalTo(title->bottomAnchor(), 8),
            description->leadingAnchor().equalTo(box->leadingAnchor(), popUpPadding),
            description->trailingAnchor().equalTo(box->trailingAnchor(), -popUpPadding),
            description->bottomAnchor().equalTo(done->topAnchor(), -16),
            done->leadingAnchor().equalTo(box->leadingAnchor(), popUpPadding),
            done->trailingAnchor().equalTo(box->trailingAnchor(), -popUpPadding),
            done->heightAnchor().equalToConstant(48),
            done->bottomAnchor().equalTo(box->bottomAnchor(), -popUpPadding),
        });
        // An owner of any other type still gets the backdrop, but its outlets stay empty, so every
        // later lock in didCreate and configure finds nothing.
        if (const auto view = std::dynamic_pointer_cast<SuccessFailurePopUpView>(owner)) {
            view->viewContent = box;
            view->closeButton = close;
            view->succesImageview = image;
            view->titleLbl = title;
            view->descriptionLbl = description;
            view->doneButton = done;
        }
        return std::vector<std::shared_ptr<foundation::Object>>{content};
    });
}

std::shared_ptr<SuccessFailurePopUpView> SuccessFailurePopUpView::create(const ui::Rect& frame) {
    return foundation::make<SuccessFailurePopUpView>(frame);
}

SuccessFailurePopUpView::SuccessFailurePopUpView(const ui::Rect& frame)
    : ui::View(frame) {}

// The nib must be embedded before the styling steps, since they only act on outlets the builder
// filled.
void SuccessFailurePopUpView::didCreate() {
    ui::View::didCreate();
    if (!embedFrameworkNib(sharedAs<ui::View>(), nibName)) {
        // If embedding fails, an empty view that stretches with the bounds stands in. The outlets
        // then stay empty, and each step below is skipped.
        auto empty = foundation::make<ui::View>(bounds());
        empty->setAutoresizingMask(flexibleSize);
        addSubview(empty);
    }
    if (const auto box = viewContent.lock()) {
        box->layer()->setCornerRadius(16);
    }
    if (const auto title = titleLbl.lock()) {
        title->setTextColor(colorFromHex("#422A78"));
        title->setFont(styleFont("SFProDisplay-SemiBold", 18));
    }
    if (const auto description = descriptionLbl.lock()) {
        description->setTextColor(colorFromHex("#A7A7A7"));
        description->setFont(styleFont("SFProDisplay-Regular", 16));
    }
    // Both buttons target this view itself. Their actions only forward to the callbacks.
    const auto self = sharedAs<SuccessFailurePopUpView>();
    if (const auto done = doneButton.lock()) {
        done->addTarget(self, &SuccessFailurePopUpView::doneButtonAction, ui::ControlEvents::touchUpInside);
    }
    if (const auto close = closeButton.lock()) {
        close->addTarget(self, &SuccessFailurePopUpView::backButtonAction, ui::ControlEvents::touchUpInside);
    }
}

// Each part is set only when its outlet still locks. A second call replaces the texts, the image
// and the button title.
void SuccessFailurePopUpView::configure(const std::string& title, const std::string& description,
                                        const std::string& imageName, const std::string& buttonTitle) {
    if (const auto label = titleLbl.lock()) {
        label->setText(title);
    }
    if (const auto label = descriptionLbl.lock()) {
        label->setText(description);
    }
    if (const auto image = succesImageview.lock()) {
        image->setImage(frameworkImage(imageName));
    }
    if (const auto done = doneButton.lock()) {
        done->setTitle(buttonTitle);
        setPrimaryButtonStyle(*done, false);
    }
}

// With no onClick set, a tap on the done button does nothing at all.
void SuccessFailurePopUpView::doneButtonAction() {
    if (onClick) {
        onClick();
    }
}

// The close cross is routed here, so it reaches onClose and not onClick.
void SuccessFailurePopUpView::backButtonAction() {
    if (onClose) {
        onClose();
    }
}

} // namespace quelvarin
