#include "extension/TableViewCells.h"

#include <utility>

namespace cocos2d {
namespace extension {

TableViewCell* TableViewCells::at(ssize_t row) const {
    const auto found = byRow_.find(row);
    return found == byRow_.end() ? nullptr : found->second.get();
}

ssize_t TableViewCells::rowOf(const TableViewCell* cell) const {
    const ssize_t* row = rows_.find(cell);
    return row ? *row : -1;
}

void TableViewCells::show(ssize_t row, TableViewCell* cell) {
    cell->setIdx(row);
    byRow_.emplace_hint(byRow_.end(), row, cell);
    rows_[cell] = row;
}

void TableViewCells::hide(TableViewCell* cell) {
    const ssize_t row = rowOf(cell);
    if (row < 0) return;
    ++changes_;
    rows_.erase(cell);
    byRow_.erase(row); // the last use of the cell here: the map may hold it alone
}

void TableViewCells::moveRows(ssize_t from, ssize_t by) {
    ++changes_;
    std::vector<std::pair<ssize_t, RefPtr<TableViewCell>>> moved;
    for (auto it = byRow_.lower_bound(from); it != byRow_.end(); it = byRow_.erase(it)) {
        moved.emplace_back(it->first + by, std::move(it->second));
    }
    for (auto& [row, cell] : moved) {
        cell->setIdx(row);
        rows_[cell.get()] = row;
        byRow_.emplace_hint(byRow_.end(), row, std::move(cell));
    }
}

std::vector<RefPtr<TableViewCell>> TableViewCells::shown() const {
    std::vector<RefPtr<TableViewCell>> cells;
    cells.reserve(byRow_.size());
    for (const auto& entry : byRow_) cells.push_back(entry.second);
    return cells;
}

std::vector<RefPtr<TableViewCell>> TableViewCells::outside(ssize_t first, ssize_t last) const {
    std::vector<RefPtr<TableViewCell>> cells;
    const auto before = byRow_.lower_bound(first);
    for (auto it = byRow_.begin(); it != before; ++it) cells.push_back(it->second);
    for (auto it = byRow_.upper_bound(last); it != byRow_.end(); ++it) cells.push_back(it->second);
    return cells;
}

void TableViewCells::keepFree(TableViewCell* cell, size_t limit) {
    if (isFree(cell) || free_.size() >= limit) return;
    freePlaces_[cell] = free_.insert(free_.end(), cell);
}

RefPtr<TableViewCell> TableViewCells::takeFree() {
    if (free_.empty()) return nullptr;
    RefPtr<TableViewCell> cell = std::move(free_.front());
    free_.pop_front();
    freePlaces_.erase(cell.get());
    return cell;
}

void TableViewCells::unfree(const TableViewCell* cell) {
    const FreeList::iterator* place = freePlaces_.find(cell);
    if (!place) return;
    const FreeList::iterator at = *place;
    freePlaces_.erase(cell);
    free_.erase(at);
}

void TableViewCells::trimFree(size_t limit) {
    while (free_.size() > limit) takeFree();
}

} // namespace extension
} // namespace cocos2d
