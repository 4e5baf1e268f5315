#pragma once

namespace cocos2d {

class Node;

// A node held without a reference: it reads null once the node is gone.
// Every link to one node shares a small counted cell that the node empties
// when it dies; the cell goes with its last holder.
class NodeLink {
public:
    struct Cell {
        Node* node;
        unsigned holders;
    };

    NodeLink() = default;
    NodeLink(const NodeLink& other) : cell_(other.cell_) { hold(cell_); }
    NodeLink& operator=(const NodeLink& other);
    ~NodeLink() { drop(cell_); }

    Node* get() const { return cell_ ? cell_->node : nullptr; }
    void set(Node* node);

    // The node's own hold on its cell, taken when the first link is made
    // and given up when the node dies.
    static Cell* openCell(Node* node) { return new Cell{node, 1}; }
    static void closeCell(Cell* cell);

private:
    static void hold(Cell* cell) {
        if (cell) ++cell->holders;
    }
    static void drop(Cell* cell) {
        if (cell && --cell->holders == 0) delete cell;
    }

    Cell* cell_ = nullptr;
};

} // namespace cocos2d
