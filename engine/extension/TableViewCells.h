#pragma once

#include "base/RefPtr.h"
#include "extension/TableViewCell.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace cocos2d {
namespace extension {

// What a table view keeps of its cells: the one cell of each row it shows,
// by row, and the cells it let go of, oldest first, for dequeueCell to hand
// out again. Each cell is held while it is kept, by one table at most: a
// cell that another table shows or keeps free leaves that table's records
// when this one shows it. The rows shown lie in a window of one slot a
// row, from the first row shown to the last (the rows in view, as a rule),
// and each cell carries where it is kept (its row, or its neighbours among
// the free ones): finding, showing, hiding, freeing and taking a cell cost
// the same however many rows and cells there are, and the memory kept
// follows the window. Moving the rows after a place costs the slots after
// it. The table relies on these records alone, never on the row a cell
// carries, which a script may change: a cell takes its row (setIdx) as it
// shows it.
class TableViewCells {
public:
    TableViewCells() = default;
    ~TableViewCells();
    TableViewCells(const TableViewCells&) = delete;
    TableViewCells& operator=(const TableViewCells&) = delete;

    // ---- the cells shown ----

    // The row's cell, or null.
    TableViewCell* at(ssize_t row) const {
        return row >= first_ && row < first_ + ssize_t(window_.size()) ? window_[size_t(row - first_)].get() : nullptr;
    }
    // The row the cell shows, or -1.
    ssize_t rowOf(const TableViewCell* cell) const { return cell->keeper_ == this ? cell->keptRow_ : -1; }
    bool shows(const TableViewCell* cell) const { return rowOf(cell) >= 0; }
    size_t shownCount() const { return shown_; }
    // Counts the times a row lost its cell or the rows moved.
    uint64_t changes() const { return changes_; }
    // Shows a cell that shows no row here at a row that no cell shows.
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
        return !window_.empty() && (first_ < first || first_ + ssize_t(window_.size()) - 1 > last);
    }
    // Calls `visit(row, cell)` for each cell shown; `visit` changes no record.
    template <class Visit>
    void forEachShown(Visit visit) const {
        for (size_t i = 0; i < window_.size(); ++i) {
            if (window_[i]) visit(first_ + ssize_t(i), window_[i].get());
        }
    }

    // ---- the cells let go of ----

    size_t freeCount() const { return freeCount_; }
    // Keeps a cell that no table keeps, the newest, unless `limit` are kept
    // already: then the table lets go of it.
    void keepFree(TableViewCell* cell, size_t limit);
    // The oldest free cell, no longer kept; null when there is none.
    RefPtr<TableViewCell> takeFree();
    // The cell is no longer kept free here.
    void unfree(TableViewCell* cell);
    // Lets go of the oldest free cells until at most `limit` are kept.
    void trimFree(size_t limit);

private:
    // Takes the slots without a cell off both ends of the window.
    void trimWindow();
    // The cells from the slot `from` on take their rows again.
    void renumberFrom(size_t from);

    // The slots of the rows from first_ on; the first and the last hold cells.
    std::deque<RefPtr<TableViewCell>> window_;
    ssize_t first_ = 0;
    size_t shown_ = 0;
    // The free cells, each held once, linked through the cells themselves.
    TableViewCell* oldestFree_ = nullptr;
    TableViewCell* newestFree_ = nullptr;
    size_t freeCount_ = 0;
    uint64_t changes_ = 0;
};

} // namespace extension
} // namespace cocos2d
