#pragma once

#include "resources/Image.h"

#include <string>

namespace cocos2d {

// The library decoders and the JPEG encoder behind Image. Every decoder
// checks the picture's size against Image::maxSize before it decodes rows;
// library errors come back as false with a log line.
namespace ImageCodecs {

bool decodePng(const unsigned char* data, size_t size, Image::Decoded* out);
bool decodeJpeg(const unsigned char* data, size_t size, Image::Decoded* out);
// Writes 8-bit RGB rows, top first, at quality 90.
bool writeJpeg(const std::string& path, const uint8_t* rgb, int width, int height);

} // namespace ImageCodecs

} // namespace cocos2d
