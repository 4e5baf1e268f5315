/*
 * Writes small pictures for the tests through libpng and libjpeg, and reads and writes whole files
 * as plain bytes. writePng() takes byte samples and turns them row by row into the wanted depth
 * with packRow(), or first into palette indices. Both JPEG writers hand over to writeJpegAs() and
 * differ only in the number of components and the colour spaces. The sample vector must hold width
 * x height x channels bytes, since its length is not checked.
 */
#include "PictureFiles.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

namespace picture {

namespace {

int channelsOf(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    // Covers RGBA, and also palette pictures, whose input is RGBA; writePng() sets the count to 1
    // once the pixels have become indices.
    default: return 4;
    }
}

// Packs one row of byte samples into the PNG's depth.
std::vector<uint8_t> packRow(const uint8_t* samples, size_t count, int depth) {
    std::vector<uint8_t> row;
    if (depth == 16) {
        // Repeating the byte maps 255 to 65535 and 0 to 0, and makes the order of the two bytes
        // irrelevant.
        for (size_t i = 0; i < count; ++i) row.insert(row.end(), {samples[i], samples[i]});
        return row;
    }
    if (depth == 8) return std::vector<uint8_t>(samples, samples + count);
    const int perByte = 8 / depth;
    // Rounds up, so a last byte that is only partly used is kept: 3 samples of 4 bits take 2
    // bytes, with the spare bits left 0.
    row.assign((count + perByte - 1) / perByte, 0);
    for (size_t i = 0; i < count; ++i) {
        // The first sample goes into the highest bits, as PNG requires. At depth 2 the samples
        // 255, 128, 64, 0 become 3, 2, 1, 0 with shifts 6, 4, 2, 0, which gives the byte 0xE4.
        const int shift = 8 - depth * static_cast<int>(i % perByte + 1);
        row[i / perByte] |= static_cast<uint8_t>((samples[i] >> (8 - depth)) << shift);
    }
    return row;
}

} // namespace

bool writePng(const std::string& path, int width, int height, int colourType, int bitDepth,
              const std::vector<uint8_t>& samples) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, so it has to be set before the
    // writing calls. The file is closed, but what was written of it stays on disk.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, bitDepth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<uint8_t> indices;
    const std::vector<uint8_t>* rowSamples = &samples;
    int channels = channelsOf(colourType);
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        std::map<uint32_t, uint8_t> slots;
        std::vector<png_color> palette;
        std::vector<png_byte> alphas;
        for (size_t i = 0; i + 3 < samples.size(); i += 4) {
            const uint32_t key = samples[i] << 24 | samples[i + 1] << 16 | samples[i + 2] << 8 | samples[i + 3];
            // emplace() keeps an existing entry, so a repeated colour gets its first index again:
            // red, red, blue gives 0, 0, 1. Alpha is part of the key, so the same colour with
            // another alpha takes its own slot. An index is one byte, which limits a picture to
            // 256 different entries.
            auto slot = slots.emplace(key, static_cast<uint8_t>(palette.size()));
            if (slot.second) {
                palette.push_back({samples[i], samples[i + 1], samples[i + 2]});
                alphas.push_back(samples[i + 3]);
            }
            indices.push_back(slot.first->second);
        }
        // Palette and transparency must be set before png_write_info(), which writes them out.
        // Both lists are in slot order, so one index finds the colour and its alpha.
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
        rowSamples = &indices;
        channels = 1;
    }
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const size_t count = static_cast<size_t>(width) * channels;
        // Indices go out unpacked, one byte each, which is the row layout of bit depth 8.
        std::vector<uint8_t> row = colourType == PNG_COLOR_TYPE_PALETTE
                                       ? std::vector<uint8_t>(rowSamples->begin() + y * count,
                                                              rowSamples->begin() + (y + 1) * count)
                                       : packRow(rowSamples->data() + y * count, count, bitDepth);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

namespace {

// Samples of `components` bytes a pixel in `samples`, stored in the file as `stored`.
bool writeJpegAs(const std::string& path, int width, int height, int components, J_COLOR_SPACE given,
                 J_COLOR_SPACE stored, const std::vector<uint8_t>& samples) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The standard handler ends the program on a libjpeg error, so a result of false means only
    // that the file could not be opened.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = given;
    // The defaults depend on the input colour space, so that is set above, and they overwrite the
    // stored colour space and the quality, so those are set below.
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, stored);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg advances next_scanline itself with each row written, which ends the loop. The
        // cast is needed because it takes rows as non-const pointers, though it only reads them.
        JSAMPROW row = const_cast<uint8_t*>(samples.data()) + info.next_scanline * width * info.input_components;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
    return true;
}

} // namespace

bool writeJpeg(const std::string& path, int width, int height, bool grey, const std::vector<uint8_t>& samples) {
    // Colour is stored as YCbCr with lossy compression, so samples read back may differ slightly
    // from those given.
    return grey ? writeJpegAs(path, width, height, 1, JCS_GRAYSCALE, JCS_GRAYSCALE, samples)
                : writeJpegAs(path, width, height, 3, JCS_RGB, JCS_YCbCr, samples);
}

bool writeCmykJpeg(const std::string& path, int width, int height, bool ycck, const std::vector<uint8_t>& samples) {
    // The samples are passed on as they are, so the caller has to supply them already inverted.
    return writeJpegAs(path, width, height, 4, JCS_CMYK, ycck ? JCS_YCCK : JCS_CMYK, samples);
}

std::vector<uint8_t> readFile(const std::string& path) {
    // A file that cannot be opened gives an empty vector, just as an empty file does.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Binary mode keeps line-end bytes unchanged on every platform, and an existing file is
    // replaced.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace picture
