#pragma once

#include "base/Ref.h"
#include "renderer/Texture2D.h"

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {

// A decoded picture: PNG or JPEG read by its content (never by its name)
// into 8-bit RGBA, RGB, grey or grey-alpha pixels, rows top first. Pixels
// with alpha are premultiplied as they are decoded.
class Image : public Ref {
public:
    // Numbered from 0 in this order; the image's file type and the formats
    // that saving knows.
    enum class Format { JPG = 0, PNG, TIFF, WEBP, PVR, ETC, S3TC, ATITC, TGA, RAW_DATA, UNKNOWN };

    // Pictures wider or higher than this are refused before any pixel is
    // decoded (the texture limit of the GL drivers the engine runs on).
    static constexpr int maxSize = 16384;

    Image() = default;

    // False (with a log line) when the file is missing or cannot be read
    // (the line names the file and why), not a PNG or JPEG, truncated,
    // corrupt or too large.
    bool initWithImageFile(const std::string& path);
    bool initWithImageData(const unsigned char* data, ssize_t dataLength);

    // Writes a ".png" or ".jpg"/".jpeg" file (by the name's extension) with
    // the pixels un-premultiplied; toRGB drops the alpha channel of a PNG.
    // JPEG never keeps alpha. A name FileUtils would refuse (empty, or
    // holding NUL) is refused, logged. The file is replaced whole, as
    // FileUtils writes replace one: a write that fails keeps the old file.
    bool saveToFile(const std::string& filename, bool toRGB = true) const;
    // The same in the format given (PNG or JPG), whatever the name says.
    bool saveAs(const std::string& filename, Format format, bool toRGB) const;

    // Takes width x height 8-bit RGBA pixels, rows top first; false when the
    // data is shorter, the size not positive or beyond maxSize, or the
    // component size is not 8.
    bool initWithRawData(const unsigned char* data, ssize_t dataLength, int width, int height, int bitsPerComponent,
                         bool premultiplied = false);

    const unsigned char* getData() const { return pixels_.empty() ? nullptr : pixels_.data(); }
    ssize_t getDataLen() const { return static_cast<ssize_t>(pixels_.size()); }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    Format getFileType() const { return fileType_; }
    Texture2D::PixelFormat getRenderFormat() const { return renderFormat_; }
    int getBitPerPixel() const { return static_cast<int>(Texture2D::bitsPerPixel(renderFormat_)); }
    int getNumberOfMipmaps() const { return 0; }
    bool hasAlpha() const;
    bool hasPremultipliedAlpha() const { return premultipliedAlpha_; }
    bool isCompressed() const { return false; }
    const std::string& getFilePath() const { return filePath_; }

    // Compressed PVR pictures are not read; the flag is kept for scripts.
    static void setPVRImagesHavePremultipliedAlpha(bool premultiplied) { pvrPremultiplied_ = premultiplied; }

    // The type a block of bytes starts as (PNG, JPEG or UNKNOWN).
    static Format detectFormat(const unsigned char* data, size_t size);

    // What a decoder hands back: plain data, which a worker thread may make
    // and hand to the main thread, where an Image takes it.
    struct Decoded {
        std::vector<uint8_t> pixels;
        int width = 0;
        int height = 0;
        Texture2D::PixelFormat format = Texture2D::PixelFormat::NONE;
        Format fileType = Format::UNKNOWN;
        bool premultiplied = false;
    };

    // The picture of PNG or JPEG bytes with its alpha premultiplied, as an
    // image loaded from them holds it; false (with a log line) when the
    // bytes are neither, corrupt or too large. Any thread.
    static bool decode(const unsigned char* data, size_t size, Decoded* out);
    // The same for the file at a path already resolved (a name no regular
    // file answered to is looked up again to tell why), read through the
    // file utilities, so a FIFO or a device there fails at once; the log
    // line names the path. Any thread.
    static bool decodeFile(const std::string& fullPath, Decoded* out);
    // Takes the decoded picture; getFilePath tells `filePath`.
    void initWithDecoded(Decoded decoded, const std::string& filePath);

private:
    // 8-bit RGB or RGBA rows of the picture with alpha un-premultiplied.
    std::vector<uint8_t> straightPixels(bool keepAlpha) const;

    std::vector<uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    Format fileType_ = Format::UNKNOWN;
    Texture2D::PixelFormat renderFormat_ = Texture2D::PixelFormat::NONE;
    bool premultipliedAlpha_ = false;
    std::string filePath_;

    static bool pvrPremultiplied_;
};

} // namespace cocos2d
