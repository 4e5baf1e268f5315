/*
 * Turns PNG or JPEG bytes into premultiplied pixels and writes pixels back out with the alpha
 * divided out again. Loading a file checks its first bytes, reads it, picks a decoder by signature
 * and premultiplies into a Decoded value, which initWithDecoded() moves into the image. The static
 * decoding path touches no Image object, and the loading calls replace an image's pixels only
 * after decoding has succeeded. Saving goes through straightPixels(), which also widens grey to
 * three channels, before a PNG or JPEG writer is called.
 */
#include "resources/Image.h"

#include "base/Log.h"
#include "files/FileUtils.h"
#include "files/RegularFile.h"
#include "resources/ImageCodecs.h"
#include "resources/PngWriter.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace cocos2d {

bool Image::pvrPremultiplied_ = false;

namespace {

using PixelFormat = Texture2D::PixelFormat;

// Takes the text from the last dot, dot included, so "a.b.PNG" gives ".png"; a name without a dot
// gives an empty string. The lambda takes unsigned char because tolower() is undefined for
// negative values.
std::string lowerExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

int channelsOf(PixelFormat format) {
    switch (format) {
    case PixelFormat::I8: return 1;
    case PixelFormat::AI88: return 2;
    case PixelFormat::RGB888: return 3;
    default: return 4;
    }
}

bool hasAlphaChannel(PixelFormat format) { return format == PixelFormat::RGBA8888 || format == PixelFormat::AI88; }

// Scales the colour channels by the alpha, which is the last channel of each pixel. A colour of
// 200 under alpha 128 becomes (25600 + 127) / 255 = 100. Call it only for formats with alpha, and
// once per picture, since a second pass would darken the colours again.
void premultiply(Image::Decoded* picture) {
    const int channels = channelsOf(picture->format);
    std::vector<uint8_t>& pixels = picture->pixels;
    for (size_t i = 0; i + channels <= pixels.size(); i += channels) {
        const unsigned alpha = pixels[i + channels - 1];
        for (int c = 0; c < channels - 1; ++c) pixels[i + c] = static_cast<uint8_t>((pixels[i + c] * alpha + 127) / 255);
    }
    picture->premultiplied = true;
}

// Reverses premultiply() as far as 8 bits allow: 100 under alpha 128 gives (25500 + 64) / 128 =
// 199, where 200 went in. The cap at 255 matters when a colour exceeds its alpha, which raw data
// may contain. Under alpha 0 the colour is already lost, and zero avoids the division.
uint8_t unpremultiplied(uint8_t value, uint8_t alpha) {
    return alpha ? static_cast<uint8_t>(std::min(255, (value * 255 + alpha / 2) / alpha)) : 0;
}

} // namespace

Image::Format Image::detectFormat(const unsigned char* data, size_t size) {
    static const unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (data && size >= 8 && std::memcmp(data, pngSignature, 8) == 0) return Format::PNG;
    if (data && size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return Format::JPG;
    return Format::UNKNOWN;
}

namespace {

std::uint32_t bigEndian32(const unsigned char* bytes) {
    // Each byte is widened before shifting, because a top byte of 0x80 or more shifted by 24 would
    // overflow a signed int. The bytes 0, 0, 4, 0 give 1024.
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

// What a picture file's first bytes tell: PNG or JPEG by the signature, and
// a PNG's size by its header chunk, which comes first; "" when they tell
// nothing against it.
std::string pictureHeadRefusal(const unsigned char* head, size_t size, unsigned long long) {
    const Image::Format format = Image::detectFormat(head, size);
    if (format == Image::Format::UNKNOWN) return "it is neither a PNG nor a JPEG picture";
    // The chunk type sits at byte 12, after the 8-byte signature and 4-byte length, with the width
    // at 16 and the height at 20. A JPEG, or a PNG head too short or oddly ordered, is not refused
    // here and is left to the decoder.
    if (format != Image::Format::PNG || size < 24 || std::memcmp(head + 12, "IHDR", 4) != 0) return std::string();
    const std::uint32_t width = bigEndian32(head + 16);
    const std::uint32_t height = bigEndian32(head + 20);
    if (width > 0 && height > 0 && width <= Image::maxSize && height <= Image::maxSize) return std::string();
    return "it is a PNG of " + std::to_string(width) + "x" + std::to_string(height) + " pixels (at most " +
           std::to_string(Image::maxSize) + " on a side)";
}

// The signature and a PNG's header: 8 bytes, then the header chunk's length,
// type, width and height.
constexpr FileHeadCheck pictureHead{24, pictureHeadRefusal};

// The bytes of a picture's file; false, with a log line naming the file and
// why, when it cannot be read. A file that is no picture the engine reads,
// or one too large, is told by its first bytes and read no further.
bool readPictureFile(const std::string& path, Data* data) {
    FileReadFailure failure;
    if (FileUtils::getInstance()->readDataFromFile(path, data, &failure, static_cast<size_t>(-1), &pictureHead)) {
        return true;
    }
    log("Image: %s", failure.message().c_str());
    return false;
}

} // namespace

bool Image::initWithImageFile(const std::string& path) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    Data data;
    // A name that resolves to nothing is still tried as given, so that the failure can be reported
    // for it.
    if (!readPictureFile(fullPath.empty() ? path : fullPath, &data)) return false;
    if (!initWithImageData(data.getBytes(), static_cast<ssize_t>(data.getSize()))) {
        log("Image: \"%s\" does not decode", path.c_str());
        return false;
    }
    // Assigned only after success, so a failed load keeps the earlier path along with the earlier
    // pixels.
    filePath_ = fullPath;
    return true;
}

bool Image::decodeFile(const std::string& fullPath, Decoded* out) {
    Data data;
    if (!readPictureFile(fullPath, &data)) return false;
    if (!decode(data.getBytes(), data.getSize(), out)) {
        log("Image: \"%s\" does not decode", fullPath.c_str());
        return false;
    }
    return true;
}

bool Image::decode(const unsigned char* data, size_t size, Decoded* out) {
    if (!data || size == 0) return false;
    const Format format = detectFormat(data, size);
    // Decoding goes into a local value, so the caller's result is untouched on failure.
    Decoded decoded;
    bool ok = false;
    if (format == Format::PNG) ok = ImageCodecs::decodePng(data, size, &decoded);
    else if (format == Format::JPG) ok = ImageCodecs::decodeJpeg(data, size, &decoded);
    else log("Image: neither PNG nor JPEG data");
    if (!ok) return false;
    decoded.fileType = format;
    decoded.premultiplied = false;
    // Grey and RGB pictures have nothing to scale and keep the premultiplied flag false.
    if (hasAlphaChannel(decoded.format)) premultiply(&decoded);
    *out = std::move(decoded);
    return true;
}

void Image::initWithDecoded(Decoded decoded, const std::string& filePath) {
    pixels_ = std::move(decoded.pixels);
    width_ = decoded.width;
    height_ = decoded.height;
    renderFormat_ = decoded.format;
    fileType_ = decoded.fileType;
    premultipliedAlpha_ = decoded.premultiplied;
    filePath_ = filePath;
}

bool Image::initWithImageData(const unsigned char* data, ssize_t dataLength) {
    Decoded decoded;
    if (dataLength <= 0 || !decode(data, static_cast<size_t>(dataLength), &decoded)) return false;
    // Bytes carry no name, so the image is given its own present path back and keeps it.
    initWithDecoded(std::move(decoded), filePath_);
    return true;
}

bool Image::hasAlpha() const { return hasAlphaChannel(renderFormat_); }

// Builds tightly packed rows of 3 or 4 bytes a pixel, whatever the stored format. Grey is repeated
// into red, green and blue, and a format without alpha counts as opaque. Dropping the alpha does
// not blend with a background: the colours are still divided by it first.
std::vector<uint8_t> Image::straightPixels(bool keepAlpha) const {
    const int channels = channelsOf(renderFormat_);
    const size_t count = static_cast<size_t>(width_) * height_;
    std::vector<uint8_t> out;
    out.reserve(count * (keepAlpha ? 4 : 3));
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = pixels_.data() + i * channels;
        const bool grey = channels <= 2;
        const uint8_t alpha = hasAlpha() ? p[channels - 1] : 255;
        // For grey formats only the first byte is colour; the second, if present, is alpha and
        // must not be read as green.
        uint8_t rgb[3] = {p[0], grey ? p[0] : p[1], grey ? p[0] : p[2]};
        for (uint8_t value : rgb) out.push_back(premultipliedAlpha_ ? unpremultiplied(value, alpha) : value);
        if (keepAlpha) out.push_back(alpha);
    }
    return out;
}

