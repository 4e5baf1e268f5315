/*
 * Sizes and crops a bar's renderer to a share of the bar, anchored at the end it grows from.
 */
#include "ui/BarShare.h"

#include "ui/Scale9Sprite.h"

#include <algorithm>

namespace cocos2d {
namespace ui {

void showBarShare(Scale9Sprite* renderer, const BarPicture& picture, const Size& barSize, float share, bool fromRight) {
    share = std::clamp(share, 0.0f, 1.0f);
    renderer->setAnchorPoint(fromRight ? Vec2(1.0f, 0.5f) : Vec2(0.0f, 0.5f));
    renderer->setPosition(fromRight ? Vec2(barSize.width, barSize.height / 2) : Vec2(0.0f, barSize.height / 2));
    if (renderer->getTexture()) {
        Rect shown = picture.rect;
        if (!picture.scale9 && !picture.rotated) {
            shown.size.width = picture.rect.size.width * share;
            // Keeps the picture's right end: for a picture 200 wide at x 10 and a share of 0.25,
            // 50 is shown, starting at 10 + 200 - 50 = 160.
            if (fromRight) shown.origin.x += picture.rect.size.width - shown.size.width;
        }
        renderer->initWithTexture(renderer->getTexture(), shown, picture.rotated, picture.capInsets);
        renderer->setScale9Enabled(picture.scale9);
    }
    renderer->setPreferredSize(Size(barSize.width * share, barSize.height));
}

} // namespace ui
} // namespace cocos2d
