/*
 * Moves cells between a window of slots for the rows shown and a linked list of free cells. A
 * cell's keeper_ and keptRow_ tell which of the two holds it, so leaving either needs no search.
 * Showing a cell first takes it from whatever table keeps it; a hidden cell is in neither until
 * keepFree takes it. Slots hold references through RefPtr, while the list retains and releases by
 * hand.
 */
#include "extension/TableViewCells.h"

#include <algorithm>

namespace cocos2d {
namespace extension {

TableViewCells::~TableViewCells() {
    // Cells may outlive the table, so their back pointers are cleared; the window then drops its
    // own references.
    forEachShown([](ssize_t, TableViewCell* cell) { cell->keeper_ = nullptr; });
    trimFree(0);
}

void TableViewCells::show(ssize_t row, TableViewCell* cell) {
    // The old keeper drops its reference here, before the slot below takes one, so the caller must
    // hold the cell.
    if (TableViewCells* keeper = cell->keeper_) {
        if (cell->keptRow_ >= 0) keeper->hide(cell);
        else keeper->unfree(cell);
    }
    // Trimming to nothing leaves first_ stale, so it starts over here.
    if (window_.empty()) first_ = row;
    while (row < first_) {
        window_.emplace_front();
        --first_;
    }
    while (row >= first_ + ssize_t(window_.size())) window_.emplace_back();
    window_[size_t(row - first_)] = cell;
    cell->keeper_ = this;
    cell->keptRow_ = row;
    cell->setIdx(row);
    ++shown_;
}

void TableViewCells::hide(TableViewCell* cell) {
    const ssize_t row = rowOf(cell);
    if (row < 0) return;
    ++changes_;
    --shown_;
    cell->keeper_ = nullptr;
    cell->keptRow_ = -1;
    window_[size_t(row - first_)] = nullptr; // the last use of the cell here: the slot may hold it alone
    trimWindow();
}

void TableViewCells::trimWindow() {
    while (!window_.empty() && !window_.front()) {
        window_.pop_front();
        ++first_;
    }
    while (!window_.empty() && !window_.back()) window_.pop_back();
}

void TableViewCells::moveRows(ssize_t from, ssize_t by) {
    ++changes_;
    if (window_.empty() || from >= first_ + ssize_t(window_.size())) return;
    if (from <= first_) {
        first_ += by;
        renumberFrom(0);
        return;
    }
    const auto at = window_.begin() + (from - first_);
    if (by > 0) {
        window_.insert(at, size_t(by), RefPtr<TableViewCell>());
    } else {
        // The first slot holds a cell and the erased ones none, so at + by stays inside the
        // window. With rows 2 to 6, from 5 and by -2, slots 1 and 2 (rows 3 and 4) go, and the
        // cell of row 5 takes row 3.
        window_.erase(at + by, at); // rows that show no cell
    }
    renumberFrom(size_t(from + std::min<ssize_t>(by, 0) - first_));
    trimWindow();
}

void TableViewCells::renumberFrom(size_t from) {
    for (size_t i = from; i < window_.size(); ++i) {
        if (!window_[i]) continue;
        window_[i]->keptRow_ = first_ + ssize_t(i);
        window_[i]->setIdx(window_[i]->keptRow_);
    }
}

std::vector<RefPtr<TableViewCell>> TableViewCells::shown() const {
    std::vector<RefPtr<TableViewCell>> cells;
    cells.reserve(shown_);
    forEachShown([&cells](ssize_t, TableViewCell* cell) { cells.emplace_back(cell); });
    return cells;
}

std::vector<RefPtr<TableViewCell>> TableViewCells::outside(ssize_t first, ssize_t last) const {
    std::vector<RefPtr<TableViewCell>> cells;
    // Outside 4 to 6, a window of rows 2 to 8 gives the cells of 2, 3, 7 and 8.
    const ssize_t end = first_ + ssize_t(window_.size());
    for (ssize_t row = first_; row < std::min(first, end); ++row) {
        if (TableViewCell* cell = window_[size_t(row - first_)].get()) cells.emplace_back(cell);
    }
    for (ssize_t row = std::max(last + 1, first_); row < end; ++row) {
        if (TableViewCell* cell = window_[size_t(row - first_)].get()) cells.emplace_back(cell);
    }
    return cells;
}

void TableViewCells::keepFree(TableViewCell* cell, size_t limit) {
    if (cell->keeper_ || freeCount_ >= limit) return;
    cell->retain();
    cell->keeper_ = this;
    cell->keptRow_ = -1;
    cell->freeBefore_ = newestFree_;
    cell->freeAfter_ = nullptr;
    (newestFree_ ? newestFree_->freeAfter_ : oldestFree_) = cell;
    newestFree_ = cell;
    ++freeCount_;
}

RefPtr<TableViewCell> TableViewCells::takeFree() {
    if (!oldestFree_) return nullptr;
    // This reference keeps the cell alive when unfree releases the list's.
    RefPtr<TableViewCell> cell = oldestFree_;
    unfree(cell.get());
    return cell;
}

void TableViewCells::unfree(TableViewCell* cell) {
    if (cell->keeper_ != this || cell->keptRow_ >= 0) return;
    (cell->freeBefore_ ? cell->freeBefore_->freeAfter_ : oldestFree_) = cell->freeAfter_;
    (cell->freeAfter_ ? cell->freeAfter_->freeBefore_ : newestFree_) = cell->freeBefore_;
    cell->freeBefore_ = nullptr;
    cell->freeAfter_ = nullptr;
    cell->keeper_ = nullptr;
    --freeCount_;
    // Comes last, since it may destroy the cell.
    cell->release();
}

void TableViewCells::trimFree(size_t limit) {
    while (freeCount_ > limit) takeFree();
}

} // namespace extension
} // namespace cocos2d
