// What a table view's scrolling and reloading cost as its rows grow, at two
// sizes (10,000 and 80,000 by default), on a running stage without drawing.
//
//   bench_table_view   rows, each at both sizes:
//     walk, new cell each time   a view of 20 rows of a table walked 20 rows
//                                a step, its data source making a new cell
//                                for every row (never dequeueCell): the µs
//                                of a step once the walk has passed the
//                                size's rows, beside the same step of a
//                                source that takes its cells back with
//                                dequeueCell; the cells alive after the
//                                walk, and the resident memory that the
//                                walk added
//     reload, all rows in view   reloadData (and the layout it makes) of a
//                                table whose view shows all its rows, the
//                                µs a row, beside taking as many plain
//                                cells out of a node on the stage and
//                                putting them back
//   Targets: a walk's step within 2 times the dequeuing step (a new cell is
//   made and one freed for each row), and within 1.5 times its small size's
//   at the large size; the cells alive after a
//   walk at most twice the 20 shown and 2 more, and the memory the walk
//   adds at most 4 MiB, at both sizes; a reload's row within 2 times its
//   reference at both sizes, and within 1.5 times its small size's at the
//   large size. Of each size's rounds the best counts, the sizes taking
//   turns. Command line: bench_table_view [SMALL LARGE [WORD]] (rows whose
//   names hold WORD). BENCH_SMOKE=1: 20 and 160 rows, one round.
#include "BenchMode.h"
#include "BestOfRounds.h"
#include "ResidentMemory.h"
#include "TargetVerdict.h"

#include "2d/Node.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "extension/TableView.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

constexpr float rowLength = 20.0f;
constexpr int rowsInView = 20;
constexpr int measuredSteps = 50;

// A cell that counts the cells alive.
class CountedCell : public TableViewCell {
public:
    CountedCell() { ++alive; }
    ~CountedCell() override { --alive; }
    static inline long alive = 0;
};

class Rows : public TableViewDataSource {
public:
    Rows(ssize_t count, float length, bool dequeues) : count_(count), length_(length), dequeues_(dequeues) {}
    Size cellSizeForTable(TableView*) override { return Size(100, length_); }
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t) override {
        if (TableViewCell* cell = dequeues_ ? table->dequeueCell() : nullptr) return cell;
        auto* cell = new CountedCell();
        cell->autorelease();
        return cell;
    }
    ssize_t numberOfCellsInTableView(TableView*) override { return count_; }

private:
    ssize_t count_;
    float length_;
    bool dequeues_;
};

