#include "render/MaskedText.h"

#include <algorithm>

namespace ui::inline quelvarin_platform::render {

namespace {

constexpr const char* maskBullets = "\u2022\u2022\u2022\u2022\u2022\u2022";

} // namespace

TextBlock maskedText(TextBlock block) {
    if (std::all_of(block.runs.begin(), block.runs.end(), [](const auto& run) { return run.text.empty(); })) {
        return block;
    }
    auto run = block.runs.front();
    run.text = maskBullets;
    block.runs = {std::move(run)};
    return block;
}

} // namespace ui::inline quelvarin_platform::render
