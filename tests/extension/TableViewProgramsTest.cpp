// Table views changed from their own callbacks: random small programs of
// removals, insertions, updates, reloads and scrolls, each with changes of
// the same kinds made from the data source's answers, the cells' exits and
// enters and the delegate's calls; after each step every cell shown is the
// one cell of its row, showing its row's item, every row in view has one,
// and none is out of view unless a row was updated. And the cells a table
// lets go of: kept up to what its view reuses.
#include "2d/Node.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "extension/TableView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <string>
#include <vector>

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

constexpr float viewHeight = 100.0f;

// The calls out of a table where a program changes it.
enum class Callback { kCount, kSize, kCell, kExit, kEnter, kRecycle, kScrolled, kCallbacks };

class Program;

// A cell whose exit and enter the program hears.
class HeardCell : public TableViewCell {
public:
    explicit HeardCell(Program* program) : program_(program) { ++alive; }
    ~HeardCell() override { --alive; }
    void onEnter() override;
    void onExit() override;

    static inline int alive = 0;

private:
    Program* program_;
};

// A table of items (row i shows a cell tagged with item i, as long as its
// item says) on a running stage, its own data source and delegate, and the
// changes armed to run at a callback.
class Program : public TableViewDataSource, public TableViewDelegate {
public:
    Program(Node* stage, unsigned seed) : random_(seed) {
        for (int i = below(9); i > 0; --i) items_.push_back(newItem(below(31)));
        table_ = TableView::create(this, Size(100, viewHeight));
        table_->setDelegate(this);
        if (below(2)) table_->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
        stage->addChild(table_);
    }
    ~Program() override {
        armed_.clear();
        table_->removeFromParent();
    }

    // A change at the top, with one or two more armed at callbacks (each
    // runs at the first call out of its kind); what was done.
    std::string step() {
        for (int i = 1 + below(2); i > 0; --i) armed_.push_back({Callback(below(int(Callback::kCallbacks))), below(5)});
        const int change = below(5);
        trace_.clear();
        updated_ = false;
        std::string done = apply(change);
        armed_.clear();
        return done + trace_;
    }

    // Empty when every cell shown is the one cell of its row, showing its
    // item, every row in view has one and no other has one unless the step
    // updated a row; else what is wrong.
    std::string fault() const;

    void heard(Callback callback) {
        for (auto it = armed_.begin(); it != armed_.end(); ++it) {
            if (it->at != callback) continue;
            const int change = it->change;
            armed_.erase(it);
            trace_ += " [at " + std::to_string(int(callback)) + ": ";
            trace_ += apply(change) + "]";
            return;
        }
    }

    ssize_t numberOfCellsInTableView(TableView*) override {
        heard(Callback::kCount);
        return static_cast<ssize_t>(items_.size());
    }
    Size tableCellSizeForIndex(TableView*, ssize_t idx) override {
        heard(Callback::kSize);
        return Size(100, idx < ssize_t(items_.size()) ? lengthOf(items_[size_t(idx)]) : 10.0f);
    }
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override {
        heard(Callback::kCell);
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = new HeardCell(this);
            cell->autorelease();
        }
        cell->setTag(idx < ssize_t(items_.size()) ? items_[size_t(idx)] : -1);
        return cell;
    }
    void tableCellWillRecycle(TableView*, TableViewCell*) override { heard(Callback::kRecycle); }
    void scrollViewDidScroll(ScrollView*) override { heard(Callback::kScrolled); }

private:
    struct Armed {
        Callback at;
        int change;
    };

    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }
    // An item carries its row's length (an update keeps it: the table asks
    // for the lengths again only when it counts the rows).
    int newItem(int length) { return ++lastItem_ * 32 + length; }
    static float lengthOf(int item) { return 10.0f + float(item % 32); }

    std::string apply(int change);
    // The rows the view shows, worked out from the items as the table does.
    void rowsInView(ssize_t* first, ssize_t* last) const;

    std::mt19937 random_;
    std::vector<int> items_;
    int lastItem_ = 0;
    std::vector<Armed> armed_;
    std::string trace_;
    // Whether the step updated a row (which shows its cell even out of view).
    bool updated_ = false;
    TableView* table_ = nullptr;
};

