// Constraint layout of a form screen: 20 rows of a title, a field and a separator (60 views, a
// few titles wrapping over several lines), as a settings or card-limits screen builds it. A full
// layout (new solver, every constraint added) should take well under a sixteenth of a 60 Hz frame
// (about 1 ms); a label's text changing afterwards re-solves incrementally and should cost at
// most a tenth of that.

#include "ui/layout/LayoutConstraint.h"
#include "ui/text/TextField.h"
#include "ui/view/Label.h"
#include "ui/view/View.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ui;

struct Form {
    std::shared_ptr<View> screen;
    std::vector<std::shared_ptr<Label>> titles;
};

template <class T>
std::shared_ptr<T> placed(const std::shared_ptr<View>& parent) {
    auto view = make<T>();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    parent->addSubview(view);
    return view;
}

Form makeForm() {
    Form form;
    form.screen = make<View>(Rect{0, 0, 390, 1600});
    std::shared_ptr<View> above;
    std::vector<std::shared_ptr<LayoutConstraint>> constraints;
    for (int row = 0; row < 20; ++row) {
        auto title = placed<Label>(form.screen);
        auto field = placed<TextField>(form.screen);
        auto separator = placed<View>(form.screen);
        if (row % 5 == 4) {
            title->setNumberOfLines(0);
            title->setText("A longer explanation of this limit, wrapping over a few lines of the form");
        } else {
            title->setText("Limit " + std::to_string(row + 1));
        }
        field->setPlaceholder("Amount");
        title->setContentHuggingPriority(LayoutPriority::defaultLow + 1, LayoutAxis::horizontal);
        const auto top = above ? above->bottomAnchor() : form.screen->safeAreaLayoutGuide().topAnchor();
        constraints.insert(constraints.end(),
                           {title->leadingAnchor().equalTo(form.screen->leadingAnchor(), 16),
                            title->topAnchor().equalTo(top, 12),
                            field->leadingAnchor().equalTo(title->trailingAnchor(), 8),
                            field->trailingAnchor().equalTo(form.screen->trailingAnchor(), -16),
                            field->centerYAnchor().equalTo(title->centerYAnchor()),
                            field->widthAnchor().greaterThanOrEqualToConstant(120),
                            separator->leadingAnchor().equalTo(title->leadingAnchor()),
                            separator->trailingAnchor().equalTo(form.screen->trailingAnchor()),
                            separator->topAnchor().equalTo(title->bottomAnchor(), 12),
                            separator->heightAnchor().equalToConstant(1)});
        form.titles.push_back(title);
        above = separator;
    }
    LayoutConstraint::activate(constraints);
    return form;
}

void BM_FormFullLayout(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Form form = makeForm();
        state.ResumeTiming();
        form.screen->layoutIfNeeded();
        benchmark::DoNotOptimize(form.titles.back()->frame());
        state.PauseTiming();
        form = {};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FormFullLayout)->Unit(benchmark::kMicrosecond);

void BM_FormIncrementalLabelChange(benchmark::State& state) {
    Form form = makeForm();
    form.screen->layoutIfNeeded();
    const auto& title = form.titles[7];
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        title->setText(longer ? "Daily limit at shops abroad" : "Limit 8");
        form.screen->layoutIfNeeded();
        benchmark::DoNotOptimize(form.titles.back()->frame());
    }
}
BENCHMARK(BM_FormIncrementalLabelChange)->Unit(benchmark::kMicrosecond);

} // namespace
