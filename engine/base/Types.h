/*
 * Holds plain value types for colours and blend factors, compared member by member and copied
 * freely. Byte colours convert to each other and to the float form through constructors, and going
 * from four channels to three loses the alpha. The named constants are only declared here, since a
 * class is incomplete inside its own body.
 */
#pragma once

#include <cstdint>

namespace cocos2d {

// Color3B's converting constructor names this type before its definition, so that constructor's
// body has to come after Color4B.
struct Color4B;
struct Color4F;

// An opaque colour, one byte per channel.
struct Color3B {
    uint8_t r = 0, g = 0, b = 0;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t rr, uint8_t gg, uint8_t bb) : r(rr), g(gg), b(bb) {}
    // Explicit because alpha is dropped: (10, 20, 30, 0) and (10, 20, 30, 255) give the same
    // result.
    explicit Color3B(const Color4B& color);
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }

    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B BLUE;
};

// A colour with alpha, one byte per channel.
struct Color4B {
    // The default is transparent black, so it differs from BLACK, whose alpha is 255.
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t rr, uint8_t gg, uint8_t bb, uint8_t aa) : r(rr), g(gg), b(bb), a(aa) {}
    Color4B(const Color3B& color, uint8_t alpha) : r(color.r), g(color.g), b(color.b), a(alpha) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE;
    static const Color4B BLACK;
};

// A colour with alpha, channels from 0 to 1.
struct Color4F {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float rr, float gg, float bb, float aa) : r(rr), g(gg), b(bb), a(aa) {}
    // Dividing by 255 maps 0 to 0.0 and 255 to exactly 1.0; 51 becomes 0.2.
    explicit Color4F(const Color4B& color)
        : r(color.r / 255.0f), g(color.g / 255.0f), b(color.b / 255.0f), a(color.a / 255.0f) {}
    // Exact float comparison, with no tolerance for rounding.
    bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4F& o) const { return !(*this == o); }

    static const Color4F WHITE;
    static const Color4F BLACK;
};

inline Color3B::Color3B(const Color4B& color) : r(color.r), g(color.g), b(color.b) {}

// An OpenGL blending function: source and destination factors.
struct BlendFunc {
    // A default pair is zero for both factors, which isn't DISABLE (one, zero).
    uint32_t src = 0;
    uint32_t dst = 0;

    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    static const BlendFunc DISABLE;
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
};

} // namespace cocos2d
