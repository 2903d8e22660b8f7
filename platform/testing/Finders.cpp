/*
 * Finds views for tests by walking a view tree depth first from a root and keeping those a
 * predicate accepts. The root is the key window by default. The identifier, text and visibility
 * searches are predicates passed to findAll, and each single-result finder takes the first entry
 * of its list.
 */
#include "testing/Finders.h"

#include "ui/app/Application.h"
#include "ui/app/Window.h"

namespace ui::inline quelvarin_platform::testing {

namespace {
// Pre-order: a view is tested before its subviews, and subviews in their stored order, so a parent
// always comes before its descendants in the result.
void collect(const std::shared_ptr<ui::View>& view, const std::function<bool(const ui::View&)>& match,
             std::vector<std::shared_ptr<ui::View>>& found) {
    if (match(*view)) {
        found.push_back(view);
    }
    for (const auto& child : view->subviews()) {
        collect(child, match, found);
    }
}
} // namespace

std::vector<std::shared_ptr<ui::View>> findAll(const std::function<bool(const ui::View&)>& match,
                                               std::shared_ptr<ui::View> root) {
    // With no root given and no key window, the result is empty rather than a failure.
    if (!root) {
        root = ui::Application::shared().keyWindow();
    }
    std::vector<std::shared_ptr<ui::View>> found;
    if (root) {
        collect(root, match, found);
    }
    return found;
}

std::vector<std::shared_ptr<ui::View>> findAllByIdentifier(std::string_view identifier,
                                                           std::shared_ptr<ui::View> root) {
    return findAll([identifier](const ui::View& v) { return v.accessibilityIdentifier() == identifier; },
                   std::move(root));
}

std::shared_ptr<ui::View> findByIdentifier(std::string_view identifier, std::shared_ptr<ui::View> root) {
    auto all = findAllByIdentifier(identifier, std::move(root));
    return all.empty() ? nullptr : all.front();
}

std::vector<std::shared_ptr<ui::View>> findAllByText(std::string_view text, std::shared_ptr<ui::View> root) {
    return findAll(
        [text](const ui::View& v) {
            const auto shown = v.visibleText();
            // Views without visible text, or with other text, are rejected before visibility is
            // checked.
            return shown && *shown == text && isEffectivelyVisible(v);
        },
        std::move(root));
}

std::shared_ptr<ui::View> findByText(std::string_view text, std::shared_ptr<ui::View> root) {
    auto all = findAllByText(text, std::move(root));
    return all.empty() ? nullptr : all.front();
}

std::vector<std::shared_ptr<ui::View>> visibleDescendants(std::shared_ptr<ui::View> root) {
    return findAll([](const ui::View& v) { return isEffectivelyVisible(v); }, std::move(root));
}

} // namespace ui::inline quelvarin_platform::testing
