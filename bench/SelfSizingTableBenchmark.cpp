// A self-sizing table of notes of varied length, as a transaction history or a form shows them:
// the first layout of the table (rows in view measured, the rest estimated) and one step of a
// finger scrolling it (rows coming into view measured, cells reused). A frame at 60 Hz is 16.7 ms;
// both should take a small part of it.

#include "ui/app/Window.h"
#include "ui/lists/TableView.h"
#include "ui/view/Label.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ui;

constexpr double padding = 12;
constexpr double inset = 16;

/// A row holding a multi-line label, sized from the label's height for the row's width.
class NoteCell : public TableViewCell {
    FOUNDATION_OBJECT(NoteCell)
public:
    std::shared_ptr<Label> note = make<Label>();

    Size sizeThatFits(Size size) const override {
        const double width = size.width > 0 ? size.width : bounds().width();
        return {width, padding + std::ceil(note->sizeThatFits({width - 2 * inset, 0}).height) + padding};
    }

protected:
    void didCreate() override {
        TableViewCell::didCreate();
        note->setNumberOfLines(0);
        note->setFont(Font::systemFont(15));
        contentView()->addSubview(note);
    }
    void layoutSubviews() override {
        TableViewCell::layoutSubviews();
        note->setFrame(contentView()->bounds().insetBy(inset, padding));
    }
};

struct Notes : TableViewDataSource {
    std::vector<std::string> texts;
    int numberOfRowsInSection(TableView&, int) override { return static_cast<int>(texts.size()); }
    std::shared_ptr<TableViewCell> cellForRowAt(TableView& table, const IndexPath& indexPath) override {
        auto cell = std::static_pointer_cast<NoteCell>(table.dequeueReusableCell("Note", indexPath));
        cell->note->setText(texts[static_cast<std::size_t>(indexPath.row)]);
        return cell;
    }
};

std::shared_ptr<Notes> notes(int count) {
    auto model = std::make_shared<Notes>();
    for (int row = 0; row < count; ++row) {
        std::string text = "Payment " + std::to_string(row) + ":";
        for (int word = 0; word < 1 + (row * 7) % 23; ++word) {
            text += word % 3 ? " at the corner shop" : " groceries";
        }
        model->texts.push_back(std::move(text));
    }
    return model;
}

/// A phone-sized window showing a self-sizing table of `model`'s notes.
struct Screen {
    std::shared_ptr<Window> window = make<Window>(Rect{0, 0, 375, 667});
    std::shared_ptr<TableView> table = make<TableView>(Rect{0, 0, 375, 667});

    explicit Screen(const std::shared_ptr<Notes>& model) {
        table->registerCellClass<NoteCell>("Note");
        table->setRowHeight(TableView::automaticDimension);
        table->setEstimatedRowHeight(60);
        table->setDataSource(model);
        window->addSubview(table);
    }
};

void SelfSizingTableFirstLayout(benchmark::State& state) {
    const auto model = notes(500);
    for (auto _ : state) {
        Screen screen(model);
        screen.window->layoutIfNeeded();
        benchmark::DoNotOptimize(screen.table->contentSize());
    }
}
BENCHMARK(SelfSizingTableFirstLayout)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void SelfSizingTableScrollStep(benchmark::State& state) {
    const auto model = notes(500);
    Screen screen(model);
    screen.window->layoutIfNeeded();
    // A finger's move is a few points; 20 brings a new row in every few steps.
    constexpr double step = 20;
    screen.table->beginDragging();
    double travelled = 0;
    for (auto _ : state) {
        if (screen.table->contentOffset().y + step > screen.table->maximumContentOffset().y) {
            state.PauseTiming();
            screen.table->endDragging({});
            screen.table->setContentOffset({0, 0});
            screen.table->beginDragging();
            travelled = 0;
            state.ResumeTiming();
        }
        travelled -= step;
        screen.table->dragTo({0, travelled});
        benchmark::DoNotOptimize(screen.table->contentOffset());
    }
    screen.table->endDragging({});
}
BENCHMARK(SelfSizingTableScrollStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void SelfSizingTableRowReload(benchmark::State& state) {
    const auto model = notes(500);
    Screen screen(model);
    screen.window->layoutIfNeeded();
    screen.table->setContentOffset({0, 2000});
    // The first row in view is reloaded and measured again, as a row's state changes.
    const auto first = screen.table->indexPathsForVisibleRows().front();
    for (auto _ : state) {
        screen.table->reloadRows({first}, TableView::RowAnimation::automatic);
        benchmark::DoNotOptimize(screen.table->contentOffset());
    }
}
BENCHMARK(SelfSizingTableRowReload)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
