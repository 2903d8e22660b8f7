#include "Quelvarin/controls/CustomHeaderView.h"

#include "Quelvarin/environment/NuvBundle.h"
#include "Quelvarin/views/Colour.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/HexColor.h"
#include "Quelvarin/views/LayoutHelpers.h"
#include "Quelvarin/views/NuvCDStoryboard.h"
#include "Quelvarin/views/ViewDecorations.h"
#include "ui/controls/Button.h"
#include "ui/graphics/Image.h"
#include "ui/graphics/Layer.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

#include <numbers>

namespace quelvarin {

namespace {
constexpr double cardRadius = 12;
constexpr double shadowAlpha = 0.04;
constexpr double customHeaderIconSize = 32;
constexpr double arrowSize = 20;
constexpr double customHeaderSideInset = 16;

ui::Color customHeaderShadowColor() {
    return opaqueColorFromHex(std::string(rawValue(Colour::primary))).withAlphaComponent(shadowAlpha);
}
} // namespace

// A white card 16 points in from the sides: the icon, the title over its description, and the
// arrow at the trailing end; the expand button lies over the whole header.
void CustomHeaderView::registerNib() {
    registerFrameworkNib(nibName, [](const auto&) {
        auto header = makeNibCell<CustomHeaderView>({375, 76});
        const auto& content = header->contentView();
        auto outer = foundation::make<ui::View>();
        outer->setBackgroundColor(ui::Color::white());
        outer->setAccessibilityIdentifier("outerView");
        auto icon = foundation::make<ui::ImageView>();
        icon->setContentMode(ui::ContentMode::scaleAspectFit);
        auto title = foundation::make<ui::Label>();
        title->setFont(ui::Font::systemFont(16, ui::FontWeight::semibold));
        title->setTextColor(opaqueColorFromHex(std::string(rawValue(Colour::textBlack))));
        title->setNumberOfLines(0);
        title->setAccessibilityIdentifier("titleLabel");
        auto desc = foundation::make<ui::Label>();
        desc->setFont(ui::Font::systemFont(13));
        desc->setTextColor(opaqueColorFromHex(std::string(rawValue(Colour::grey))));
        desc->setNumberOfLines(0);
        desc->setAccessibilityIdentifier("descLabel");
        auto arrow = foundation::make<ui::ImageView>();
        arrow->setContentMode(ui::ContentMode::scaleAspectFit);
        arrow->setImage(frameworkImage("arrow_down"));
        auto button = foundation::make<ui::Button>(ui::Button::ButtonType::custom);
        button->setAccessibilityIdentifier("expandBtn");
        outer->setTranslatesAutoresizingMaskIntoConstraints(false);
        content->addSubview(outer);
        for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{icon, title, desc, arrow}) {
            addConstrained(*outer, view);
        }
        addConstrained(*content, button);
        auto constraints =
            edgesEqual(*outer, *content, {10, customHeaderSideInset, 2, customHeaderSideInset});
        const auto buttonEdges = edgesEqual(*button, *content);
        constraints.insert(constraints.end(), buttonEdges.begin(), buttonEdges.end());
        constraints.insert(
            constraints.end(),
            {
                icon->leadingAnchor().equalTo(outer->leadingAnchor(), customHeaderSideInset),
                icon->centerYAnchor().equalTo(outer->centerYAnchor()),
                icon->widthAnchor().equalToConstant(customHeaderIconSize),
                icon->heightAnchor().equalToConstant(customHeaderIconSize),
                title->topAnchor().equalTo(outer->topAnchor(), 14),
                title->leadingAnchor().equalTo(icon->trailingAnchor(), 12),
                title->trailingAnchor().equalTo(arrow->leadingAnchor(), -12),
                desc->topAnchor().equalTo(title->bottomAnchor(), 4),
                desc->leadingAnchor().equalTo(title->leadingAnchor()),
                desc->trailingAnchor().equalTo(title->trailingAnchor()),
                desc->bottomAnchor().equalTo(outer->bottomAnchor(), -14),
                arrow->trailingAnchor().equalTo(outer->trailingAnchor(), -customHeaderSideInset),
                arrow->centerYAnchor().equalTo(outer->centerYAnchor()),
                arrow->widthAnchor().equalToConstant(arrowSize),
                arrow->heightAnchor().equalToConstant(arrowSize),
            });
        ui::LayoutConstraint::activate(constraints);
        header->outerView = outer;
        header->iconImageView = icon;
        header->titleLabel = title;
        header->descLabel = desc;
        header->arrowImageView = arrow;
        header->expandBtn = button;
        header->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{header};
    });
}

CustomHeaderView::CustomHeaderView()
    : shadowColor(customHeaderShadowColor()) {}

CustomHeaderView::CustomHeaderView(std::string reuseIdentifier)
    : ui::TableViewHeaderFooterView(std::move(reuseIdentifier))
    , shadowColor(customHeaderShadowColor()) {}

void CustomHeaderView::awakeFromNib() {
    ui::TableViewHeaderFooterView::awakeFromNib();
    if (const auto outer = outerView.lock()) {
        outer->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
}

void CustomHeaderView::setSectionKey(const std::string& sectionKey) {
    if (expandBtn) {
        expandBtn->setAccessibilityIdentifier("expandBtn." + sectionKey);
    }
}

void CustomHeaderView::configure(int section, const std::string& name, const std::string& desc,
                                 const std::string& icon, bool collapsed) {
    // Without the nib's outlets there is nothing to configure.
    if (!expandBtn) {
        return;
    }
    if (const auto label = titleLabel.lock()) {
        label->setText(name);
    }
    if (const auto label = descLabel.lock()) {
        label->setText(desc);
    }
    const auto bundle = NuvBundle::shared().frameworkBundle();
    if (!bundle) {
        return;
    }
    if (const auto image = iconImageView.lock()) {
        image->setImage(ui::Image::named(icon, bundle));
    }
    showExpandState(section, collapsed);
    if (collapsed) {
        applyCardStyle();
        return;
    }
    if (const auto outer = outerView.lock()) {
        outer->layer()->setCornerRadius(0);
        outer->layer()->setShadowOpacity(0);
    }
}

void CustomHeaderView::showExpandState(int section, bool collapsed) {
    if (expandBtn) {
        // A reused header would otherwise also run the actions its earlier users added.
        expandBtn->removeTargets(ui::ControlEvents::touchUpInside);
        expandBtn->setTag(section);
    }
    if (const auto arrow = arrowImageView.lock()) {
        arrow->setTransform(
            ui::AffineTransform::makeRotation(collapsed ? 2 * std::numbers::pi : std::numbers::pi));
    }
}

void CustomHeaderView::layoutSubviews() {
    ui::TableViewHeaderFooterView::layoutSubviews();
    applyCardStyle();
}

void CustomHeaderView::applyCardStyle() {
    const auto outer = outerView.lock();
    if (!outer) {
        return;
    }
    outer->layer()->setCornerRadius(cardRadius);
    outer->setClipsToBounds(true);
    dropShadow(*outer, shadowColor, 1.0F, ui::Size{4, 8}, 16);
}

} // namespace quelvarin
