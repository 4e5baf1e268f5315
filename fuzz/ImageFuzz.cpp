// Feeds arbitrary bytes to the picture decoders; a picture that decodes must
// hold exactly its width times height pixels of its format.
#include "resources/Image.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cocos2d::Image image;
    if (!image.initWithImageData(data, static_cast<ssize_t>(size))) return 0;
    const long expected = static_cast<long>(image.getWidth()) * image.getHeight() * image.getBitPerPixel() / 8;
    if (image.getDataLen() != expected) std::abort();
    return 0;
}
