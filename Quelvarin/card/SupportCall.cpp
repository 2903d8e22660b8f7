#include "Quelvarin/card/SupportCall.h"

#include "Quelvarin/environment/NuvCDProtocol.h"
#include "foundation/Console.h"
#include "foundation/Url.h"
#include "ui/app/Application.h"

namespace quelvarin {

void callSupport(std::string_view failureLine) {
    const std::string text = "tel://" + NuvCDProtocol::shared()->supportContactNumber().value_or("");
    auto& application = ui::Application::shared();
    if (foundation::Url::make(text) && application.canOpenURL(text)) {
        application.open(text);
    } else {
        foundation::print(std::string(failureLine));
    }
}

} // namespace quelvarin
