#pragma once

#include "base/PointerMap.h"
#include "base/RefPtr.h"
#include "extension/TableViewCell.h"

#include <cstdint>
#include <list>
#include <map>
#include <vector>

namespace cocos2d {
namespace extension {

// What a table view keeps of its cells: the one cell of each row it shows,
// by row, and the cells it let go of, oldest first, for dequeueCell to hand
// out again. Each cell is held while it is kept. Finding a row's cell, a
// cell's row and whether a cell is free, and showing, hiding, freeing or
// taking a cell cost the same however many there are (a row's cell is
// found in a sorted map, a cell's row and place among the free ones in hash
// tables); moving the rows after a place costs their number. The table
// relies on these records alone, never on the row a cell carries, which a
// script may change: a cell takes its row (setIdx) as it shows it.
class TableViewCells {
public:
    TableViewCells() = default;
    TableViewCells(const TableViewCells&) = delete;
    TableViewCells& operator=(const TableViewCells&) = delete;

    // ---- the cells shown ----

    // The row's cell, or null.
    TableViewCell* at(ssize_t row) const;
    // The row the cell shows, or -1.
    ssize_t rowOf(const TableViewCell* cell) const;
    bool shows(const TableViewCell* cell) const { return rowOf(cell) >= 0; }
    size_t shownCount() const { return byRow_.size(); }
    // Counts the times a row lost its cell or the rows moved.
    uint64_t changes() const { return changes_; }
    // Shows a cell that shows no row at a row that no cell shows.
    void show(ssize_t row, TableViewCell* cell);
    // The cell shows no row any more (it keeps the row it carries).
    void hide(TableViewCell* cell);
    // The rows from `from` on become rows `by` further on, their cells with
    // them; the rows they come to show no cell.
    void moveRows(ssize_t from, ssize_t by);
    // The cells shown, in the order of their rows; those before the row
    // `first` and after `last` alone.
    std::vector<RefPtr<TableViewCell>> shown() const;
    std::vector<RefPtr<TableViewCell>> outside(ssize_t first, ssize_t last) const;
    bool anyOutside(ssize_t first, ssize_t last) const {
        return !byRow_.empty() && (byRow_.begin()->first < first || byRow_.rbegin()->first > last);
    }
    // Calls `visit(row, cell)` for each cell shown; `visit` changes no record.
    template <class Visit>
    void forEachShown(Visit visit) const {
        for (const auto& entry : byRow_) visit(entry.first, entry.second.get());
    }

    // ---- the cells let go of ----

    size_t freeCount() const { return free_.size(); }
    bool isFree(const TableViewCell* cell) const { return freePlaces_.contains(cell); }
    // Keeps a cell that is not kept free, the newest, unless `limit` are
    // kept already: then the table lets go of it.
    void keepFree(TableViewCell* cell, size_t limit);
    // The oldest free cell, no longer kept; null when there is none.
    RefPtr<TableViewCell> takeFree();
    // The cell is no longer kept free.
    void unfree(const TableViewCell* cell);
    // Lets go of the oldest free cells until at most `limit` are kept.
    void trimFree(size_t limit);

private:
    using FreeList = std::list<RefPtr<TableViewCell>>;

    std::map<ssize_t, RefPtr<TableViewCell>> byRow_;
    PointerMap<ssize_t> rows_;
    FreeList free_;
    PointerMap<FreeList::iterator> freePlaces_;
    uint64_t changes_ = 0;
};

} // namespace extension
} // namespace cocos2d
