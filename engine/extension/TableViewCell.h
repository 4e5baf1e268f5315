#pragma once

#include "2d/Node.h"

namespace cocos2d {
namespace extension {

// A cell of a table view: a node that knows its row (-1 while it is free).
class TableViewCell : public Node {
public:
    static TableViewCell* create();
    TableViewCell() = default;

    void reset() { idx_ = -1; }
    ssize_t getIdx() const { return idx_; }
    void setIdx(ssize_t idx) { idx_ = idx; }

private:
    ssize_t idx_ = -1;
};

} // namespace extension
} // namespace cocos2d
