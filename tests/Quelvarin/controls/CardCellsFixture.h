#pragma once

#include "Quelvarin/controls/CardItemsValueUpdateDelegate.h"
#include "Quelvarin/environment/HostBundle.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "testing/EventGenerator.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/controllers/ViewController.h"
#include "ui/lists/TableView.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Shared by the tests of the card-control cells: each cell is shown in a real table, in a shown key
// window, and driven through the event generator.

namespace cardcellstest {

/// A table whose counts, cells and headers the test gives as closures; rows and headers size
/// themselves.
class ScriptedTable : public foundation::Object,
                      public ui::TableViewDataSource,
                      public ui::TableViewDelegate {
public:
    std::function<int()> sections = [] { return 1; };
    std::function<int(int section)> rows = [](int) { return 0; };
    std::function<std::shared_ptr<ui::TableViewCell>(ui::TableView&, const ui::IndexPath&)> cell;
    std::function<std::shared_ptr<ui::View>(ui::TableView&, int section)> header;

    int numberOfSections(ui::TableView&) override { return sections(); }
    int numberOfRowsInSection(ui::TableView&, int section) override { return rows(section); }
    std::shared_ptr<ui::TableViewCell> cellForRowAt(ui::TableView& table,
                                                    const ui::IndexPath& path) override {
        return cell ? cell(table, path) : nullptr;
    }
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& table, int section) override {
        return header ? header(table, section) : nullptr;
    }
};

/// Records every item a cell hands over, with its sender.
class RecordingItemDelegate : public foundation::Object, public quelvarin::CardItemsValueUpdateDelegate {
public:
    struct Report {
        std::shared_ptr<ui::View> sender;
        quelvarin::CardItemListModelResponse item;
    };
    std::vector<Report> reports;

    void itemValueChanged(const std::shared_ptr<ui::View>& sender,
                          const quelvarin::CardItemListModelResponse& item) override {
        reports.push_back({sender, item});
    }
};

/// A host screen in a shown key window with an English language folder.
class CardCellsTest : public ::testing::Test {
protected:
    explicit CardCellsTest(const std::string& englishTable = "") {
        entrytest::installHostBundle(env.dataFolder() / "Host", "com.example.host", {{"en", englishTable}});
        window = env.makeKeyWindow();
        host = foundation::make<ui::ViewController>();
        window->setRootViewController(host);
        env.layout();
    }

    /// A self-sizing table filling the screen below a 64-point bar, with `script` as its data
    /// source and delegate and the framework nibs `cellNibs` and `headerNibs` registered under their
    /// own names; a greater `height` runs past the screen's bottom to keep more rows in view.
    std::shared_ptr<ui::TableView> showTable(const std::vector<std::string>& cellNibs = {},
                                             const std::vector<std::string>& headerNibs = {},
                                             double height = 603) {
        table = foundation::make<ui::TableView>(ui::Rect{0, 64, 375, height});
        for (const auto& name : cellNibs) {
            table->registerNib(quelvarin::frameworkNib(name), name);
        }
        for (const auto& name : headerNibs) {
            table->registerHeaderFooterNib(quelvarin::frameworkNib(name), name);
        }
        table->setEstimatedRowHeight(100);
        table->setEstimatedSectionHeaderHeight(60);
        table->setDataSource(script);
        table->setDelegate(script);
        host->view()->addSubview(table);
        env.layout();
        return table;
    }

    /// The cell of a row in view, as a `Cell`.
    template <class Cell>
    std::shared_ptr<Cell> cellAt(int section, int row) const {
        return std::dynamic_pointer_cast<Cell>(table->cellForRow({section, row}));
    }

    ui::testing::TestEnvironment env;
    ui::testing::EventGenerator events;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> host;
    std::shared_ptr<ScriptedTable> script = foundation::make<ScriptedTable>();
    std::shared_ptr<ui::TableView> table;
};

} // namespace cardcellstest
