#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Picture files the tests write: PNGs of every colour type and depth
// through libpng, JPEGs through libjpeg. Rows top first.
namespace picture {

// Samples are given as bytes, one per channel (a 16-bit sample is its byte
// repeated; smaller depths keep the high bits; a palette PNG takes RGBA
// samples and makes a palette with transparency of them).
bool writePng(const std::string& path, int width, int height, int colourType, int bitDepth,
              const std::vector<uint8_t>& samples);
bool writeJpeg(const std::string& path, int width, int height, bool grey, const std::vector<uint8_t>& samples);
// Four samples a pixel, inverted CMYK as the common editors store it (with
// the Adobe marker), kept as CMYK or transformed to YCCK in the file.
bool writeCmykJpeg(const std::string& path, int width, int height, bool ycck, const std::vector<uint8_t>& samples);
std::vector<uint8_t> readFile(const std::string& path);
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace picture
