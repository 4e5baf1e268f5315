#pragma once

#include "base/RefPtr.h"
#include "extension/ScrollView.h"
#include "extension/TableViewCell.h"
#include "extension/TableViewCells.h"

#include <cstdint>
#include <vector>

namespace cocos2d {
namespace extension {

class TableView;

// What a table view tells its delegate besides scrolling.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

// Where a table view gets its rows: their count, each one's size and cell.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView*) { return Size::ZERO; }
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

// A scroll view of rows: cells laid out one after another along its
// direction (top down or bottom up when vertical), made by the data source
// only while they can be seen; a cell that scrolls out of sight is kept for
// dequeueCell to hand out again, as many as the view showed at once and a
// few more (the table lets go of the others).
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TOP_DOWN = 0, BOTTOM_UP };

    static TableView* create(TableViewDataSource* dataSource, Size size, Node* container = nullptr);
    TableView();
    ~TableView() override;

    bool initWithViewSize(Size size, Node* container = nullptr) override;

    TableViewDataSource* getDataSource() { return dataSource_; }
    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDelegate* getDelegate() { return tableDelegate_; }
    void setDelegate(TableViewDelegate* delegate) { tableDelegate_ = delegate; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    void updateCellAtIndex(ssize_t idx);
    void insertCellAtIndex(ssize_t idx);
    void removeCellAtIndex(ssize_t idx);
    void reloadData();
    TableViewCell* dequeueCell();
    TableViewCell* cellAtIndex(ssize_t idx);

    // Lays the visible cells out for the current offset, then tells the delegate.
    void scrollViewDidScroll(ScrollView* view);
    void scrollViewDidZoom(ScrollView*) {}
    void _updateContentSize();

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    void notifyScrolled() override;
    void notifyZoomed() override;

private:
    ssize_t cellCount();
    // The rows counted, as the positions give them.
    ssize_t rowCount() const { return positions_.empty() ? 0 : static_cast<ssize_t>(positions_.size()) - 1; }
    void updateCellPositions();
    // A row put in (by 1) or taken out (by -1) at `idx` at once, before any
    // script hears of it: the rows after it move with their cells, a new
    // row taking no room until the data source is asked.
    void shiftRows(ssize_t idx, ssize_t by);
    // The content takes the rows' length and each cell shown its row's place.
    void placeShownCells();
    Vec2 offsetFromIndex(ssize_t idx);
    // The row at a distance from where the rows start, or -1.
    ssize_t indexFromPosition(float position, ssize_t count);
    // The visible span as distances from where the rows start.
    void visibleSpan(float* low, float* high);
    // The first and last rows that the span shows; the last comes before
    // the first when it shows none.
    void rowsInSpan(float low, float high, ssize_t count, ssize_t* first, ssize_t* last);
    // The rows the view shows now, as rowsInSpan gives them.
    void rowsShown(ssize_t* first, ssize_t* last);
    void layOutRows();
    void moveOutOfView();
    // Gives the rows in view cells, looking at them again from the first
    // while `looksAgain` allows after a call out that moved them.
    void fillView(int* looksAgain);
    // The row that the cell left, or -1 when the scripts that heard of it
    // took it off every row meanwhile.
    ssize_t moveCellOutOfSight(TableViewCell* cell);
    // A cell that no longer shows a row: the delegate hears of it, then it
    // leaves, unless the scripts made it a row's cell again meanwhile.
    void recycle(TableViewCell* cell);
    void takeOutOfContainer(TableViewCell* cell);
    void placeCell(ssize_t idx, TableViewCell* cell);
    // How many cells let go of are kept for dequeueCell.
    size_t freeCellLimit() const;
    void releaseTouchedCell(bool touched);

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BOTTOM_UP;
    std::vector<float> positions_;
    TableViewCells cells_;
    // The cells shown when the last layout ended.
    size_t shownAtLayout_ = 0;
    RefPtr<TableViewCell> touchedCell_;
    bool layingOut_ = false;
    // Reloads begun, and counts of the rows begun (each asks the data
    // source, which may start another meanwhile; a row put in or taken out
    // counts as one begun).
    uint64_t reloads_ = 0;
    uint64_t countings_ = 0;
};

} // namespace extension
} // namespace cocos2d
