#pragma once

#include "base/Types.h"

#include <functional>

namespace cocos2d {

class Sprite;

namespace extension {

// A colour by hue (degrees, 0 to 360), saturation and value (0 to 1).
struct HSV {
    double h = 0;
    double s = 0;
    double v = 0;
};

// A colour with components from 0 to 1.
struct RGBA {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
};

namespace ControlUtils {

HSV HSVfromRGB(RGBA value);
RGBA RGBfromHSV(HSV value);
Color3B color3BFromRGBA(const RGBA& value);
RGBA rgbaFromColor3B(const Color3B& value);

// A sprite whose picture is drawn in code, pixel by pixel (the pickers'
// wheels, gradients and thumbs); null without a GL context.
Sprite* spriteFromPixels(int width, int height, const std::function<Color4B(int x, int y)>& pixel);

} // namespace ControlUtils

} // namespace extension
} // namespace cocos2d
