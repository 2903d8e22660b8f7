#include "ScreenReport.h"

#include "foundation/Console.h"
#include "ui/app/Application.h"
#include "ui/app/Window.h"
#include "ui/controllers/TopMostViewController.h"
#include "ui/controllers/ViewController.h"
#include "ui/view/TreeDump.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace demo {

namespace {

const char* verb(ScreenElement::Action action) {
    switch (action) {
    case ScreenElement::Action::type:
        return "type";
    case ScreenElement::Action::pick:
        return "pick";
    case ScreenElement::Action::tap:
        break;
    }
    return "tap ";
}

} // namespace

std::string topScreenName() {
    const auto top = ui::topMostViewController();
    if (!top) {
        return "";
    }
    const auto& controller = *top;
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(controller).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(controller).name();
    std::free(demangled);
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

std::string screenSnapshot() {
    return ui::dumpTree(ui::Application::shared().keyWindow());
}

std::vector<ScreenElement> printScreen() {
    const auto window = ui::Application::shared().keyWindow();
    if (!window) {
        foundation::print("== No window is shown ==");
        return {};
    }
    window->layoutIfNeeded();
    foundation::print("== Screen: " + topScreenName() + " ==");
    std::string tree = ui::dumpTree(window);
    if (!tree.empty() && tree.back() == '\n') {
        tree.pop_back();
    }
    foundation::print(tree);
    auto elements = screenElements(*window);
    foundation::print(elements.empty() ? "Nothing to act on." : "You can act on:");
    for (std::size_t i = 0; i < elements.size(); ++i) {
        foundation::print("  [" + std::to_string(i + 1) + "] " + verb(elements[i].action) + "  " +
                          describe(elements[i]));
    }
    return elements;
}

} // namespace demo
