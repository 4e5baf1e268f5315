#pragma once

#include "base/Types.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace cocos2d {

// A Targa picture of 24- or 32-bit true colour or 8-bit grey, uncompressed
// or run-length encoded, as its colours: rows from the bottom up whatever
// the file's own order. Sides past maxSide are refused; a truncated or
// malformed file reads as nothing.
struct TgaImage {
    static constexpr int maxSide = 4096;
    static constexpr long maxPixels = 1L << 22;

    static std::optional<TgaImage> decode(const uint8_t* bytes, std::size_t length);

    int width = 0;
    int height = 0;
    std::vector<Color3B> pixels;
};

} // namespace cocos2d
