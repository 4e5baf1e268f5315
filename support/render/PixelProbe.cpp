/*
 * Reads single pixels from the GL framebuffer or from a PNG decoded by libpng, and parses,
 * compares and prints the points to check. Channels are ints, so that -1 can mark a point outside
 * an image.
 */
#include "PixelProbe.h"

#include <epoxy/gl.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>

namespace pixels {

bool near(const Rgba& actual, const Rgba& expected, int tolerance) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
}

std::string describe(const Rgba& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

Rgba readFramebuffer(int x, int y) {
    uint8_t pixel[4] = {0, 0, 0, 0};
    // The pack alignment is context state and stays at 1 after this call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

Rgba Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1, -1};
    // Four bytes per pixel, row by row: in an image 10 wide, point 3,2 starts at byte (2 * 10 + 3)
    // * 4 = 92.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool readPng(const std::string& path, Image* image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    // The format must be set before PNG_IMAGE_SIZE, which depends on it; libpng then converts
    // whatever the file holds to RGBA.
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> buffer(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, buffer.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    image->width = static_cast<int>(png.width);
    image->height = static_cast<int>(png.height);
    image->rgba = std::move(buffer);
    return true;
}

bool parsePoint(const std::string& text, int* x, int* y, Rgba* c) {
    char tail = 0;
    // The %c matches only when text follows the last number: "1,2=3,4,5,6" gives 6, "1,2=3,4,5,6x"
    // gives 7 and is refused.
    return std::sscanf(text.c_str(), "%d,%d=%d,%d,%d,%d%c", x, y, &c->r, &c->g, &c->b, &c->a, &tail) == 6;
}

} // namespace pixels