void HeardCell::onEnter() {
    TableViewCell::onEnter();
    if (program_) program_->heard(Callback::kEnter);
}

void HeardCell::onExit() {
    if (program_) program_->heard(Callback::kExit);
    TableViewCell::onExit();
}

std::string Program::apply(int change) {
    const int count = int(items_.size());
    switch (change) {
    case 0: {
        if (count == 0) return "nothing";
        const int at = below(count);
        items_.erase(items_.begin() + at);
        table_->removeCellAtIndex(at);
        return "remove " + std::to_string(at);
    }
    case 1: {
        const int at = below(count + 1);
        items_.insert(items_.begin() + at, newItem(below(31)));
        table_->insertCellAtIndex(at);
        return "insert " + std::to_string(at);
    }
    case 2: {
        if (count == 0) return "nothing";
        const int at = below(count);
        items_[size_t(at)] = newItem(items_[size_t(at)] % 32);
        updated_ = true;
        table_->updateCellAtIndex(at);
        return "update " + std::to_string(at);
    }
    case 3: {
        for (int& item : items_) {
            if (below(2)) item = newItem(below(31));
        }
        table_->reloadData();
        return "reload";
    }
    default: {
        const Vec2 low = table_->minContainerOffset();
        const float y = low.y - 20.0f + float(below(int(std::max(0.0f, -low.y)) + 41));
        table_->setContentOffset(Vec2(0, y));
        return "scroll to " + std::to_string(y);
    }
    }
}

void Program::rowsInView(ssize_t* first, ssize_t* last) const {
    std::vector<float> starts;
    float position = 0;
    for (int item : items_) {
        starts.push_back(position);
        position += lengthOf(item);
    }
    const float bottom = -table_->getContentOffset().y;
    float low = bottom;
    float high = bottom + viewHeight;
    if (table_->getVerticalFillOrder() == TableView::VerticalFillOrder::TOP_DOWN) {
        low = position - (bottom + viewHeight);
        high = position - bottom;
    }
    *first = 0;
    *last = -1;
    if (starts.empty() || !(high > 0.0f) || !(low < position)) return;
    const auto after = std::upper_bound(starts.begin(), starts.end(), std::max(low, 0.0f));
    *first = std::max<ssize_t>(after - starts.begin() - 1, 0);
    *last = std::max<ssize_t>(std::lower_bound(starts.begin(), starts.end(), high) - starts.begin() - 1, *first);
}

std::string Program::fault() const {
    std::set<ssize_t> rows;
    for (Node* child : table_->getContainer()->getChildren()) {
        auto* cell = dynamic_cast<TableViewCell*>(child);
        const ssize_t idx = cell ? cell->getIdx() : -1;
        const std::string row = " (row " + std::to_string(idx) + ")";
        if (idx < 0 || idx >= ssize_t(items_.size())) return "a cell of no row" + row;
        if (!rows.insert(idx).second) return "two cells of one row" + row;
        if (table_->cellAtIndex(idx) != cell) return "a cell that cellAtIndex does not find" + row;
        if (cell->getTag() != items_[size_t(idx)]) return "a cell showing another item" + row;
    }
    for (ssize_t idx = 0; idx < ssize_t(items_.size()); ++idx) {
        const TableViewCell* cell = table_->cellAtIndex(idx);
        if (cell && cell->getParent() != table_->getContainer()) {
            return "row " + std::to_string(idx) + "'s cell not shown";
        }
    }
    ssize_t first = 0;
    ssize_t last = 0;
    rowsInView(&first, &last);
    for (ssize_t idx = first; idx <= last; ++idx) {
        if (!table_->cellAtIndex(idx)) return "row " + std::to_string(idx) + " in view without a cell";
    }
    if (!updated_ && !rows.empty() && (*rows.begin() < first || *rows.rbegin() > last)) return "a cell out of view";
    return "";
}

class TableViewProgramsTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage = Node::create();
        stage->retain();
        stage->onEnter();
    }
    void TearDown() override {
        stage->onExit();
        stage->cleanup();
        stage->release();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }

    Node* stage = nullptr;
};

