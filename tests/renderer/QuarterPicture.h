#pragma once
// The 2×2 picture the sprite tests draw: red top left, green top right, blue
// bottom left, white at half alpha bottom right.
#include "PictureFiles.h"

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

inline bool writeQuarterPicture(const std::string& path) {
    static const std::vector<uint8_t> quarters = {255, 0, 0,   255, 0,   255, 0,   255,
                                                  0,   0, 255, 255, 255, 255, 255, 128};
    return picture::writePng(path, 2, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, quarters);
}
