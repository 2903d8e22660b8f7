/*
 * Prints what the key window shows for a cardholder: the top controller's short type name, the
 * view tree, then a numbered list of elements to act on. The type name is demangled from the
 * controller's runtime type, with its namespace removed. The tree dump shows each top-level child
 * of the window in full, except hidden ones, which are reduced to a one-line count. `printScreen`
 * lays out the window, dumps the tree while an `OnScreenAlpha` is alive, and only then collects
 * elements, dropping them all when a system prompt is up.
 */
#include "ScreenReport.h"

#include "HostOutput.h"
#include "OnScreenAlpha.h"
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

// Every verb is padded to six characters so the descriptions after it line up; `tap` and any value
// not listed fall through to the default.
const char* verb(ScreenElement::Action action) {
    switch (action) {
    case ScreenElement::Action::type:
        return "type  ";
    case ScreenElement::Action::hold:
        return "hold  ";
    case ScreenElement::Action::pick:
        return "pick  ";
    case ScreenElement::Action::scroll:
        return "scroll";
    case ScreenElement::Action::tap:
        break;
    }
    return "tap   ";
}

// Counts the view itself plus all its descendants, so a view with two childless subviews gives 3.
std::size_t countViews(const ui::View& view) {
    std::size_t count = 1;
    for (const auto& child : view.subviews()) {
        count += countViews(*child);
    }
    return count;
}

/// Each line of `tree` indented by `indent`.
std::string indented(const std::string& tree, const std::string& indent) {
    std::string out;
    std::size_t start = 0;
    while (start < tree.size()) {
        const auto end = tree.find('\n', start);
        // Each piece keeps its newline; a last line without one is still indented, and an empty
        // tree gives an empty result.
        const auto stop = end == std::string::npos ? tree.size() : end + 1;
        out += indent + tree.substr(start, stop - start);
        start = stop;
    }
    return out;
}

/// The window's tree as the cardholder sees it: a screen hidden under a full-screen presentation is
/// left out, with one line saying so.
std::string visibleTree(const std::shared_ptr<ui::Window>& window) {
    const std::string whole = ui::dumpTree(window);
    // Only the window's own heading line is kept from the whole dump; its children are dumped one
    // by one below.
    std::string tree = whole.substr(0, whole.find('\n') + 1);
    for (const auto& child : window->subviews()) {
        // A hidden top-level child is taken to be the screen under a full-screen presentation and
        // is only counted.
        if (child->isHidden()) {
            tree += "  (" + std::to_string(countViews(*child)) +
                    " views of the screen below, covered by a full-screen presentation, are left out)\n";
        } else {
            tree += indented(ui::dumpTree(child), "  ");
        }
    }
    return tree;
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
    // If demangling fails, the raw mangled name is used; `std::free` on a null pointer does
    // nothing.
    std::string name = status == 0 && demangled ? demangled : typeid(controller).name();
    std::free(demangled);
    const auto colons = name.rfind("::");
    // Keeps the part after the last `::`, so `demo::NuvCDViewController` becomes
    // `NuvCDViewController`.
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

std::string screenSnapshot() {
    return ui::dumpTree(ui::Application::shared().keyWindow());
}

std::vector<ScreenElement> printScreen() {
    const auto window = ui::Application::shared().keyWindow();
    if (!window) {
        say("== No window is shown ==");
        return {};
    }
    // Lays out first so the dumped frames and the reachable elements reflect the current layout.
    window->layoutIfNeeded();
    say("== Screen: " + topScreenName() + " ==");
    std::string tree;
    {
        // The block ends the `OnScreenAlpha` lifetime as soon as the tree is dumped, before
        // elements are gathered.
        const OnScreenAlpha onScreen;
        tree = visibleTree(window);
    }
    // `say` prints a whole line, so one trailing newline is dropped to avoid a blank line.
    if (!tree.empty() && tree.back() == '\n') {
        tree.pop_back();
    }
    say(tree);
    auto elements = screenElements(*window);
    // With the prompt up, the gathered list is discarded, so the caller gets no numbers to act on.
    if (ui::Application::shared().isShowingSystemPrompt()) {
        say("Nothing to act on: the device-owner prompt covers the screen.");
        return {};
    }
    say(elements.empty() ? "Nothing to act on." : "You can act on:");
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // Numbering starts at 1, matching the list the caller gets back, where index 0 is `[1]`.
        say("  [" + std::to_string(i + 1) + "] " + verb(elements[i].action) + " " + describe(elements[i]));
    }
    return elements;
}

} // namespace demo
