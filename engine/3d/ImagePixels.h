#pragma once

#include <cstdint>
#include <vector>

namespace cocos2d {

class Image;

// The pixels of a decoded picture as 8-bit RGBA rows, top row first, from
// any of the formats the decoders give (RGBA, RGB, grey, grey with alpha).
// Empty for a picture without pixels.
std::vector<uint8_t> imageRGBAPixels(const Image& image);

} // namespace cocos2d
