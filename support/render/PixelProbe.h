#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pixels {

struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
};

// True when every channel is within the tolerance.
bool near(const Rgba& actual, const Rgba& expected, int tolerance);
std::string describe(const Rgba& colour);

// A pixel of the current read framebuffer, origin bottom left as GL has it.
Rgba readFramebuffer(int x, int y);

// An 8-bit RGBA image, origin top left.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Rgba at(int x, int y) const;
};

// False (image untouched) when the file is missing or not a PNG.
bool readPng(const std::string& path, Image* image);

// "x,y=r,g,b,a" into its parts; false when malformed.
bool parsePoint(const std::string& text, int* x, int* y, Rgba* colour);

} // namespace pixels
