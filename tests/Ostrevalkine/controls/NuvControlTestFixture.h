#pragma once

#include "Ostrevalkine/theme/NuvColorSystem.h"
#include "Ostrevalkine/theme/NuvComponentsBundle.h"
#include "testing/EventGenerator.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/controllers/ViewController.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace controls_test {

/// The shipped colour file loaded, and a shown key window whose root screen holds the control
/// under test (the date picker's overlay lands on that screen too).
class ControlTest : public ::testing::Test {
protected:
    ControlTest() {
        ostrevalkine::NuvColorSystem::create()->NuvConfigureColor(std::nullopt);
        window = env.makeKeyWindow();
        root = ui::make<ui::ViewController>();
        window->setRootViewController(root);
        env.layout();
    }

    /// Puts `view` on the root screen at `frame` and lays the window out.
    template <class V>
    std::shared_ptr<V> place(std::shared_ptr<V> view, const ui::Rect& frame) {
        view->setFrame(frame);
        root->view()->addSubview(view);
        env.layout();
        return view;
    }

    static std::shared_ptr<ui::Image> bundleImage(const std::string& name) {
        return ostrevalkine::NuvComponentsBundle::shared()->imageNamed(name);
    }

    ui::testing::TestEnvironment env;
    ui::testing::EventGenerator events;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> root;
};

/// `color` as it shows under `style`.
inline ui::Color in(ui::UserInterfaceStyle style, const ui::Color& color) {
    return color.resolved(ui::TraitCollection{.userInterfaceStyle = style});
}
inline std::optional<ui::Color> in(ui::UserInterfaceStyle style, const std::optional<ui::Color>& color) {
    return color ? std::optional(in(style, *color)) : std::nullopt;
}

inline constexpr auto light = ui::UserInterfaceStyle::light;
inline constexpr auto dark = ui::UserInterfaceStyle::dark;

} // namespace controls_test
