/*
 * Widens pixels of one to four bytes each to four-byte RGBA, in the order the source holds them.
 */
#include "3d/ImagePixels.h"

#include "resources/Image.h"

namespace cocos2d {

std::vector<uint8_t> imageRGBAPixels(const Image& image) {
    const unsigned char* data = image.getData();
    const size_t count = static_cast<size_t>(image.getWidth()) * static_cast<size_t>(image.getHeight());
    const int bytesPerPixel = image.getBitPerPixel() / 8;
    std::vector<uint8_t> rgba;
    // The length check keeps the loop inside the source: 10 by 10 pixels of 3 bytes need 300
    // bytes, and fewer give an empty result.
    if (!data || count == 0 || bytesPerPixel < 1 || bytesPerPixel > 4 ||
        static_cast<size_t>(image.getDataLen()) < count * static_cast<size_t>(bytesPerPixel)) {
        return rgba;
    }
    rgba.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* in = data + i * static_cast<size_t>(bytesPerPixel);
        uint8_t* out = &rgba[i * 4];
        switch (bytesPerPixel) {
        // One byte is grey with full alpha; two bytes are grey, then alpha.
        case 1: out[0] = out[1] = out[2] = in[0]; out[3] = 255; break;
        case 2: out[0] = out[1] = out[2] = in[0]; out[3] = in[1]; break;
        case 3: out[0] = in[0]; out[1] = in[1]; out[2] = in[2]; out[3] = 255; break;
        default: out[0] = in[0]; out[1] = in[1]; out[2] = in[2]; out[3] = in[3]; break;
        }
    }
    return rgba;
}

} // namespace cocos2d
