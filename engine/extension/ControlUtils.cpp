/*
 * Converts colours between RGB and HSV and between fractions and bytes, and paints sprites from a
 * function of the pixel's place. The colour functions keep no state, and components run from 0 to
 * 1 with hue in degrees. The two HSV conversions undo each other for ordinary colours, apart from
 * rounding; greys have no hue to recover.
 */
#include "extension/ControlUtils.h"

#include "2d/Sprite.h"
#include "renderer/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cocos2d {
namespace extension {
namespace ControlUtils {

HSV HSVfromRGB(RGBA value) {
    HSV out;
    const double high = std::max({value.r, value.g, value.b});
    const double low = std::min({value.r, value.g, value.b});
    const double delta = high - low;
    out.v = high;
    // Black has no saturation and would divide by zero below; a grey stops two lines later for the
    // same reason, with its hue left at the default.
    if (high <= 0) return out;
    out.s = delta / high;
    if (delta <= 0) return out;
    double hue;
    // The largest component picks the third of the circle and the other two the place in it. Red
    // 1, green 0, blue 0.5 gives -0.5, so -30 degrees, which becomes 330.
    if (value.r >= high) hue = (value.g - value.b) / delta;
    else if (value.g >= high) hue = 2.0 + (value.b - value.r) / delta;
    else hue = 4.0 + (value.r - value.g) / delta;
    hue *= 60.0;
    if (hue < 0) hue += 360.0;
    out.h = hue;
    return out;
}

RGBA RGBfromHSV(HSV value) {
    RGBA out;
    if (value.s <= 0) {
        out.r = out.g = out.b = value.v;
        return out;
    }
    // Brings a hue of any size or sign into one turn: -30 becomes 330, which is 5.5 sixths, so
    // sector 5 and part 0.5. With full saturation and value the default case then returns red 1,
    // green 0, blue 0.5.
    double hue = std::fmod(value.h, 360.0);
    if (hue < 0) hue += 360.0;
    hue /= 60.0;
    const int sector = static_cast<int>(hue);
    const double part = hue - sector;
    const double p = value.v * (1.0 - value.s);
    const double q = value.v * (1.0 - value.s * part);
    const double t = value.v * (1.0 - value.s * (1.0 - part));
    switch (sector) {
    case 0: out = {value.v, t, p, 1}; break;
    case 1: out = {q, value.v, p, 1}; break;
    case 2: out = {p, value.v, t, 1}; break;
    case 3: out = {p, q, value.v, 1}; break;
    case 4: out = {t, p, value.v, 1}; break;
    default: out = {value.v, p, q, 1}; break;
    }
    return out;
}

Color3B color3BFromRGBA(const RGBA& value) {
    auto byte = [](double component) {
        // Clamped first, because a value outside 0 to 255 would not fit the byte; 0.5 gives 127.5,
        // which rounds to 128.
        return static_cast<uint8_t>(std::lround(std::min(std::max(component, 0.0), 1.0) * 255.0));
    };
    return Color3B(byte(value.r), byte(value.g), byte(value.b));
}

RGBA rgbaFromColor3B(const Color3B& value) { return {value.r / 255.0, value.g / 255.0, value.b / 255.0, 1}; }

Sprite* spriteFromPixels(int width, int height, const std::function<Color4B(int x, int y)>& pixel) {
    std::vector<Color4B> pixels(static_cast<size_t>(width) * height);
    // Rows run top down in a texture; y counts upwards in the picture.
    for (int y = 0; y < height; ++y) {
        // With a height of 4, y = 0 goes to row 3, the last in memory. Widening before the
        // multiplication keeps the index from overflowing an int.
        for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(height - 1 - y) * width + x] = pixel(x, y);
    }
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture) return nullptr;
    const bool made = texture->initWithData(pixels.data(), pixels.size() * sizeof(Color4B),
                                            Texture2D::PixelFormat::RGBA8888, width, height,
                                            Size(static_cast<float>(width), static_cast<float>(height)));
    Sprite* sprite = made ? Sprite::createWithTexture(texture) : nullptr;
    // Gives up this function's own reference: the sprite keeps the texture alive, and if no sprite
    // was made the texture is freed here and null is returned.
    texture->release();
    return sprite;
}

} // namespace ControlUtils
} // namespace extension
} // namespace cocos2d
