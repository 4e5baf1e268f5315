#pragma once

#include "math/Geometry.h"
#include "math/Mat4.h"

namespace cocos2d {

// A box of whole pixels of a framebuffer, on its axes, as the viewport and
// the scissor box take it: the bottom-left pixel and the size.
struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelBox& other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

// The pixels that both boxes cover (empty where they do not meet).
PixelBox overlapOf(const PixelBox& a, const PixelBox& b);

// The box of the pixels around the rectangle (0, 0, size) as it is drawn
// through the clip transform (the projection times the model-view) into the
// viewport: what falls outside the clip volume (behind the eye, before the
// near plane or past the far one, beside the viewport) is not drawn and
// widens nothing. Empty where nothing of the rectangle is drawn; a transform
// that is not a number draws nothing either.
PixelBox pixelBoxAround(const Mat4& clipTransform, const Size& size, const PixelBox& viewport);

} // namespace cocos2d
