#include "extension/TableView.h"

#include "base/Log.h"
#include "events/Touch.h"

#include <algorithm>

namespace cocos2d {
namespace extension {

namespace {

// More rows than this are not laid out: the positions of every row are kept.
constexpr ssize_t maxTableRows = 1 << 20;
// The cells let go of kept beyond the most that the view showed at once: a
// step that shows a row or two more finds cells for them.
constexpr size_t spareFreeCells = 2;
// The times a layout looks at the rows shown again after a call out moved them.
constexpr int layoutLooksAgain = 8;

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
    if (cells_.shownCount() > 0) reloadData();
}

ssize_t TableView::cellCount() {
    ssize_t count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    if (count > maxTableRows) {
        log("TableView: %zd rows asked for, %zd laid out", count, maxTableRows);
        count = maxTableRows;
    }
    return std::max<ssize_t>(count, 0);
}

// The data source's answers are scripts, which may change the table
// meanwhile: the positions are taken in whole once the last answer is in,
// unless a newer count began meanwhile (its answers are the newer), and the
// cells follow at once; a cell of a row past the count then leaves.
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
    if (counting != countings_) return;
    positions_.swap(positions);
    const std::vector<RefPtr<TableViewCell>> past = cells_.outside(0, count - 1);
    for (const RefPtr<TableViewCell>& cell : past) cells_.hide(cell.get());
    placeShownCells();
    for (const RefPtr<TableViewCell>& cell : past) {
        if (!cells_.shows(cell.get())) recycle(cell.get());
    }
}

void TableView::shiftRows(ssize_t idx, ssize_t by) {
    ++countings_; // a count under way read the rows before this change
    if (positions_.empty() || idx > rowCount()) return;
    const auto at = positions_.begin() + idx;
    if (by > 0) {
        cells_.moveRows(idx, by);
        const float start = *at;
        positions_.insert(at, start);
    } else {
        const float length = *(at + 1) - *at;
        positions_.erase(at);
        for (auto it = positions_.begin() + idx; it != positions_.end(); ++it) *it -= length;
        cells_.moveRows(idx + 1, by);
    }
    placeShownCells();
}

void TableView::placeShownCells() {
    const float length = positions_.empty() ? 0 : positions_.back();
    setContentSize(getDirection() == Direction::HORIZONTAL ? Size(length, viewSize_.height)
                                                           : Size(viewSize_.width, length));
    cells_.forEachShown([this](ssize_t row, TableViewCell* cell) { cell->setPosition(offsetFromIndex(row)); });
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
    float low = 0, high = 0;
    visibleSpan(&low, &high);
    rowsInSpan(low, high, rowCount(), first, last);
}

// A data source or delegate call may reach back into the table (scroll it,
// reload it): a layout already under way is not started again. The cells
// that a layout lets go of are kept for the next one (the source may take
// them back), as many as it showed and a few more.
void TableView::scrollViewDidScroll(ScrollView*) {
    RefPtr<TableView> hold(this);
    if (!layingOut_) {
        layingOut_ = true;
        layOutRows();
        layingOut_ = false;
        shownAtLayout_ = cells_.shownCount();
        cells_.trimFree(freeCellLimit());
    }
    if (tableDelegate_) tableDelegate_->scrollViewDidScroll(this);
}

// The rows shown are asked about again after each call out (a cell's exit
// and enter are calls out too), and a call that moved the rows or the view,
// or took a row's cell, has the layout look at them again: the cells out
// of view leave, the rows in view get cells, as long as either is left to
// do, a few times a layout (scripts that change the table at every call
// would keep it from ending).
void TableView::layOutRows() {
    int looksAgain = layoutLooksAgain;
    ssize_t first = 0;
    ssize_t last = 0;
    do {
        moveOutOfView();
        fillView(&looksAgain);
        rowsShown(&first, &last);
    } while (cells_.anyOutside(first, last) && looksAgain-- > 0);
}

// A cell that a call out moved into view meanwhile stays.
void TableView::moveOutOfView() {
    ssize_t first = 0;
    ssize_t last = 0;
    rowsShown(&first, &last);
    for (const RefPtr<TableViewCell>& cell : cells_.outside(first, last)) {
        const ssize_t row = cells_.rowOf(cell.get());
        if (row < 0 || (row >= first && row <= last)) continue;
        moveCellOutOfSight(cell.get());
        rowsShown(&first, &last);
    }
}

// A row whose cell left the container (a script took it, or the view has
// another container) takes a new one.
void TableView::fillView(int* looksAgain) {
    ssize_t first = 0;
    ssize_t last = 0;
    rowsShown(&first, &last);
    for (ssize_t idx = first; idx <= last && idx < rowCount();) {
        const TableViewCell* cell = cells_.at(idx);
        if (cell && cell->getParent() == container_) {
            ++idx;
            continue;
        }
        const uint64_t changes = cells_.changes();
        const ssize_t firstBefore = first;
        updateCellAtIndex(idx);
        rowsShown(&first, &last);
        const bool moved = cells_.changes() != changes || first != firstBefore;
        idx = moved && (*looksAgain)-- > 0 ? first : idx + 1;
    }
}

size_t TableView::freeCellLimit() const { return std::max(shownAtLayout_, cells_.shownCount()) + spareFreeCells; }

// The delegate hears of it while the cell still shows its row; the cell
// leaves the row it shows then (the scripts may have moved the rows).
ssize_t TableView::moveCellOutOfSight(TableViewCell* cell) {
    RefPtr<TableViewCell> hold(cell);
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    const ssize_t row = cells_.rowOf(cell);
    if (row < 0) return -1;
    cells_.hide(cell);
    cell->reset();
    takeOutOfContainer(cell);
    return row;
}

void TableView::recycle(TableViewCell* cell) {
    RefPtr<TableViewCell> hold(cell);
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    if (cells_.shows(cell)) return;
    cell->reset();
    takeOutOfContainer(cell);
}

// The cell is handed out again (dequeueCell) only once it has left: the
// scripts that hear it leave may give the table a cell meanwhile. One that
// they made a row's cell again is put back; one that they put elsewhere is
// theirs.
void TableView::takeOutOfContainer(TableViewCell* cell) {
    if (container_ && cell->getParent() == container_) container_->removeChild(cell, true);
    if (cells_.shows(cell)) {
        if (!cell->getParent() && container_) container_->addChild(cell);
        return;
    }
    if (!cell->getParent()) cells_.keepFree(cell, freeCellLimit());
}

// A cell that hangs elsewhere, or that the container cannot take (it holds
// the table), is refused, as is every cell while the table has no
// container; one already showing another row moves to this one.
void TableView::placeCell(ssize_t idx, TableViewCell* cell) {
    const RefPtr<TableViewCell> hold(cell); // the free list may have held it alone
    if (!container_) return;
    if (cell->getParent() && cell->getParent() != container_) {
        log("TableView: the cell for row %zd belongs to another node and is not shown", idx);
        return;
    }
    if (!cell->getParent() && !container_->acceptsChild(cell, "TableView")) return;
    cells_.hide(cell);
    cells_.unfree(cell);
    cell->setAnchorPoint(Vec2::ZERO);
    cell->setPosition(offsetFromIndex(idx));
    cell->setCameraMask(getCameraMask()); // a cell is the table's own drawing
    cells_.show(idx, cell);
    // The row's cell already for the scripts that hear it enter.
    if (!cell->getParent()) container_->addChild(cell);
}

void TableView::updateCellAtIndex(ssize_t idx) {
    RefPtr<TableView> hold(this);
    if (idx < 0 || idx >= rowCount() || !dataSource_) return;
    // The row follows its cell through the delegate's call; a row whose
    // cell the scripts took off meanwhile has the cell they left it.
    if (TableViewCell* old = cells_.at(idx)) idx = moveCellOutOfSight(old);
    if (idx < 0 || !dataSource_ || idx >= rowCount()) return;
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
    // The call may have reloaded the table with fewer rows, or shown the row.
    if (cell && idx < rowCount() && !cells_.at(idx)) placeCell(idx, cell);
}

// The rows move before any script hears of the insertion, so that every
// call out finds the table whole. A reload that the data source's answers
// made meanwhile has numbered the rows anew: the insertion is in it already.
void TableView::insertCellAtIndex(ssize_t idx) {
    RefPtr<TableView> hold(this);
    if (idx < 0 || !dataSource_) return;
    const uint64_t reloads = reloads_;
    shiftRows(idx, 1);
    updateCellPositions();
    if (reloads_ != reloads) return;
    updateCellAtIndex(idx);
    scrollViewDidScroll(this);
}

// The row and its cell leave, and the rows after it move, before any script
// hears of the removal (the delegate of the cell's recycling, the cell's
// exit, the data source's answers): every call out finds the table whole.
// A reload that they made meanwhile has numbered the rows anew: the
// removal is in it already.
void TableView::removeCellAtIndex(ssize_t idx) {
    RefPtr<TableView> hold(this);
    if (idx < 0 || idx >= rowCount()) return;
    const uint64_t reloads = reloads_;
    const RefPtr<TableViewCell> cell = cells_.at(idx);
    if (cell) cells_.hide(cell.get());
    shiftRows(idx, -1);
    if (cell) recycle(cell.get());
    if (reloads_ != reloads) return;
    updateCellPositions();
    if (reloads_ != reloads) return;
    scrollViewDidScroll(this);
}

// A cell that a call out of a move placed meanwhile stays the cell of its
// row until the layout after the reload finds it out of sight.
void TableView::reloadData() {
    RefPtr<TableView> hold(this);
    ++reloads_;
    std::vector<RefPtr<TableViewCell>> shown = cells_.shown();
    for (RefPtr<TableViewCell>& cell : shown) {
        if (cells_.shows(cell.get())) moveCellOutOfSight(cell.get());
        cell.reset(); // while the cell is at hand, not in a walk of them all
    }
    updateCellPositions();
    _updateContentSize();
}

// A free cell that a script put elsewhere meanwhile is no longer the
// table's to hand out.
TableViewCell* TableView::dequeueCell() {
    while (const RefPtr<TableViewCell> cell = cells_.takeFree()) {
        if (cell->getParent()) continue;
        cell->retain();
        cell->autorelease();
        return cell.get();
    }
    return nullptr;
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) { return cells_.at(idx); }

// ---- touches: a tap on a cell highlights it and, when the finger comes up
// without dragging, touches it ----

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    const Vec2 point = container_->convertTouchToNodeSpace(touch);
    float position = point.y;
    if (getDirection() == Direction::HORIZONTAL) position = point.x;
    else if (fillOrder_ == VerticalFillOrder::TOP_DOWN) position = getContentSize().height - point.y;
    touchedCell_ = cellAtIndex(indexFromPosition(position, rowCount()));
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
    if (touchedCell_) releaseTouchedCell(showsAt(touch->getLocation()));
    ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    RefPtr<TableView> hold(this);
    releaseTouchedCell(false);
    ScrollView::onTouchCancelled(touch, event);
}

} // namespace extension
} // namespace cocos2d
