// The text model as layout uses it: a label's height for a width, measured again and again while
// constraints settle. Shaping goes through HarfBuzz with a per-face cache, so a repeated
// measurement costs the line breaking only; a fresh text costs the shaping too.

#include "ui/graphics/TextMeasurer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace ui;

const std::string paragraph =
    "Your card is frozen. Payments, withdrawals and online purchases are declined until you "
    "unfreeze it; recurring payments you have set up with merchants keep going through.";

void MeasureLabelAgain(benchmark::State& state) {
    const Font font = Font::systemFont(15);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextMeasurer::boundingRect(paragraph, font, 320));
    }
}
BENCHMARK(MeasureLabelAgain)->Unit(benchmark::kMicrosecond);

void MeasureFreshText(benchmark::State& state) {
    const Font font = Font::systemFont(15);
    int counter = 0;
    for (auto _ : state) {
        // A text never measured before: the amount changes every time.
        const std::string text = "Spent $" + std::to_string(++counter) + ".50 at Coffee House";
        benchmark::DoNotOptimize(TextMeasurer::boundingRect(text, font, 200));
    }
}
BENCHMARK(MeasureFreshText)->Unit(benchmark::kMicrosecond);

} // namespace