TEST_F(TableViewProgramsTest, EveryRowHasItsOneCellWhateverTheCallbacksChange) {
    int faults = 0;
    for (unsigned seed = 1; seed <= 800 && faults < 5; ++seed) {
        Program program(stage, seed);
        std::string steps;
        for (int i = 0; i < 10; ++i) {
            steps += program.step() + "; ";
            const std::string fault = program.fault();
            if (fault.empty()) continue;
            ADD_FAILURE() << "seed " << seed << ": " << fault << " after " << steps;
            ++faults;
            break;
        }
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
}

// A data source that makes a new cell for every row it is asked for, never
// taking back one the table let go of.
class NewCellEachTime : public TableViewDataSource {
public:
    Size cellSizeForTable(TableView*) override { return Size(100, 20); }
    TableViewCell* tableCellAtIndex(TableView*, ssize_t) override {
        auto* cell = new HeardCell(nullptr);
        cell->autorelease();
        return cell;
    }
    ssize_t numberOfCellsInTableView(TableView*) override { return 100000; }
};

TEST_F(TableViewProgramsTest, CellsLetGoOfAreKeptUpToWhatTheViewReuses) {
    const int aliveBefore = HeardCell::alive;
    NewCellEachTime rows;
    const RefPtr<TableView> table = TableView::create(&rows, Size(100, viewHeight));
    table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    table->reloadData();
    for (int step = 0; step < 200; ++step) {
        table->setContentOffset(table->getContentOffset() + Vec2(0, 20 * 20));
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
    const size_t shown = table->getContainer()->getChildrenCount();
    EXPECT_EQ(shown, 5u);
    EXPECT_LE(HeardCell::alive - aliveBefore, int(2 * shown + 2)) << "cells kept besides the " << shown << " shown";
}

// A row whose cell a script took out of the container, and every row once
// the table has another container, take new cells at the next layout.
TEST_F(TableViewProgramsTest, RowsWhoseCellsLeftTheContainerTakeNewOnes) {
    NewCellEachTime rows;
    const RefPtr<TableView> table = TableView::create(&rows, Size(100, viewHeight));
    stage->addChild(table.get());
    Node* container = table->getContainer();
    Node* taken = container->getChildren().front();
    const ssize_t row = static_cast<TableViewCell*>(taken)->getIdx();
    taken->removeFromParent();
    table->setContentOffset(table->getContentOffset());
    ASSERT_NE(table->cellAtIndex(row), nullptr);
    EXPECT_EQ(table->cellAtIndex(row)->getParent(), container);
    EXPECT_EQ(container->getChildrenCount(), 5u);

    Node* other = Node::create();
    other->setContentSize(container->getContentSize());
    other->setPosition(container->getPosition());
    table->setContainer(other);
    table->setContentOffset(table->getContentOffset());
    EXPECT_EQ(other->getChildrenCount(), 5u);
    for (Node* child : other->getChildren()) {
        EXPECT_EQ(table->cellAtIndex(static_cast<TableViewCell*>(child)->getIdx()), child);
    }
}

// A data source that gives the cell it was handed, if any, else a new one.
class HandedCells : public NewCellEachTime {
public:
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override {
        if (TableViewCell* cell = std::exchange(handed, nullptr)) return cell;
        return NewCellEachTime::tableCellAtIndex(table, idx);
    }
    TableViewCell* handed = nullptr;
};

// A free cell of one table that another table shows is no longer the first
// one's to hand out.
TEST_F(TableViewProgramsTest, ACellIsKeptByOneTableAtATime) {
    HandedCells rows[2];
    const RefPtr<TableView> first = TableView::create(&rows[0], Size(100, viewHeight));
    const RefPtr<TableView> second = TableView::create(&rows[1], Size(100, viewHeight));
    stage->addChild(first.get());
    stage->addChild(second.get());
    const RefPtr<TableViewCell> cell = first->cellAtIndex(99999);
    first->setContentOffset(first->getContentOffset() + Vec2(0, 20)); // the top row leaves the view
    rows[1].handed = cell.get();
    second->updateCellAtIndex(99999);
    EXPECT_EQ(cell->getParent(), second->getContainer());
    EXPECT_EQ(second->cellAtIndex(99999), cell.get());
    EXPECT_NE(first->dequeueCell(), cell.get());
}

} // namespace
