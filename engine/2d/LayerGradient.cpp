/*
 * Colours a layer with a gradient by giving each corner its own mix of the start and end colours;
 * the base class draws the rectangle and the GPU blends between the corners. Both colours and
 * opacities are kept here, apart from the node's colour. The node's displayed opacity scales both
 * ends, so fading the layer fades the whole gradient, while its displayed colour plays no part.
 */
#include "2d/LayerGradient.h"

#include "2d/CreateInitialised.h"

#include <cmath>

namespace cocos2d {

namespace {

// A share of 1 gives the start colour and 0 the end colour.
Color4F mix(const Color4F& end, const Color4F& start, float share) {
    return Color4F(end.r + (start.r - end.r) * share, end.g + (start.g - end.g) * share,
                   end.b + (start.b - end.b) * share, end.a + (start.a - end.a) * share);
}

} // namespace

LayerGradient* LayerGradient::create() { return createInitialised<LayerGradient>(&LayerGradient::init); }

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    using Init = bool (LayerGradient::*)(const Color4B&, const Color4B&);
    return createInitialised<LayerGradient>(static_cast<Init>(&LayerGradient::initWithColor), start, end);
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector) {
    using Init = bool (LayerGradient::*)(const Color4B&, const Color4B&, const Vec2&);
    return createInitialised<LayerGradient>(static_cast<Init>(&LayerGradient::initWithColor), start, end, vector);
}

bool LayerGradient::init() { return initWithColor(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255)); }

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end) {
    return initWithColor(start, end, Vec2(0.0f, -1.0f));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector) {
    startColor_ = Color3B(start.r, start.g, start.b);
    endColor_ = Color3B(end.r, end.g, end.b);
    startOpacity_ = start.a;
    endOpacity_ = end.a;
    vector_ = vector;
    compressedInterpolation_ = true;
    // The node's opacity starts at 255 because cornerColors multiplies it by the start and end
    // opacities. Passing a start opacity of 128 here as well would apply it twice, leaving about a
    // quarter instead of half.
    return LayerColor::initWithColor(Color4B(start.r, start.g, start.b, 255));
}

// Each corner takes the share of the start colour that its position along
// the vector gives: the corner the vector points away from is all start.
void LayerGradient::cornerColors(Color4F corners[4]) const {
    const float length = std::sqrt(vector_.x * vector_.x + vector_.y * vector_.y);
    const float opacity = getDisplayedOpacity() / 255.0f;
    const Color4F start(startColor_.r / 255.0f, startColor_.g / 255.0f, startColor_.b / 255.0f,
                        startOpacity_ * opacity / 255.0f);
    const Color4F end(endColor_.r / 255.0f, endColor_.g / 255.0f, endColor_.b / 255.0f, endOpacity_ * opacity / 255.0f);
    // A vector with no usable length has no direction to divide out, so the whole layer takes the
    // start colour.
    if (length == 0.0f || !std::isfinite(length)) {
        for (int i = 0; i < 4; ++i) corners[i] = start;
        return;
    }
    const float diagonal = std::sqrt(2.0f);
    float ux = vector_.x / length;
    float uy = vector_.y / length;
    if (compressedInterpolation_) {
        // Scales the direction so that |ux| + |uy| equals the diagonal, which makes the shares
        // below run from exactly 0 to 1. The divisor is at least 1 for a unit vector, so it cannot
        // be zero.
        const float stretch = diagonal / (std::fabs(ux) + std::fabs(uy));
        ux *= stretch;
        uy *= stretch;
    }
    const float span = 2.0f * diagonal;
    // For (0, -1), compressed, uy is about -1.414: the bottom corners get 0 / 2.828 = 0, all end,
    // and the top ones 2.828 / 2.828 = 1, all start. Uncompressed, uy stays -1 and the shares are
    // about 0.15 and 0.85, so neither colour is reached in full.
    corners[0] = mix(end, start, (diagonal + ux + uy) / span);
    corners[1] = mix(end, start, (diagonal - ux + uy) / span);
    corners[2] = mix(end, start, (diagonal + ux - uy) / span);
    corners[3] = mix(end, start, (diagonal - ux - uy) / span);
}

} // namespace cocos2d
