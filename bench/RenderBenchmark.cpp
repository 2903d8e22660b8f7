// Rendering a full card screen to pixels at scale 2, the way a reviewer's picture or a golden test
// makes it: a realistic tree of labels, images, a gradient card with a shadow, list rows, a switch,
// a field and a button. One frame at 60 Hz is 16.7 ms; a rendering should take well under that.

#include "foundation/Bundle.h"
#include "render/Renderer.h"
#include "ui/app/Window.h"
#include "ui/controls/Button.h"
#include "ui/controls/Switch.h"
#include "ui/graphics/GradientLayer.h"
#include "ui/graphics/Image.h"
#include "ui/graphics/Layer.h"
#include "ui/text/TextField.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace ui;

std::shared_ptr<Label> addLabel(const std::shared_ptr<View>& parent, const Rect& frame,
                                const std::string& text, const Font& font, const Color& color,
                                TextAlignment alignment = TextAlignment::left) {
    auto label = make<Label>(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    parent->addSubview(label);
    return label;
}

std::shared_ptr<View> addBox(const std::shared_ptr<View>& parent, const Rect& frame, const Color& color) {
    auto view = make<View>(frame);
    view->setBackgroundColor(color);
    parent->addSubview(view);
    return view;
}

void addCard(const std::shared_ptr<View>& screen, const std::shared_ptr<Image>& logo) {
    auto card = addBox(screen, {20, 110, 335, 200}, Color::clear());
    card->layer()->setCornerRadius(16);
    card->layer()->setShadowOpacity(0.3f);
    card->layer()->setShadowOffset({0, 6});
    card->layer()->setShadowRadius(10);
    auto face = addBox(card, card->bounds(), Color::clear());
    face->layer()->setCornerRadius(16);
    face->setClipsToBounds(true);
    auto gradient = make<GradientLayer>();
    gradient->setFrame(face->bounds());
    gradient->setColors({Color::rgba(0.1, 0.2, 0.6), Color::rgba(0.4, 0.1, 0.5)});
    face->layer()->addSublayer(gradient);
    auto brand = make<ImageView>(logo);
    brand->setFrame({20, 20, 60, 30});
    brand->setContentMode(ContentMode::scaleAspectFit);
    face->addSubview(brand);
    addLabel(face, {20, 90, 295, 30}, "4111 •••• •••• 1234", Font::systemFont(22, FontWeight::semibold),
             Color::white());
    addLabel(face, {20, 150, 200, 20}, "PRIYA RAMAN", Font::systemFont(14), Color::white());
    addLabel(face, {235, 150, 80, 20}, "12/29", Font::systemFont(14), Color::white(), TextAlignment::right);
}

void addRows(const std::shared_ptr<View>& screen, const std::shared_ptr<Image>& icon) {
    const Color ink = Color::dynamic(Color::black(), Color::white());
    for (int row = 0; row < 8; ++row) {
        auto cell = addBox(screen, {0, 330.0 + row * 36, 375, 36}, Color::white());
        auto image = make<ImageView>(icon->withRenderingMode(Image::RenderingMode::alwaysTemplate));
        image->setFrame({20, 8, 20, 20});
        image->setTintColor(Color::systemBlue());
        cell->addSubview(image);
        addLabel(cell, {52, 4, 200, 16}, "Coffee House " + std::to_string(row + 1), Font::systemFont(14),
                 ink);
        addLabel(cell, {52, 20, 200, 13}, "Yesterday, 08:1" + std::to_string(row), Font::systemFont(11),
                 Color::gray());
        addLabel(cell, {255, 8, 100, 20}, "-$" + std::to_string(3 + row) + ".50",
                 Font::systemFont(15, FontWeight::bold), ink, TextAlignment::right);
        addBox(cell, {52, 35.5, 323, 0.5}, Color::lightGray());
    }
}

std::shared_ptr<Window> cardScreen() {
    const auto bundle = foundation::Bundle::withIdentifier("com.quelvarin.sdk");
    const auto logo = Image::named("brand_logo", bundle);
    const auto icon = Image::named("close", bundle);
    auto window = make<Window>(Rect{0, 0, 375, 667});
    window->setBackgroundColor(Color::rgba(0.95, 0.95, 0.97));
    auto bar = addBox(window, {0, 0, 375, 88}, Color::white());
    addLabel(bar, {60, 50, 255, 24}, "My Card", Font::systemFont(17, FontWeight::semibold), Color::black(),
             TextAlignment::center);
    if (logo && icon) {
        addCard(window, logo);
        addRows(window, icon);
    }
    auto toggle = make<Switch>(Rect{304, 625, 51, 31});
    toggle->setOn(true);
    window->addSubview(toggle);
    auto field = make<TextField>(Rect{20, 625, 200, 34});
    field->setBorderStyle(TextField::BorderStyle::roundedRect);
    field->setPlaceholder("Search transactions");
    window->addSubview(field);
    auto button = make<Button>(Rect{230, 625, 64, 34});
    button->setTitle("Lock");
    button->setBackgroundColor(Color::systemBlue());
    button->layer()->setCornerRadius(8);
    window->addSubview(button);
    window->layoutIfNeeded();
    return window;
}

void RenderCardScreen(benchmark::State& state) {
    const auto window = cardScreen();
    render::Renderer renderer({2, std::nullopt});
    for (auto _ : state) {
        auto picture = renderer.render(window);
        benchmark::DoNotOptimize(picture.data());
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(RenderCardScreen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
