#pragma once

#include "Ostrevalkine/controls/ButtonTypes.h"
#include "Ostrevalkine/controls/NuvButtonColorConfigModel.h"
#include "Ostrevalkine/theme/NuvComponentsBundle.h"
#include "render/Bitmap.h"
#include "testing/EventGenerator.h"
#include "testing/TestEnvironment.h"
#include "ui/app/TraitCollection.h"
#include "ui/app/Window.h"
#include "ui/controllers/ViewController.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/Image.h"
#include "ui/view/Label.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace gallery_test {

/// A gallery picture: the controls of one family as a cardholder sees them on a screen, compared
/// with the reference "gallery/<family>_<style>". Every test runs once per interface style (its
/// parameter), set application-wide before anything is built, with the shipped colour file loaded.
class GalleryTest : public ::testing::TestWithParam<ui::UserInterfaceStyle> {
protected:
    GalleryTest();

    /// Shows a key window of a 375-point-wide screen `height` points high whose root screen has
    /// the library's background.
    void showScreen(double height = 667);
    /// Puts `view` on the root screen at `frame`.
    template <class V>
    std::shared_ptr<V> place(std::shared_ptr<V> view, const ui::Rect& frame) {
        view->setFrame(frame);
        root->view()->addSubview(view);
        return view;
    }
    /// A one-line label on the root screen in the palette's secondary text colour.
    std::shared_ptr<ui::Label> caption(const std::string& text, const ui::Rect& frame, double size = 12);

    /// Lays the windows out and draws the whole screen.
    ui::render::Bitmap screenPicture();
    /// "gallery/<family>_light" or "gallery/<family>_dark".
    std::string referenceName(const std::string& family) const;

    /// `color` as it shows in this test's style.
    ui::Color resolved(const ui::Color& color) const;
    /// `color` (in this test's style) seen through black of `alpha`, as under a dimming view.
    ui::Color dimmed(const ui::Color& color, double alpha) const;
    /// Whether the pixel of `picture` under `point` (in points) shows `color` in this test's style.
    ::testing::AssertionResult shows(const ui::render::Bitmap& picture, ui::Point point,
                                     const ui::Color& color) const;

    ui::testing::TestEnvironment env;
    ui::testing::EventGenerator events;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> root;
};

/// An image of the library's own bundle.
inline std::shared_ptr<ui::Image> bundleImage(const std::string& name) {
    return ostrevalkine::NuvComponentsBundle::shared()->imageNamed(name);
}

/// The same image drawn as a template: an icon a host means to be tinted. An image shown as it is
/// keeps its own black, which no tint colour changes.
std::shared_ptr<ui::Image> templateImage(const std::string& name);

/// A one-line label.
std::shared_ptr<ui::Label> makeLabel(const std::string& text, const ui::Font& font, const ui::Color& color);

/// The colours a host gives each kind of button from the palette: a filled primary, an outlined
/// secondary and a plain link, each greyed out when disabled.
std::shared_ptr<ostrevalkine::NuvButtonColorConfigModel> hostButtonColors(ostrevalkine::ButtonTypes type);

/// "light" or "dark", for the names of the parameterised tests.
std::string styleName(const ::testing::TestParamInfo<ui::UserInterfaceStyle>& info);

/// Instantiates the gallery fixture `Fixture` for both interface styles.
#define GALLERY_STYLES(Fixture)                                                                              \
    INSTANTIATE_TEST_SUITE_P(Styles, Fixture,                                                                \
                             ::testing::Values(ui::UserInterfaceStyle::light, ui::UserInterfaceStyle::dark), \
                             ::gallery_test::styleName)

} // namespace gallery_test
