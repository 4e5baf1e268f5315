#include "2d/TMXDrawOrder.h"

#include "2d/TMXMapInfo.h"

#include <algorithm>

namespace cocos2d {

// A layer width below one tile counts as one; one wider than the tiles
// reach as their count (its row holds them all).
TMXDrawOrder::TMXDrawOrder(int orientation, int renderOrder, bool evenColumnsLower, const Size& layerSize,
                           std::size_t tileCount)
    : tileCount_(tileCount) {
    const double reach = double(std::max<std::size_t>(tileCount, 1));
    columns_ = layerSize.width >= 1 ? long(std::min(double(layerSize.width), reach)) : 1;
    rows_ = long((tileCount + std::size_t(columns_) - 1) / std::size_t(columns_));
    if (orientation == TMXOrientationHex) {
        const long firstLower = evenColumnsLower ? 0 : 1;
        runs_[0] = {1 - firstLower, 2};
        runs_[1] = {firstLower, 2};
        runCount_ = 2;
        return;
    }
    if (orientation != TMXOrientationOrtho) renderOrder = TMXRenderOrderRightDown;
    rowsUp_ = renderOrder == TMXRenderOrderRightUp || renderOrder == TMXRenderOrderLeftUp;
    const bool leftward = renderOrder == TMXRenderOrderLeftDown || renderOrder == TMXRenderOrderLeftUp;
    runs_[0] = leftward ? ColumnRun{columns_ - 1, -1} : ColumnRun{0, 1};
}

} // namespace cocos2d
