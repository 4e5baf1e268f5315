#pragma once

// The grids, the node that draws through them and the grid actions: their
// declarations and the registration of them all, parents first.

#include "auto/cocos2dx/ActionClasses.h"

#define JSB_GRID_CLASS_LIST(X)                                                                                     \
    X(GridBase) X(Grid3D) X(TiledGrid3D) X(NodeGrid) X(GridAction) X(Grid3DAction) X(TiledGrid3DAction) X(FlipX3D) \
    X(FlipY3D) X(Lens3D) X(Liquid) X(JumpTiles3D) X(PageTurn3D) X(FadeOutTRTiles) X(FadeOutBLTiles)              \
    X(FadeOutUpTiles) X(FadeOutDownTiles) X(Ripple3D) X(Shaky3D) X(ShakyTiles3D) X(ShatteredTiles3D)             \
    X(ShuffleTiles) X(SplitCols) X(SplitRows) X(TurnOffTiles) X(Twirl) X(Waves3D) X(WavesTiles3D) X(Waves)

JSB_GRID_CLASS_LIST(JSB_DECLARE_COCOS2DX_CLASS)

// Publishes the grid classes in "cc", in the order of the list.
void js_cocos2dx_grids_register(JSContext* cx, JS::HandleObject ns);
