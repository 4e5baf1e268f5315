#pragma once

#include "2d/Node.h"

namespace cocos2d {
namespace extension {

class TableViewCells;

// A cell of a table view: a node that knows its row (-1 while it is free).
class TableViewCell : public Node {
public:
    static TableViewCell* create();
    TableViewCell() = default;

    void reset() { idx_ = -1; }
    ssize_t getIdx() const { return idx_; }
    void setIdx(ssize_t idx) { idx_ = idx; }

private:
    friend class TableViewCells;

    ssize_t idx_ = -1;
    // The records of the one table that keeps the cell, shown (at keptRow_)
    // or free (keptRow_ -1, between its neighbours in the free list); kept
    // apart from the row a script may set.
    TableViewCells* keeper_ = nullptr;
    ssize_t keptRow_ = -1;
    TableViewCell* freeBefore_ = nullptr;
    TableViewCell* freeAfter_ = nullptr;
};

} // namespace extension
} // namespace cocos2d
