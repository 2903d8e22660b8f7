/*
 * Thin wrappers, each building a new Renderer from the options for every call. renderToPng writes
 * whatever render returns, so an empty picture yields false.
 */
#include "render/Render.h"

#include "render/Renderer.h"

namespace ui::inline quelvarin_platform::render {

Bitmap render(const std::shared_ptr<View>& view, const RenderOptions& options) {
    return Renderer(options).render(view);
}

Bitmap renderScreen(const RenderOptions& options) {
    return Renderer(options).renderScreen();
}

bool renderToPng(const std::shared_ptr<View>& view, const std::filesystem::path& path,
                 const RenderOptions& options) {
    return render(view, options).writePng(path);
}

} // namespace ui::inline quelvarin_platform::render
