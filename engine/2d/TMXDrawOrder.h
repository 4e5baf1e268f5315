#pragma once

#include "math/Geometry.h"

#include <cstddef>

namespace cocos2d {

// The order in which the map editor draws the tiles of a layer, each over
// those before it. Orthogonal maps go row by row as their render order (a
// TMXRenderOrder value) says; isometric maps row by row from the top, each
// row from the left; hexagonal maps row by row from the top, each row first
// its columns that are not staggered, then its staggered (lower) ones, both
// from the left. Tiles are counted row by row from the top left, as a layer
// keeps them, and only the first `tileCount` are visited.
class TMXDrawOrder {
public:
    TMXDrawOrder(int orientation, int renderOrder, bool evenColumnsLower, const Size& layerSize,
                 std::size_t tileCount);

    // Calls `visit` with the index of every tile, in drawing order.
    template <class Visit>
    void forEachIndex(Visit visit) const {
        for (long row = 0; row < rows_; ++row) {
            const long y = rowsUp_ ? rows_ - 1 - row : row;
            for (int run = 0; run < runCount_; ++run) {
                for (long x = runs_[run].first; x >= 0 && x < columns_; x += runs_[run].step) {
                    const std::size_t index = std::size_t(y * columns_ + x);
                    if (index < tileCount_) visit(index);
                }
            }
        }
    }

private:
    // Every `step`th column of a row, from `first` to the row's edge.
    struct ColumnRun {
        long first;
        long step;
    };

    std::size_t tileCount_;
    long columns_;
    long rows_;
    bool rowsUp_ = false;
    ColumnRun runs_[2] = {};
    int runCount_ = 1;
};

} // namespace cocos2d
