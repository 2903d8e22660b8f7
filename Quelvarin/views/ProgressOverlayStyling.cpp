#include "Quelvarin/views/ProgressOverlayStyling.h"

#include "Quelvarin/environment/NuvCDProtocol.h"
#include "Quelvarin/views/HexColor.h"
#include "hud/ProgressOverlay.h"

namespace quelvarin {

void styleProgressOverlay() {
    auto& overlay = hud::ProgressOverlay::shared();
    overlay.setMaskType(hud::MaskType::black);
    overlay.setDisplayStyle(hud::DisplayStyle::custom);
    overlay.setBackgroundColor(themeColor());
    overlay.setForegroundColor(ui::Color::white());
    overlay.setLogoImage(NuvCDProtocol::shared()->brandLogoImage());
    overlay.setLogoSize({35, 35});
    overlay.setTitleFont(ui::Font::systemFont(12));
}

} // namespace quelvarin
