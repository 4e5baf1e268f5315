#pragma once

#include "math/Geometry.h"

namespace cocos2d {
namespace ui {

class Scale9Sprite;

// What a bar's renderer shows: its picture, as loaded, and the bar's size.
struct BarPicture {
    Rect rect;      // the whole picture in its texture
    bool rotated = false;
    Rect capInsets; // for a sliced bar
    bool scale9 = false;
};

// Shows a share (0 to 1) of a bar on its renderer, from the bar's left or
// right end: a sliced bar (or one whose picture lies turned in its texture)
// is stretched over that share of the bar; any other shows that share of
// its picture over it.
void showBarShare(Scale9Sprite* renderer, const BarPicture& picture, const Size& barSize, float share, bool fromRight);

} // namespace ui
} // namespace cocos2d