bool Image::saveToFile(const std::string& filename, bool toRGB) const {
    const std::string extension = lowerExtension(filename);
    if (extension == ".png") return saveAs(filename, Format::PNG, toRGB);
    if (extension == ".jpg" || extension == ".jpeg") return saveAs(filename, Format::JPG, toRGB);
    log("Image: \"%s\" is neither a .png nor a .jpg name", filename.c_str());
    return false;
}

bool Image::saveAs(const std::string& filename, Format format, bool toRGB) const {
    if (!FileUtils::isUsablePath(filename)) {
        log("Image: not saved: the name \"%s\" is empty or holds a NUL character", filename.c_str());
        return false;
    }
    if (pixels_.empty()) {
        log("Image: nothing to save to \"%s\"", filename.c_str());
        return false;
    }
    if (format == Format::PNG) {
        // A picture without alpha is written as RGB even when the caller did not ask for that.
        const bool keepAlpha = !toRGB && hasAlpha();
        const std::vector<uint8_t> rows = straightPixels(keepAlpha);
        PngPixels out;
        // The writer's structure only points at these rows, so they must stay alive until
        // writePng() returns.
        out.data = rows.data();
        out.width = width_;
        out.height = height_;
        out.hasAlpha = keepAlpha;
        return writePng(filename, out);
    }
    if (format == Format::JPG) {
        const std::vector<uint8_t> rows = straightPixels(false);
        return ImageCodecs::writeJpeg(filename, rows.data(), width_, height_);
    }
    log("Image: \"%s\" cannot be saved in format %d", filename.c_str(), static_cast<int>(format));
    return false;
}

bool Image::initWithRawData(const unsigned char* data, ssize_t dataLength, int width, int height,
                            int bitsPerComponent, bool premultiplied) {
    // All checks come before the first assignment, so refused input leaves the image as it was.
    if (!data || width <= 0 || height <= 0 || width > maxSize || height > maxSize || bitsPerComponent != 8) {
        return false;
    }
    // The size bound keeps this at 16384 x 16384 x 4 = 1073741824 bytes or less, which fits even a
    // 32-bit size_t.
    const size_t needed = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    // The sign is tested first because a negative length cast to size_t would look enormous and
    // pass. Bytes beyond the needed ones are ignored.
    if (dataLength < 0 || static_cast<size_t>(dataLength) < needed) return false;
    pixels_.assign(data, data + needed);
    width_ = width;
    height_ = height;
    renderFormat_ = Texture2D::PixelFormat::RGBA8888;
    fileType_ = Format::RAW_DATA;
    // The pixels are stored as given; the flag records the caller's word and triggers no
    // conversion.
    premultipliedAlpha_ = premultiplied;
    return true;
}

} // namespace cocos2d
