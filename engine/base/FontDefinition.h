#pragma once

#include "base/Types.h"
#include "math/Geometry.h"

#include <cstdint>
#include <string>

namespace cocos2d {

enum class TextHAlignment : int { LEFT = 0, CENTER = 1, RIGHT = 2 };
enum class TextVAlignment : int { TOP = 0, CENTER = 1, BOTTOM = 2 };
// A label's effects, for taking one away (ALL: every one).
enum class LabelEffect : int { NORMAL = 0, OUTLINE = 1, SHADOW = 2, GLOW = 3, ALL = 4 };
// Which characters a TrueType label's atlas starts with; every collection
// still draws any other character on first use.
enum class GlyphCollection : int { DYNAMIC = 0, NEHE = 1, ASCII = 2, CUSTOM = 3 };

// The shadow of a label's text.
struct FontShadow {
    bool _shadowEnabled = false;
    Size _shadowOffset;
    float _shadowBlur = 0.0f;
    float _shadowOpacity = 0.0f;
};

// The outline of a label's text.
struct FontStroke {
    bool _strokeEnabled = false;
    Color3B _strokeColor = Color3B::BLACK;
    uint8_t _strokeAlpha = 255;
    float _strokeSize = 0.0f;
};

// Everything that describes how a text label draws its text. A new
// definition is centred horizontally, top-aligned, white, opaque, with no
// size, no bounds, no shadow and no stroke.
struct FontDefinition {
    std::string _fontName;
    int _fontSize = 0;
    TextHAlignment _alignment = TextHAlignment::CENTER;
    TextVAlignment _vertAlignment = TextVAlignment::TOP;
    Size _dimensions;
    Color3B _fontFillColor = Color3B::WHITE;
    uint8_t _fontAlpha = 255;
    FontShadow _shadow;
    FontStroke _stroke;
};

} // namespace cocos2d
