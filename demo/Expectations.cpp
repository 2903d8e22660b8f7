#include "Expectations.h"

#include "ScreenElements.h"
#include "ScreenReport.h"
#include "Settling.h"
#include "foundation/PrintableText.h"
#include "ui/view/View.h"

namespace demo::expect {

namespace {

std::vector<std::shared_ptr<ui::View>> viewsShowing(const std::string& text) {
    return visibleViews([&](const ui::View& view) {
        const auto shown = view.showsSecret() ? std::nullopt : view.visibleText();
        return shown && shown->find(text) != std::string::npos;
    });
}

std::string joined(const std::vector<std::string>& texts) {
    std::string line;
    for (const auto& text : texts) {
        line += (line.empty() ? "" : ", ") + foundation::quotedText(text);
    }
    return line.empty() ? "nothing" : line;
}

} // namespace

StepOutcome textShown(const std::string& text) {
    if (pumpUntil([&] { return !viewsShowing(text).empty(); }, expectationSeconds)) {
        return {StepOutcome::Kind::done, "ok: \"" + text + "\" is shown"};
    }
    return {StepOutcome::Kind::failed, "Expected to see \"" + text + "\"; it is not shown."};
}

StepOutcome textNotShown(const std::string& text) {
    const auto views = viewsShowing(text);
    if (views.empty()) {
        return {StepOutcome::Kind::done, "ok: \"" + text + "\" is not shown"};
    }
    return {StepOutcome::Kind::failed,
            "Expected not to see \"" + text + "\"; " + views.front()->typeName() + " shows it."};
}

StepOutcome screenOnTop(const std::string& name) {
    if (pumpUntil([&] { return topScreenName() == name; }, expectationSeconds)) {
        return {StepOutcome::Kind::done, "ok: " + name + " is on top"};
    }
    return {StepOutcome::Kind::failed, "Expected " + name + " on top; it is " + topScreenName() + "."};
}

StepOutcome reported(const std::vector<std::string>& reasons, std::size_t& seen, const std::string& reason,
                     const std::string& what) {
    // The position just past the first `reason` not seen yet, or 0.
    const auto find = [&] {
        for (std::size_t i = seen; i < reasons.size(); ++i) {
            if (reasons[i] == reason) {
                return i + 1;
            }
        }
        return std::size_t{0};
    };
    if (!pumpUntil([&] { return find() != 0; }, expectationSeconds)) {
        const std::vector<std::string> later(reasons.begin() + static_cast<std::ptrdiff_t>(seen),
                                             reasons.end());
        return {StepOutcome::Kind::failed,
                "Expected " + what + " \"" + reason + "\"; got " + joined(later) + "."};
    }
    seen = find();
    return {StepOutcome::Kind::done, "ok: " + what + " \"" + reason + "\""};
}

} // namespace demo::expect
