/*
 * Decodes PNG and JPEG from memory through libpng and libjpeg, and encodes JPEG to a file. Both
 * libraries report fatal errors by calling a handler that must not return, so the handlers here
 * log and long-jump to the setjmp in the running function, which then returns false. Each decoder
 * reads the header, checks the size, settles the output format and only then allocates pixels and
 * reads rows. Results are built locally and moved to the caller at the end.
 */
#include "resources/ImageCodecs.h"

#include "base/Log.h"
#include "files/FileReplacement.h"

#include <png.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

namespace cocos2d {
namespace ImageCodecs {

namespace {

using PixelFormat = Texture2D::PixelFormat;

bool sizeAllowed(const char* kind, unsigned long width, unsigned long height) {
    if (width > 0 && height > 0 && width <= Image::maxSize && height <= Image::maxSize) return true;
    log("Image: %s of %lux%lu pixels refused (at most %d on a side)", kind, width, height, Image::maxSize);
    return false;
}

// ---- PNG ----

struct PngSource {
    // The bytes are borrowed from the caller. The offset never exceeds the size, which keeps the
    // subtraction in readPngBytes() from wrapping.
    const unsigned char* data;
    size_t size;
    size_t offset;
};

void readPngBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // png_error() does not return: it ends in pngError() and the jump, so the copy below runs only
    // when enough bytes remain.
    if (length > source->size - source->offset) png_error(png, "truncated data");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

void pngError(png_structp png, png_const_charp message) {
    log("Image: PNG decoder: %s", message);
    // libpng requires its error handler not to return; control resumes at the setjmp in
    // decodePng().
    png_longjmp(png, 1);
}

// Given a handler that does nothing, libpng does not print warnings itself.
void pngWarning(png_structp, png_const_charp) {}

// Palette to RGB, transparency chunks to alpha, 16 bits to 8, small grey
// depths to 8 bits; the format of the rows that result.
PixelFormat setPngTransforms(png_structp png, png_infop info) {
    const int colourType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    // A palette picture with a transparency chunk thus comes out as RGBA, and a grey one as grey
    // with alpha.
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    // Applies the requests above to the info structure. It has to follow them and come before the
    // colour type or row size is asked for, since both are then those of the converted rows.
    png_read_update_info(png, info);
    switch (png_get_color_type(png, info)) {
    case PNG_COLOR_TYPE_GRAY: return PixelFormat::I8;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return PixelFormat::AI88;
    case PNG_COLOR_TYPE_RGB: return PixelFormat::RGB888;
    default: return PixelFormat::RGBA8888;
    }
}

struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Runs on each return from decodePng(), including the one after a jump, and copes with an info
    // structure that was never created.
    ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// ---- JPEG ----

struct JpegError {
    // Must stay the first member: jpegExit() is handed a pointer to the manager and casts it to
    // the whole structure.
    jpeg_error_mgr manager;
    jmp_buf jump;
};

void jpegExit(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    log("Image: JPEG decoder: %s", message);
    // Returning would let libjpeg go on after a fatal error, and its default handler would end the
    // process. The jump lands in whichever of decodeJpeg() or encodeJpeg() set it.
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}

// CMYK as the common editors store it (inverted: 255 is no ink) to RGB.
void invertedCmykToRgb(const uint8_t* cmyk, size_t pixels, uint8_t* rgb) {
    for (size_t i = 0; i < pixels; ++i, cmyk += 4, rgb += 3) {
        // As 255 means no ink, each colour is its ink value scaled by the black value: 255 with
        // black 128 gives (32640 + 127) / 255 = 128.
        for (int c = 0; c < 3; ++c) rgb[c] = static_cast<uint8_t>((cmyk[c] * cmyk[3] + 127) / 255);
    }
}

// Reads the rows into RGB or grey; libjpeg gives four-ink pictures (YCCK
// taken to CMYK by the library) as CMYK rows, converted here.
void readJpegRows(jpeg_decompress_struct& info, bool inks, uint8_t* pixels) {
    const size_t width = info.output_width;
    // Four-ink rows arrive with 4 bytes a pixel but are stored with 3, so they pass through
    // inkRow; other rows are read straight into the picture.
    const size_t rowBytes = width * (inks ? 3 : info.output_components);
    std::vector<uint8_t> inkRow(inks ? width * 4 : 0);
    while (info.output_scanline < info.output_height) {
        // Taken before the read, because jpeg_read_scanlines() advances output_scanline.
        uint8_t* target = pixels + info.output_scanline * rowBytes;
        JSAMPROW row = inks ? inkRow.data() : target;
        // After an early stop, jpeg_finish_decompress() raises an error for the missing rows, and
        // decodeJpeg() returns false.
        if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
        if (inks) invertedCmykToRgb(inkRow.data(), width, target);
    }
}

} // namespace

bool decodePng(const unsigned char* data, size_t size, Image::Decoded* out) {
    PngReader reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!reader.png) return false;
    reader.info = png_create_info_struct(reader.png);
    if (!reader.info) return false;
    // These are declared ahead of setjmp so that a jump back to it does not cross their
    // construction.
    PngSource source{data, size, 0};
    std::vector<png_bytep> rows;
    Image::Decoded decoded;
    if (setjmp(png_jmpbuf(reader.png))) return false;
    png_set_read_fn(reader.png, &source, readPngBytes);
    png_read_info(reader.png, reader.info);
    const png_uint_32 width = png_get_image_width(reader.png, reader.info);
    const png_uint_32 height = png_get_image_height(reader.png, reader.info);
    // Refused before any pixel memory is allocated from the sizes the file claims.
    if (!sizeAllowed("PNG", width, height)) return false;
    decoded.format = setPngTransforms(reader.png, reader.info);
    const size_t rowBytes = png_get_rowbytes(reader.png, reader.info);
    decoded.pixels.resize(rowBytes * height);
    rows.resize(height);
    // The row pointers lead into the one pixel buffer, so it must not be resized after this.
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = decoded.pixels.data() + y * rowBytes;
    png_read_image(reader.png, rows.data());
    // Reads on to the end chunk, so a file cut off after its last row of pixels still fails.
    png_read_end(reader.png, nullptr);
    decoded.width = static_cast<int>(width);
    decoded.height = static_cast<int>(height);
    *out = std::move(decoded);
    return true;
}

bool decodeJpeg(const unsigned char* data, size_t size, Image::Decoded* out) {
    jpeg_decompress_struct info;
    JpegError error;
    // Fills the manager with the defaults, so the two replacements must come after it. It also
    // precedes jpeg_create_decompress(), which may already report errors.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegExit;
    error.manager.emit_message = jpegQuiet;
    Image::Decoded decoded;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (!sizeAllowed("JPEG", info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const bool grey = info.jpeg_color_space == JCS_GRAYSCALE;
    const bool inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // Must be chosen between reading the header and starting. libjpeg turns YCCK into CMYK but not
    // into RGB, hence the separate ink path.
    info.out_color_space = grey ? JCS_GRAYSCALE : inks ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    // Must agree with the row size in readJpegRows(): a 100x50 picture takes 5000 bytes in grey
    // and 15000 otherwise, inks included.
    decoded.pixels.resize(static_cast<size_t>(info.output_width) * info.output_height * (grey ? 1 : 3));
    readJpegRows(info, inks, decoded.pixels.data());
    decoded.width = static_cast<int>(info.output_width);
    decoded.height = static_cast<int>(info.output_height);
    decoded.format = grey ? PixelFormat::I8 : PixelFormat::RGB888;
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    *out = std::move(decoded);
    return true;
}

namespace {

// The encoder's output buffer, which the library grows with malloc.
struct JpegOutput {
    // Null and 0 tell jpeg_mem_dest() to allocate the buffer itself.
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    ~JpegOutput() { std::free(bytes); }
};

// Encodes the rows into `out`, the whole JPEG file.
bool encodeJpeg(const uint8_t* rgb, int width, int height, JpegOutput* out) {
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegExit;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out->bytes, &out->size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Reads the input colour space, so that is set before it; the quality follows because this
    // call would reset it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The library's row type is not const, but the encoder only reads the pixels. Widening to
        // size_t comes before the multiplication so that large offsets do not overflow an int.
        JSAMPROW row = const_cast<uint8_t*>(rgb) + static_cast<size_t>(info.next_scanline) * width * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Flushes the last data and settles the buffer's address and size, which writeJpeg() reads
    // afterwards.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

// The whole file is encoded in memory first, so pixels that fail to encode never touch the file at
// the path.
bool writeJpeg(const std::string& path, const uint8_t* rgb, int width, int height) {
    JpegOutput encoded;
    if (!encodeJpeg(rgb, width, height, &encoded)) {
        log("Image: \"%s\" is not written: the pixels cannot be encoded", path.c_str());
        return false;
    }
    return replaceFileContents(reinterpret_cast<const char*>(encoded.bytes), encoded.size, path);
}

} // namespace ImageCodecs
} // namespace cocos2d
