// The transaction list with a heavy card user's year: 10,000 transactions in one reply, as the local
// card service's long-history scenario sends them. Showing the reply (mapping it into records, then
// the first layout of the list) and one scroll step near the top and near the bottom of the list;
// a step should cost the same wherever it is, and well under a 16.7 ms frame.

#include "Quelvarin/entry/FrameworkResources.h"
#include "Quelvarin/transactions/NuvCDTransactionListModel.h"
#include "Quelvarin/transactions/NuvCDTransactionListViewController.h"
#include "Quelvarin/views/NuvCDStoryboard.h"
#include "cardservice/TransactionBook.h"
#include "foundation/JsonMapper.h"
#include "ui/app/Window.h"
#include "ui/controllers/NavigationController.h"
#include "ui/lists/TableView.h"
#include "ui/resources/Storyboard.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using quelvarin::NuvCDTransactionListViewController;

/// The reply text of the long history, made once.
const std::string& longHistoryReply() {
    static const std::string text = [] {
        const auto book = cardservice::TransactionBook::longHistory();
        cardservice::TransactionBook::Variants variants;
        variants.wholeRangeInOnePage = true;
        return book.page(std::nullopt, std::nullopt, 0, 10, variants).dump();
    }();
    return text;
}

/// A card-flow list in a shown window, with no rows yet.
struct ListScreen {
    std::shared_ptr<ui::Window> window = ui::make<ui::Window>(ui::Rect{0, 0, 375, 667});
    std::shared_ptr<NuvCDTransactionListViewController> list;

    ListScreen() {
        quelvarin::registerFrameworkResources();
        list = quelvarin::nuvCDStoryboard()->instantiateViewController<NuvCDTransactionListViewController>(
            NuvCDTransactionListViewController::storyboardIdentifier);
        window->setRootViewController(ui::NavigationController::create(list));
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }
    /// Maps `reply` into the list's rows and lays the list out, as a reply to the list does.
    void show(const std::string& reply) {
        auto model = foundation::mapJSONString<quelvarin::NuvCDTransactionListModel>(reply);
        list->resultModel.clear();
        list->transactionListModel.reset();
        if (model) {
            if (model->result) {
                list->resultModel.swap(*model->result);
                model->result.reset();
            }
            list->transactionListModel.emplace(std::move(*model));
        }
        list->nuvTransactionListTableView()->reloadData();
        window->layoutIfNeeded();
    }
};

void ShowLongHistoryReply(benchmark::State& state) {
    const auto& reply = longHistoryReply();
    for (auto _ : state) {
        ListScreen screen;
        screen.show(reply);
        benchmark::DoNotOptimize(screen.list->nuvTransactionListTableView()->indexPathsForVisibleRows());
    }
    state.counters["rows"] = 10000;
}

// The mapping alone, to tell it apart from the layout in the figure above.
void MapLongHistoryReply(benchmark::State& state) {
    const auto& reply = longHistoryReply();
    for (auto _ : state) {
        benchmark::DoNotOptimize(foundation::mapJSONString<quelvarin::NuvCDTransactionListModel>(reply));
    }
    // The reply's size per second: the floor is reading that much JSON text.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(reply.size()));
}

// Reading the JSON text alone, to tell it apart from filling the records.
void ParseLongHistoryReply(benchmark::State& state) {
    const auto& reply = longHistoryReply();
    for (auto _ : state) {
        benchmark::DoNotOptimize(foundation::parseJson(reply));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(reply.size()));
}

// One step is one row's height; steps cycle over a stretch of 200 rows so that every step shows a
// row that was off screen.
void ScrollStep(benchmark::State& state, bool nearBottom) {
    ListScreen screen;
    screen.show(longHistoryReply());
    const auto table = screen.list->nuvTransactionListTableView();
    const double step = 56;
    const double stretch = 200 * step;
    const auto bottomOffset = [&] { return table->contentSize().height - table->bounds().height(); };
    const double start = nearBottom ? bottomOffset() - stretch : 0;
    table->setContentOffset({0, start});
    screen.window->layoutIfNeeded();
    double offset = start;
    for (auto _ : state) {
        offset = offset + step > start + stretch ? start : offset + step;
        table->setContentOffset({0, nearBottom ? std::min(offset, bottomOffset()) : offset});
        screen.window->layoutIfNeeded();
    }
}

void ScrollStepNearTheTop(benchmark::State& state) {
    ScrollStep(state, false);
}

void ScrollStepNearTheBottom(benchmark::State& state) {
    ScrollStep(state, true);
}

BENCHMARK(ShowLongHistoryReply)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(MapLongHistoryReply)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ParseLongHistoryReply)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ScrollStepNearTheTop)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScrollStepNearTheBottom)->Unit(benchmark::kMicrosecond);

} // namespace
