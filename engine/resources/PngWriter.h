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

// The file is replaced whole, as replaceFileContents replaces one: false,
// with a log line, when it cannot be, the old file then as it was.
bool writePng(const std::string& path, const PngPixels& pixels);

} // namespace cocos2d
