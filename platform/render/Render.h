#pragma once

#include "render/Bitmap.h"
#include "render/RenderOptions.h"

#include <filesystem>
#include <memory>

namespace ui::inline quelvarin_platform {
class View;
}

namespace ui::inline quelvarin_platform::render {

// One-off renderings (a fresh Renderer each time); see Renderer for what is drawn.

/// `view` and its subtree at the picture's top-left.
Bitmap render(const std::shared_ptr<View>& view, const RenderOptions& options = {});
/// Every window of the application as the main screen shows them.
Bitmap renderScreen(const RenderOptions& options = {});
/// Renders `view` into a PNG file; false when there is nothing to draw or the file cannot be
/// written.
bool renderToPng(const std::shared_ptr<View>& view, const std::filesystem::path& path,
                 const RenderOptions& options = {});

} // namespace ui::inline quelvarin_platform::render
