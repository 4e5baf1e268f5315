#include "extension/TableView.h"

#include "base/Log.h"
#include "events/Touch.h"

#include <algorithm>

namespace cocos2d {
namespace extension {

namespace {

// More rows than this are not laid out: the positions of every row are kept.
constexpr ssize_t maxTableRows = 1 << 20;

} // namespace

TableView* TableView::create(TableViewDataSource* dataSource, Size size, Node* container) {
    auto* table = new (std::nothrow) TableView();
    if (table && table->initWithViewSize(size, container)) {
        table->autorelease();
        table->setDataSource(dataSource);
        table->reloadData();
        return table;
    }
    delete table;
    return nullptr;
}

TableView::TableView() = default;
TableView::~TableView() = default;

bool TableView::initWithViewSize(Size size, Node* container) {
    if (!ScrollView::initWithViewSize(size, container)) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (fillOrder_ == order) return;
    fillOrder_ = order;
    if (!cellsUsed_.empty()) reloadData();
}

ssize_t TableView::cellCount() {
    ssize_t count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    if (count > maxTableRows) {
        log("TableView: %zd rows asked for, %zd laid out", count, maxTableRows);
        count = maxTableRows;
    }
    return std::max<ssize_t>(count, 0);
}

// The data source's answers are scripts, which may lay the table out again
// meanwhile: the positions are taken in whole once the last answer is in,
// unless a newer count began meanwhile (its answers are the newer).
void TableView::updateCellPositions() {
    const uint64_t counting = ++countings_;
    const ssize_t count = cellCount();
    std::vector<float> positions(static_cast<size_t>(count) + 1, 0.0f);
    float position = 0;
    for (ssize_t i = 0; i < count && dataSource_; ++i) {
        positions[static_cast<size_t>(i)] = position;
        const Size size = dataSource_->tableCellSizeForIndex(this, i);
        position += std::max(0.0f, getDirection() == Direction::HORIZONTAL ? size.width : size.height);
    }
    positions.back() = position;
    if (counting == countings_) positions_.swap(positions);
}

Vec2 TableView::offsetFromIndex(ssize_t idx) {
    const size_t row = static_cast<size_t>(idx);
    if (getDirection() == Direction::HORIZONTAL) return Vec2(positions_[row], 0);
    float y = positions_[row];
    if (fillOrder_ == VerticalFillOrder::TOP_DOWN) {
        y = getContentSize().height - positions_[row] - (positions_[row + 1] - positions_[row]);
    }
    return Vec2(0, y);
}

ssize_t TableView::indexFromPosition(float position, ssize_t count) {
    if (count <= 0 || position < 0 || position >= positions_.back()) return -1;
    const auto after = std::upper_bound(positions_.begin(), positions_.begin() + count, position);
    return std::min<ssize_t>(std::max<ssize_t>(after - positions_.begin() - 1, 0), count - 1);
}

// A span that lies wholly before or after the rows (an offset far beyond
// the content) shows none of them, as does one that is not a number.
void TableView::rowsInSpan(float low, float high, ssize_t count, ssize_t* first, ssize_t* last) {
    *first = 0;
    *last = -1;
    if (count <= 0 || !(high > 0.0f) || !(low < positions_.back())) return;
    const auto begin = positions_.begin();
    const auto end = begin + count;
    *first = std::max<ssize_t>(std::upper_bound(begin, end, std::max(low, 0.0f)) - begin - 1, 0);
    *last = std::max<ssize_t>(std::lower_bound(begin, end, high) - begin - 1, *first);
}

void TableView::visibleSpan(float* low, float* high) {
    const Vec2 offset = getContentOffset();
    const float scale = getZoomScale();
    if (getDirection() == Direction::HORIZONTAL) {
        *low = -offset.x / scale;
        *high = *low + viewSize_.width / scale;
        return;
    }
    const float bottom = -offset.y / scale;
    const float top = bottom + viewSize_.height / scale;
    if (fillOrder_ == VerticalFillOrder::TOP_DOWN) {
        const float height = getContentSize().height;
        *low = height - top;
        *high = height - bottom;
    } else {
        *low = bottom;
        *high = top;
    }
}

void TableView::_updateContentSize() {
    const float length = positions_.empty() ? 0 : positions_.back();
    const Size size = getDirection() == Direction::HORIZONTAL ? Size(length, viewSize_.height)
                                                             : Size(viewSize_.width, length);
    setContentSize(size);
    if (getDirection() == Direction::HORIZONTAL) setContentOffset(Vec2::ZERO);
    else setContentOffset(Vec2(0, minContainerOffset().y));
}

void TableView::notifyScrolled() { scrollViewDidScroll(this); }

void TableView::notifyZoomed() {
    if (tableDelegate_) tableDelegate_->scrollViewDidZoom(this);
}

void TableView::rowsShown(ssize_t* first, ssize_t* last) {
    const ssize_t count = positions_.empty() ? 0 : static_cast<ssize_t>(positions_.size()) - 1;
    float low = 0, high = 0;
    visibleSpan(&low, &high);
    rowsInSpan(low, high, count, first, last);
}

// A data source or delegate call may reach back into the table (scroll it,
// reload it): a layout already under way is not started again, and the rows
// shown are asked about again after each call out (a cell's exit and enter
// are calls out too). A cell that such a call moved is not moved again.
void TableView::scrollViewDidScroll(ScrollView*) {
    RefPtr<TableView> hold(this);
    if (!layingOut_) {
        layingOut_ = true;
        ssize_t first = 0;
        ssize_t last = 0;
        rowsShown(&first, &last);
        const Vector<TableViewCell*> used = cellsUsed_;
        for (TableViewCell* cell : used) {
            if (!cellsUsed_.contains(cell) || (cell->getIdx() >= first && cell->getIdx() <= last)) continue;
            moveCellOutOfSight(cell);
            rowsShown(&first, &last);
        }
        for (ssize_t idx = first; idx <= last && static_cast<size_t>(idx) + 1 < positions_.size(); ++idx) {
            if (indices_.count(idx)) continue;
            updateCellAtIndex(idx);
            rowsShown(&first, &last);
        }
        layingOut_ = false;
    }
    if (tableDelegate_) tableDelegate_->scrollViewDidScroll(this);
}

void TableView::moveCellOutOfSight(TableViewCell* cell) {
    RefPtr<TableViewCell> hold(cell);
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    if (!cellsUsed_.contains(cell)) return;
    indices_.erase(cell->getIdx());
    cellsUsed_.eraseObject(cell);
    cell->reset();
    takeOutOfContainer(cell);
}

// The cell is handed out again (dequeueCell) only once it has left: the
// scripts that hear it leave may give the table a cell meanwhile. One that
// they made a row's cell again is put back.
void TableView::takeOutOfContainer(TableViewCell* cell) {
    if (container_ && cell->getParent() == container_) container_->removeChild(cell, true);
    if (cellsUsed_.contains(cell)) {
        if (!cell->getParent() && container_) container_->addChild(cell);
        return;
    }
    if (!cellsFreed_.contains(cell)) cellsFreed_.pushBack(cell);
}

// A cell that hangs elsewhere, or that the container cannot take (it holds
// the table), is refused, as is every cell while the table has no
// container; one already showing another row moves to this one.
void TableView::placeCell(ssize_t idx, TableViewCell* cell) {
    if (!container_) return;
    if (cell->getParent() && cell->getParent() != container_) {
        log("TableView: the cell for row %zd belongs to another node and is not shown", idx);
        return;
    }
    if (!cell->getParent() && !container_->acceptsChild(cell, "TableView")) return;
    if (cellsUsed_.contains(cell)) {
        indices_.erase(cell->getIdx());
        cellsUsed_.eraseObject(cell);
    }
    cellsFreed_.eraseObject(cell);
    cell->setAnchorPoint(Vec2::ZERO);
    cell->setPosition(offsetFromIndex(idx));
    cell->setIdx(idx);
    cell->setCameraMask(getCameraMask()); // a cell is the table's own drawing
    cellsUsed_.pushBack(cell);
    indices_.insert(idx);
    // The row's cell already for the scripts that hear it enter.
    if (!cell->getParent()) container_->addChild(cell);
}

void TableView::updateCellAtIndex(ssize_t idx) {
    RefPtr<TableView> hold(this);
    if (idx < 0 || static_cast<size_t>(idx) + 1 >= positions_.size() || !dataSource_) return;
    if (TableViewCell* old = cellAtIndex(idx)) moveCellOutOfSight(old);
    TableViewCell* cell = dataSource_ ? dataSource_->tableCellAtIndex(this, idx) : nullptr;
    // The call may have reloaded the table with fewer rows.
    if (cell && static_cast<size_t>(idx) + 1 < positions_.size() && !indices_.count(idx)) placeCell(idx, cell);
}

// A reload that the data source's answers made meanwhile has numbered the
// rows anew: the insertion is in it already.
void TableView::insertCellAtIndex(ssize_t idx) {
    RefPtr<TableView> hold(this);
    if (idx < 0 || !dataSource_) return;
    const uint64_t reloads = reloads_;
    updateCellPositions();
    if (reloads_ != reloads) return;
    const ssize_t count = static_cast<ssize_t>(positions_.size()) - 1;
    if (idx >= count) return;
    indices_.clear();
    for (TableViewCell* cell : cellsUsed_) {
        if (cell->getIdx() >= idx) cell->setIdx(cell->getIdx() + 1);
        indices_.insert(cell->getIdx());
    }
    setContentSize(getDirection() == Direction::HORIZONTAL ? Size(positions_.back(), viewSize_.height)
                                                           : Size(viewSize_.width, positions_.back()));
    for (TableViewCell* cell : cellsUsed_) {
        if (cell->getIdx() < count) cell->setPosition(offsetFromIndex(cell->getIdx()));
    }
    updateCellAtIndex(idx);
    scrollViewDidScroll(this);
}

// The rows are numbered anew before any other cell leaves the container:
// the scripts that hear a cell leave find the table whole. A reload that
// the scripts of the row's cell or the data source's answers made
// meanwhile has numbered the rows anew: the removal is in it already.
void TableView::removeCellAtIndex(ssize_t idx) {
    RefPtr<TableView> hold(this);
    if (idx < 0 || static_cast<size_t>(idx) + 1 >= positions_.size()) return;
    const uint64_t reloads = reloads_;
    if (TableViewCell* cell = cellAtIndex(idx)) moveCellOutOfSight(cell);
    if (reloads_ != reloads) return;
    updateCellPositions();
    if (reloads_ != reloads) return;
    const ssize_t count = static_cast<ssize_t>(positions_.size()) - 1;
    indices_.clear();
    const Vector<TableViewCell*> used = cellsUsed_;
    Vector<TableViewCell*> gone;
    for (TableViewCell* cell : used) {
        if (cell->getIdx() > idx) cell->setIdx(cell->getIdx() - 1);
        if (cell->getIdx() >= count) {
            cellsUsed_.eraseObject(cell);
            cell->reset();
            gone.pushBack(cell);
            continue;
        }
        indices_.insert(cell->getIdx());
    }
    setContentSize(getDirection() == Direction::HORIZONTAL ? Size(positions_.back(), viewSize_.height)
                                                           : Size(viewSize_.width, positions_.back()));
    for (TableViewCell* cell : cellsUsed_) cell->setPosition(offsetFromIndex(cell->getIdx()));
    for (TableViewCell* cell : gone) {
        if (!cellsUsed_.contains(cell)) takeOutOfContainer(cell);
    }
    scrollViewDidScroll(this);
}

// A cell that a call out of a move placed meanwhile stays the cell of its
// row until the layout after the reload finds it out of sight.
void TableView::reloadData() {
    RefPtr<TableView> hold(this);
    ++reloads_;
    const Vector<TableViewCell*> used = cellsUsed_;
    for (TableViewCell* cell : used) {
        if (cellsUsed_.contains(cell)) moveCellOutOfSight(cell);
    }
    updateCellPositions();
    _updateContentSize();
}

TableViewCell* TableView::dequeueCell() {
    if (cellsFreed_.empty()) return nullptr;
    TableViewCell* cell = cellsFreed_.at(0);
    cell->retain();
    cellsFreed_.erase(0);
    cell->autorelease();
    return cell;
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) {
    if (!indices_.count(idx)) return nullptr;
    for (TableViewCell* cell : cellsUsed_) {
        if (cell->getIdx() == idx) return cell;
    }
    return nullptr;
}

// ---- touches: a tap on a cell highlights it and, when the finger comes up
// without dragging, touches it ----

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    const Vec2 point = container_->convertTouchToNodeSpace(touch);
    float position = point.y;
    if (getDirection() == Direction::HORIZONTAL) position = point.x;
    else if (fillOrder_ == VerticalFillOrder::TOP_DOWN) position = getContentSize().height - point.y;
    const ssize_t count = positions_.empty() ? 0 : static_cast<ssize_t>(positions_.size()) - 1;
    touchedCell_ = cellAtIndex(indexFromPosition(position, count));
    if (touchedCell_ && tableDelegate_) tableDelegate_->tableCellHighlight(this, touchedCell_.get());
    return true;
}

void TableView::releaseTouchedCell(bool touched) {
    RefPtr<TableViewCell> cell = touchedCell_;
    touchedCell_ = nullptr;
    if (!cell || !tableDelegate_) return;
    tableDelegate_->tableCellUnhighlight(this, cell.get());
    if (touched && tableDelegate_) tableDelegate_->tableCellTouched(this, cell.get());
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    ScrollView::onTouchMoved(touch, event);
    if (touchedCell_ && isTouchMoved()) releaseTouchedCell(false);
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<TableView> hold(this);
    if (touchedCell_) releaseTouchedCell(getViewRect().containsPoint(touch->getLocation()));
    ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    RefPtr<TableView> hold(this);
    releaseTouchedCell(false);
    ScrollView::onTouchCancelled(touch, event);
}

} // namespace extension
} // namespace cocos2d
