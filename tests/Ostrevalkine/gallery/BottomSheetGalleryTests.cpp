#include "GallerySupport.h"

#include "Ostrevalkine/controls/NuvBottomSheetViewController.h"
#include "Ostrevalkine/controls/NuvButton.h"
#include "Ostrevalkine/controls/NuvCheckBox.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace gallery_test;
using ostrevalkine::NuvPalette;

// The dimming the sheet's presentation leaves over the screen behind it.
constexpr double dimmingAlpha = 0.5;

class BottomSheetGallery : public GalleryTest {
protected:
    // A screen of recent transactions, as the sheet's presenter.
    void fillScreen() {
        place(makeLabel("Transactions", ui::Font::boldSystemFont(22), ui::Color::label()), {16, 40, 343, 30});
        double y = 90;
        for (const auto& [merchant, amount] :
             std::vector<std::pair<std::string, std::string>>{{"Grocery Mart", "$ 42.10"},
                                                              {"City Metro", "$ 2.75"},
                                                              {"Cafe Aroma", "$ 6.40"},
                                                              {"Book Corner", "$ 18.99"}}) {
            place(makeLabel(merchant, ui::Font::systemFont(16), ui::Color::label()), {16, y, 220, 24});
            place(makeLabel(amount, ui::Font::systemFont(16), NuvPalette::primaryActive()), {260, y, 99, 24})
                ->setTextAlignment(ui::TextAlignment::right);
            y += 44;
        }
    }

    // A sheet that filters the transactions by channel.
    static std::shared_ptr<ostrevalkine::NuvBottomSheetViewController> filterSheet() {
        auto sheet = ostrevalkine::NuvBottomSheetViewController::create();
        const auto view = sheet->view();
        view->setBackgroundColor(NuvPalette::background());
        const auto add = [&view](std::shared_ptr<ui::View> child, const ui::Rect& frame) {
            child->setFrame(frame);
            view->addSubview(child);
        };
        add(makeLabel("Filter by channel", ui::Font::boldSystemFont(18), ui::Color::label()),
            {20, 24, 335, 24});
        double y = 72;
        for (const auto& [channel, selected] : std::vector<std::pair<std::string, bool>>{
                 {"Online", true}, {"In store", true}, {"ATM", false}}) {
            const auto box = ostrevalkine::NuvCheckBox::create({20, y, 24, 24});
            add(box, {20, y, 24, 24});
            box->NuvEnableDisableCheckBox(ostrevalkine::NuvCheckBoxState::enable,
                                          selected
                                              ? ostrevalkine::NuvCheckBoxState::NuvWithState::selected
                                              : ostrevalkine::NuvCheckBoxState::NuvWithState::unSelected);
            add(makeLabel(channel, ui::Font::systemFont(16), ui::Color::label()), {56, y, 280, 24});
            y += 44;
        }
        const auto apply = ostrevalkine::NuvButton::create();
        add(apply, {20, 230, 335, 44});
        apply->NuvSetupButton(
            ostrevalkine::ButtonTypes::primary, ostrevalkine::ButtonStyle::text,
            ostrevalkine::NuvButtonConfigModel::create("Apply", nullptr, nullptr,
                                                       hostButtonColors(ostrevalkine::ButtonTypes::primary),
                                                       ui::Font::boldSystemFont(16), 20));
        return sheet;
    }
};

TEST_P(BottomSheetGallery, SheetOverTheDimmedScreenOnceItHasRisen) {
    showScreen();
    fillScreen();
    const auto sheet = filterSheet();

    root->present(sheet, true);
    env.advance(0.5);
    ASSERT_EQ(root->presentedViewController(), sheet);

    const auto picture = screenPicture();

    EXPECT_TRUE(shows(picture, {4, 4}, dimmed(NuvPalette::background(), dimmingAlpha)));
    const auto frame = sheet->view()->frame();
    EXPECT_TRUE(shows(picture, {frame.midX(), frame.minY() + 4}, NuvPalette::background()))
        << "the risen sheet is not dimmed";
    EXPECT_TRUE(ui::testing::matchesGolden(picture, referenceName("bottom_sheet")));
}

GALLERY_STYLES(BottomSheetGallery);

} // namespace
