#pragma once

#include <cstdint>
#include <string>

namespace cocos2d {

// Writes 8-bit RGBA or RGB pixels as a PNG file. Rows are given top first,
// or bottom first (as GL reads them back) with bottomUp.
struct PngPixels {
    const uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    bool hasAlpha = true;
    bool bottomUp = false;
};

// False (with a log line, nothing left behind) when the file cannot be written.
bool writePng(const std::string& path, const PngPixels& pixels);

} // namespace cocos2d