double secondsOf(const std::function<void()>& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A node on a running stage of its own for the length of a measure.
class Stage {
public:
    Stage() : node_(Node::create()) { node_->onEnter(); }
    ~Stage() {
        node_->onExit();
        node_->cleanup();
        node_ = nullptr;
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
    Node* node() const { return node_.get(); }

private:
    RefPtr<Node> node_;
};

// One step: the view 20 rows further down, and the frame's end (its
// autorelease pool emptied).
void walkStep(TableView* table) {
    table->setContentOffset(table->getContentOffset() + Vec2(0, rowLength * rowsInView));
    PoolManager::getInstance()->getCurrentPool()->clear();
}

struct Walk {
    double stepSeconds = 0;
    long cellsAlive = 0;
    long addedKiB = 0;
};

// A walk past `rows` rows, then the mean of the steps after it.
Walk walk(int rows, bool dequeues) {
    Stage stage;
    Rows source(rows + rowsInView * (measuredSteps + 2), rowLength, dequeues);
    TableView* table = TableView::create(&source, Size(100, rowLength * rowsInView));
    table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    stage.node()->addChild(table);
    table->reloadData();
    PoolManager::getInstance()->getCurrentPool()->clear();
    const long before = residentKiB("self");
    for (int passed = 0; passed < rows; passed += rowsInView) walkStep(table);
    Walk result;
    result.addedKiB = residentKiB("self") - before;
    result.cellsAlive = CountedCell::alive;
    result.stepSeconds = secondsOf([table] {
                             for (int step = 0; step < measuredSteps; ++step) walkStep(table);
                         }) /
                         measuredSteps;
    return result;
}

// The seconds a row of reloadData of `rows` rows all in view.
double reload(int rows) {
    Stage stage;
    Rows source(rows, 1.0f, true);
    TableView* table = TableView::create(&source, Size(100, float(rows)));
    stage.node()->addChild(table);
    PoolManager::getInstance()->getCurrentPool()->clear();
    return secondsOf([table] { table->reloadData(); }) / rows;
}

// The seconds a row of taking `rows` plain cells out of a node on the
// stage and putting them back, in order, as the reload does with its cells.
double plainCells(int rows) {
    Stage stage;
    Node* holder = Node::create();
    stage.node()->addChild(holder);
    std::vector<RefPtr<CountedCell>> cells;
    for (int i = 0; i < rows; ++i) {
        cells.emplace_back(new CountedCell());
        cells.back()->release();
        holder->addChild(cells.back().get());
    }
    return secondsOf([holder, &cells] {
               for (const RefPtr<CountedCell>& cell : cells) holder->removeChild(cell.get(), true);
               float y = 0;
               for (const RefPtr<CountedCell>& cell : cells) {
                   cell->setPosition(Vec2(0, y++));
                   holder->addChild(cell.get());
               }
           }) /
           rows;
}

void walkRow(int small, int large, int rounds, TargetVerdict& verdict) {
    Walk best[2];
    Walk reference[2];
    const int sizes[2] = {small, large};
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < 2; ++i) {
            const Walk fresh = walk(sizes[i], false);
            const Walk dequeued = walk(sizes[i], true);
            const bool first = round == 0;
            if (first || fresh.stepSeconds < best[i].stepSeconds) best[i].stepSeconds = fresh.stepSeconds;
            if (first || dequeued.stepSeconds < reference[i].stepSeconds) {
                reference[i].stepSeconds = dequeued.stepSeconds;
            }
            best[i].cellsAlive = std::max(best[i].cellsAlive, fresh.cellsAlive);
            best[i].addedKiB = std::max(best[i].addedKiB, fresh.addedKiB);
        }
    }
    const long cellBound = 2 * rowsInView + 2;
    for (int i = 0; i < 2; ++i) {
        const double ratio = best[i].stepSeconds / reference[i].stepSeconds;
        std::printf("%-28s %9d %9.1f %9.1f %9.2f   (target <= 2), cells alive %ld (target <= %ld), "
                    "memory added %ld KiB (target <= 4096)\n",
                    "walk, new cell each time", sizes[i], reference[i].stepSeconds * 1e6,
                    best[i].stepSeconds * 1e6, ratio, best[i].cellsAlive, cellBound, best[i].addedKiB);
        verdict.atMost(ratio, 2.0);
        verdict.atMost(double(best[i].cellsAlive), double(cellBound));
        verdict.atMost(double(best[i].addedKiB), 4096.0);
    }
    const double growth = best[1].stepSeconds / best[0].stepSeconds;
    std::printf("%-28s growth of a step %.2f (target <= 1.5)\n", "walk, new cell each time", growth);
    verdict.atMost(growth, 1.5);
}

void reloadRow(int small, int large, int rounds, TargetVerdict& verdict) {
    const BestCosts figure = bestTakingTurns(reload, small, large, rounds);
    const BestCosts reference = bestTakingTurns(plainCells, small, large, rounds);
    std::printf("%-28s %9d %9.2f %9.2f %9.2f   (target <= 2)\n", "reload, all rows in view", small,
                reference.few * 1e6, figure.few * 1e6, figure.few / reference.few);
    std::printf("%-28s %9d %9.2f %9.2f %9.2f   (target <= 2)\n", "reload, all rows in view", large,
                reference.many * 1e6, figure.many * 1e6, figure.many / reference.many);
    verdict.atMost(figure.few / reference.few, 2.0);
    verdict.atMost(figure.many / reference.many, 2.0);
    const double growth = figure.many / figure.few;
    std::printf("%-28s growth of a row %.2f (target <= 1.5)\n", "reload, all rows in view", growth);
    verdict.atMost(growth, 1.5);
}

} // namespace

int main(int argc, char** argv) {
    const int small = argc > 2 ? std::atoi(argv[1]) : benchmode::count(10000, 20);
    const int large = argc > 2 ? std::atoi(argv[2]) : benchmode::count(80000, 160);
    const char* word = argc > 3 ? argv[3] : "";
    if (small <= 0 || large <= 0) {
        std::fprintf(stderr, "usage: %s [SMALL LARGE [WORD]]\n", argv[0]);
        return 2;
    }
    const int rounds = benchmode::count(3, 1);
    TargetVerdict verdict;
    std::printf("%-28s %9s %9s %9s %9s\n", "steps and rows in us", "size", "reference", "figure", "ratio");
    if (std::strstr("walk, new cell each time", word)) walkRow(small, large, rounds, verdict);
    if (std::strstr("reload, all rows in view", word)) reloadRow(small, large, rounds, verdict);
    std::printf("sizes %d : %d\n", small, large);
    if (benchmode::smokeRun()) std::printf("bench_table_view smoke: done\n");
    verdict.print();
    return 0;
}
