/*
 * Moves links between counted cells and empties a dying node's cell.
 */
#include "2d/NodeLink.h"

#include "2d/Node.h"

namespace cocos2d {

NodeLink& NodeLink::operator=(const NodeLink& other) {
    // Held before the drop, so assigning a link to itself cannot free the cell.
    hold(other.cell_);
    drop(cell_);
    cell_ = other.cell_;
    return *this;
}

void NodeLink::set(Node* node) {
    Cell* cell = node ? node->getLifeCell() : nullptr;
    hold(cell);
    drop(cell_);
    cell_ = cell;
}

void NodeLink::closeCell(Cell* cell) {
    cell->node = nullptr;
    drop(cell);
}

} // namespace cocos2d
