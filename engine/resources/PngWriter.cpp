/*
 * Turns a block of 8-bit pixels into a PNG in memory and then puts it on disk. writePng checks the
 * input and builds a table of row pointers, encodeRows runs libpng over that table, and
 * appendBytes collects the output in a string. The target path is touched only once the whole
 * picture has been encoded, so an encoding failure leaves any old file alone.
 */
#include "resources/PngWriter.h"

#include "base/Log.h"
#include "files/FileReplacement.h"

#include <png.h>

#include <new>
#include <vector>

namespace cocos2d {

namespace {

// No exception crosses the library's frames: a failure leaves through its own jump.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    try {
        static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        png_error(png, "no memory for the encoded picture");
    }
}

// Passed in place of null, since libpng would then use its default flush, which treats the io
// pointer as a FILE*.
void flushNothing(png_structp) {}

// Encodes the rows into `encoded`, the whole PNG file.
bool encodeRows(const PngPixels& pixels, std::vector<png_bytep>& rows, std::string* encoded) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // A libpng error during the calls below lands here again, with setjmp returning non-zero. The
    // rows and the string belong to the caller, so the jump skips no destructor in this function.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, encoded, appendBytes, flushNothing);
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
    // Rows are tightly packed, with no padding: an RGB picture 5 wide has a stride of 15 bytes.
    const size_t stride = static_cast<size_t>(pixels.width) * (pixels.hasAlpha ? 4 : 3);
    std::vector<png_bytep> rows(static_cast<size_t>(pixels.height));
    for (int y = 0; y < pixels.height; ++y) {
        // With bottomUp and a height of 3, output rows 0, 1, 2 come from source rows 2, 1, 0.
        const int source = pixels.bottomUp ? pixels.height - 1 - y : y;
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(pixels.data + stride * static_cast<size_t>(source));
    }
    std::string encoded;
    if (!encodeRows(pixels, rows, &encoded)) {
        log("writePng: %s is not written: the pixels cannot be encoded", path.c_str());
        return false;
    }
    return replaceFileContents(encoded.data(), encoded.size(), path);
}

} // namespace cocos2d
