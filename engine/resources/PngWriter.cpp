#include "resources/PngWriter.h"

#include "base/Log.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace cocos2d {

namespace {

bool writeRows(std::FILE* file, const PngPixels& pixels, std::vector<png_bytep>& rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, pixels.width, pixels.height, 8,
                 pixels.hasAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool writePng(const std::string& path, const PngPixels& pixels) {
    if (!pixels.data || pixels.width <= 0 || pixels.height <= 0) {
        log("writePng: no pixels to write to %s", path.c_str());
        return false;
    }
    const size_t stride = static_cast<size_t>(pixels.width) * (pixels.hasAlpha ? 4 : 3);
    std::vector<png_bytep> rows(static_cast<size_t>(pixels.height));
    for (int y = 0; y < pixels.height; ++y) {
        const int source = pixels.bottomUp ? pixels.height - 1 - y : y;
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(pixels.data + stride * static_cast<size_t>(source));
    }
    std::FILE* file = std::fopen(path.c_str(), "wbe");
    if (!file) {
        log("writePng: cannot open %s", path.c_str());
        return false;
    }
    const bool written = writeRows(file, pixels, rows);
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return true;
    std::remove(path.c_str());
    log("writePng: cannot write %s", path.c_str());
    return false;
}

} // namespace cocos2d
