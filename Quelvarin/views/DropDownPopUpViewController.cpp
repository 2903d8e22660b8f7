#include "Quelvarin/views/DropDownPopUpViewController.h"

#include "Ostrevalkine/controls/NuvControlSupport.h"
#include "Quelvarin/environment/NuvBundle.h"
#include "Quelvarin/views/DropDownTableViewCell.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "ui/app/Screen.h"
#include "ui/gestures/TapGestureRecognizer.h"
#include "ui/graphics/Layer.h"

namespace quelvarin {

namespace {
constexpr double optionHeight = 45;
constexpr double headerHeight = 55;
constexpr double dropDownPanelWidth = 300;
constexpr double dimmedAlpha = 0.5;
} // namespace

// The scene: a dimmed background behind (not around) the panel, so a tap inside the panel never
// reaches the background's recogniser; the header above the list inside the panel.
void DropDownPopUpViewController::registerNib() {
    registerFrameworkNib(nibName, [](const std::shared_ptr<foundation::Object>& owner) {
        const auto screen = ui::Screen::main().bounds();
        auto root = foundation::make<ui::View>(screen);
        auto dimmed = foundation::make<ui::View>(screen);
        dimmed->setBackgroundColor(ui::Color::black().withAlphaComponent(dimmedAlpha));
        dimmed->setAutoresizingMask(flexibleSize);
        root->addSubview(dimmed);

        auto panel = foundation::make<ui::View>();
        panel->setBackgroundColor(ui::Color::white());
        panel->setClipsToBounds(true);
        panel->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(panel);
        auto header = foundation::make<ui::Label>();
        header->setTextAlignment(ui::TextAlignment::center);
        header->setTranslatesAutoresizingMaskIntoConstraints(false);
        panel->addSubview(header);
        auto list = foundation::make<ui::TableView>();
        list->setTranslatesAutoresizingMaskIntoConstraints(false);
        panel->addSubview(list);

        const auto height = panel->heightAnchor().equalToConstant(headerHeight);
        ui::LayoutConstraint::activate({
            panel->centerXAnchor().equalTo(root->centerXAnchor()),
            panel->centerYAnchor().equalTo(root->centerYAnchor()),
            panel->widthAnchor().equalToConstant(dropDownPanelWidth),
            height,
            header->topAnchor().equalTo(panel->topAnchor()),
            header->leadingAnchor().equalTo(panel->leadingAnchor()),
            header->trailingAnchor().equalTo(panel->trailingAnchor()),
            header->heightAnchor().equalToConstant(headerHeight),
            list->topAnchor().equalTo(header->bottomAnchor()),
            list->leadingAnchor().equalTo(panel->leadingAnchor()),
            list->trailingAnchor().equalTo(panel->trailingAnchor()),
            list->bottomAnchor().equalTo(panel->bottomAnchor()),
        });

        if (const auto controller = std::dynamic_pointer_cast<DropDownPopUpViewController>(owner)) {
            controller->setView(root);
            controller->dimmedView = dimmed;
            controller->viewContent = panel;
            controller->viewContentHeight = height;
            controller->dropDownListTableView = list;
            controller->dropDownListHeaderLabel = header;
        }
        return std::vector<std::shared_ptr<foundation::Object>>{root};
    });
}

std::shared_ptr<DropDownPopUpViewController>
DropDownPopUpViewController::create(std::optional<std::string> nibName,
                                    std::shared_ptr<foundation::Bundle> bundle) {
    return foundation::make<DropDownPopUpViewController>(std::move(nibName), std::move(bundle));
}

std::shared_ptr<DropDownPopUpViewController> DropDownPopUpViewController::create() {
    return create(nibName, NuvBundle::shared().frameworkBundle());
}

DropDownPopUpViewController::DropDownPopUpViewController(std::optional<std::string> nibName,
                                                         std::shared_ptr<foundation::Bundle> bundle)
    : ui::ViewController(std::move(nibName), std::move(bundle)) {
    // The screen underneath stays visible around the dimmed panel.
    setModalPresentationStyle(ui::ModalPresentationStyle::overFullScreen);
}

void DropDownPopUpViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setUpList();
    if (const auto header = dropDownListHeaderLabel.lock()) {
        header->setTextColor(ui::Color::lightGray());
        header->setFont(ui::Font::boldSystemFont(14));
    }
    if (const auto panel = viewContent.lock()) {
        panel->layer()->setCornerRadius(15);
    }
    if (dimmedView) {
        dimmedView->addGestureRecognizer(
            foundation::make<ui::TapGestureRecognizer>([weak = weakAs<DropDownPopUpViewController>()](auto&) {
                if (const auto self = weak.lock()) {
                    self->closeTapped();
                }
            }));
    }
    if (const auto height = viewContentHeight.lock()) {
        height->setConstant(optionHeight * static_cast<double>(dropDownArr.size()) + headerHeight);
    }
    if (const auto header = dropDownListHeaderLabel.lock()) {
        // `headerName` arrives with the first row.
        header->setText(dropDownArr.empty() ? "No List Found" : "");
    }
}

void DropDownPopUpViewController::setUpList() {
    const auto list = dropDownListTableView.lock();
    if (!list || !NuvBundle::shared().frameworkBundle()) {
        return;
    }
    list->registerNib(frameworkNib(DropDownTableViewCell::nibName), DropDownTableViewCell::nibName);
    list->setDelegate(sharedAs<DropDownPopUpViewController>());
    list->setDataSource(sharedAs<DropDownPopUpViewController>());
    list->setAllowsSelection(true);
    list->setAllowsSelectionDuringEditing(true);
}

void DropDownPopUpViewController::closeTapped() {
    const auto self = sharedAs<DropDownPopUpViewController>();
    ostrevalkine::fireClosure(onClose, self);
    dismiss(false);
}

int DropDownPopUpViewController::numberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(dropDownArr.size());
}

std::optional<double> DropDownPopUpViewController::heightForRowAt(ui::TableView&, const ui::IndexPath&) {
    return optionHeight;
}

std::shared_ptr<ui::TableViewCell> DropDownPopUpViewController::cellForRowAt(ui::TableView& tableView,
                                                                             const ui::IndexPath& indexPath) {
    const auto dequeued = tableView.dequeueReusableCell(DropDownTableViewCell::nibName, indexPath);
    if (const auto header = dropDownListHeaderLabel.lock()) {
        header->setText(headerName);
    }
    const auto cell = std::dynamic_pointer_cast<DropDownTableViewCell>(dequeued);
    const auto label = cell ? cell->dropDownListLabel.lock() : nullptr;
    if (!label) {
        return foundation::make<ui::TableViewCell>();
    }
    // The options may have been replaced since the row count was taken.
    const auto row = static_cast<std::size_t>(indexPath.row);
    label->setText(row < dropDownArr.size() ? std::optional(dropDownArr[row]) : std::nullopt);
    return cell;
}

void DropDownPopUpViewController::didSelectRowAt(ui::TableView&, const ui::IndexPath& indexPath) {
    const auto self = sharedAs<DropDownPopUpViewController>();
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < dropDownArr.size()) {
        ostrevalkine::fireClosure(selectedOption, self, dropDownArr[row], indexPath.row);
    }
    dismiss(false);
}

} // namespace quelvarin
