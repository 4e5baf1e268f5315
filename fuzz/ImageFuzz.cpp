// Feeds arbitrary bytes to the picture decoders; a picture that decodes must
// hold exactly its width times height pixels of its format. The same bytes
// as a file, whose first bytes are looked at before the rest is read, give
// the same picture: the look refuses nothing that decodes.
#include "FuzzCheck.h"
#include "FuzzGameFolder.h"
#include "resources/Image.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzGameFolder game;
    cocos2d::Image image;
    const bool decoded = image.initWithImageData(data, static_cast<ssize_t>(size));
    if (decoded) {
        const long expected = static_cast<long>(image.getWidth()) * image.getHeight() * image.getBitPerPixel() / 8;
        if (image.getDataLen() != expected) std::abort();
    }
    game.write("picture", data, size);
    cocos2d::Image fromFile;
    FUZZ_CHECK(fromFile.initWithImageFile("picture") == decoded);
    if (!decoded) return 0;
    FUZZ_CHECK(fromFile.getWidth() == image.getWidth() && fromFile.getHeight() == image.getHeight());
    FUZZ_CHECK(fromFile.getDataLen() == image.getDataLen() &&
               std::memcmp(fromFile.getData(), image.getData(), static_cast<size_t>(image.getDataLen())) == 0);
    return 0;
}
