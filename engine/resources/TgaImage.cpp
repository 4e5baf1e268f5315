/*
 * Decodes a Targa file held in memory. TgaImage::decode validates the header, skips the id field,
 * and lets readPlain or readRunLength fill a picture already sized to its final pixel count. Both
 * pull their bytes through Reader, whose bounds check makes truncated data end in an empty result.
 */
#include "resources/TgaImage.h"

#include <algorithm>

namespace cocos2d {

namespace {

constexpr std::size_t headerBytes = 18;

struct Reader {
    const uint8_t* bytes;
    std::size_t length;
    std::size_t at;

    bool take(std::size_t count, const uint8_t** out) {
        // The position never passes the length, so this subtraction cannot wrap, whereas at +
        // count could overflow.
        if (length - at < count) return false;
        *out = bytes + at;
        at += count;
        return true;
    }
};

Color3B colourOf(const uint8_t* pixel, int bytesPerPixel) {
    if (bytesPerPixel == 1) return Color3B(pixel[0], pixel[0], pixel[0]);
    // The fourth byte of a 32-bit pixel is dropped.
    return Color3B(pixel[2], pixel[1], pixel[0]); // stored blue, green, red
}

bool readPlain(Reader& reader, int bytesPerPixel, std::vector<Color3B>& pixels) {
    for (Color3B& colour : pixels) {
        const uint8_t* pixel = nullptr;
        if (!reader.take(bytesPerPixel, &pixel)) return false;
        colour = colourOf(pixel, bytesPerPixel);
    }
    return true;
}

// Packets of a count byte (top bit: one pixel repeated) and pixels; a packet
// may not run past the picture.
bool readRunLength(Reader& reader, int bytesPerPixel, std::vector<Color3B>& pixels) {
    std::size_t filled = 0;
    while (filled < pixels.size()) {
        const uint8_t* head = nullptr;
        if (!reader.take(1, &head)) return false;
        // 0x83 means one pixel repeated 4 times, 0x03 means 4 separate pixels.
        const std::size_t count = (head[0] & 0x7F) + 1u;
        if (count > pixels.size() - filled) return false;
        const bool repeated = head[0] & 0x80;
        const uint8_t* pixel = nullptr;
        for (std::size_t i = 0; i < count; ++i) {
            // A repeated packet reads its pixel on the first pass only, and the pointer then
            // serves the rest.
            if ((i == 0 || !repeated) && !reader.take(bytesPerPixel, &pixel)) return false;
            pixels[filled++] = colourOf(pixel, bytesPerPixel);
        }
    }
    return true;
}

} // namespace

std::optional<TgaImage> TgaImage::decode(const uint8_t* bytes, std::size_t length) {
    if (!bytes || length < headerBytes) return std::nullopt;
    const uint8_t* header = bytes;
    const int type = header[2];
    // Low byte first: 0x40, 0x01 gives 64 + 256 = 320.
    const int width = header[12] | header[13] << 8;
    const int height = header[14] | header[15] << 8;
    const int bits = header[16];
    const bool grey = type == 3 || type == 11;
    const bool colour = type == 2 || type == 10;
    const bool bitsFit = grey ? bits == 8 : (bits == 24 || bits == 32);
    // These limits hold before the pixels are allocated: 4096 x 1024 just fits maxPixels, 4096 x
    // 2048 does not.
    if (header[1] != 0 || !(grey || colour) || !bitsFit || width <= 0 || height <= 0 || width > maxSide ||
        height > maxSide || long(width) * height > maxPixels) {
        return std::nullopt;
    }
    Reader reader{bytes, length, headerBytes};
    const uint8_t* skipped = nullptr;
    if (!reader.take(header[0], &skipped)) return std::nullopt;
    TgaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(std::size_t(width) * height);
    const int bytesPerPixel = bits / 8;
    // Only types 2, 3, 10 and 11 get this far, so 9 and up means run-length encoded.
    const bool ok = type >= 9 ? readRunLength(reader, bytesPerPixel, image.pixels)
                              : readPlain(reader, bytesPerPixel, image.pixels);
    if (!ok) return std::nullopt;
    if (header[17] & 0x20) { // stored top row first
        // Half the height is enough: with 5 rows, 0 swaps with 4, 1 with 3, and row 2 stays.
        for (int y = 0; y < height / 2; ++y) {
            std::swap_ranges(image.pixels.begin() + std::ptrdiff_t(y) * width,
                             image.pixels.begin() + std::ptrdiff_t(y + 1) * width,
                             image.pixels.begin() + std::ptrdiff_t(height - 1 - y) * width);
        }
    }
    return image;
}

} // namespace cocos2d
