#include "fonts/FreeTypeLibrary.h"

#include "base/Log.h"
#include "files/FileUtils.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cerrno>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace cocos2d {

namespace {

// Strike heights in whole pixels.
int strikePixels(const FT_Bitmap_Size& strike) {
    return strike.y_ppem > 0 ? static_cast<int>((strike.y_ppem + 32) / 64) : strike.height;
}

// The smallest strike at least the size (scaled down it stays sharp), else
// the largest.
int nearestStrike(FT_Face face, int pixelSize) {
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i) {
        const int size = strikePixels(face->available_sizes[i]);
        const int bestSize = strikePixels(face->available_sizes[best]);
        const bool fits = size >= pixelSize;
        const bool bestFits = bestSize >= pixelSize;
        if ((fits && (!bestFits || size < bestSize)) || (!fits && !bestFits && size > bestSize)) best = i;
    }
    return best;
}

// pread's answer for a FreeType stream: a count of 0 asks whether the
// offset lies within the file (0 when it does).
unsigned long readStream(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    if (count == 0) return offset > stream->size ? 1 : 0;
    unsigned long done = 0;
    while (done < count) {
        const ssize_t got = ::pread(static_cast<int>(stream->descriptor.value), buffer + done, count - done,
                                    static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<unsigned long>(got);
    }
    return done;
}

// FreeType closes a stream it was given once, when the face goes or fails.
void closeStream(FT_Stream stream) {
    ::close(static_cast<int>(stream->descriptor.value));
    delete stream;
}

// A stream over the font file opened through the file utilities, so that a
// FIFO or a device in its place is refused at once; null, logged, when the
// file cannot be read.
FT_Stream openStream(const std::string& path) {
    FileReadFailure failure;
    const int fd = FileUtils::getInstance()->openFileForReading(path, nullptr, &failure);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        log("FreeType: %s", fd < 0 ? failure.message().c_str() : std::strerror(errno));
        if (fd >= 0) ::close(fd);
        return nullptr;
    }
    auto* stream = new FT_StreamRec();
    stream->size = static_cast<unsigned long>(info.st_size);
    stream->descriptor.value = fd;
    stream->read = readStream;
    stream->close = closeStream;
    return stream;
}

} // namespace

FT_Library FreeTypeLibrary::get() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) log("FreeType: the library did not start");
        return made;
    }();
    return library;
}

FT_Face FreeTypeLibrary::openFace(const FontFile& file, int pixelSize) {
    FT_Library library = get();
    if (!library) return nullptr;
    FT_Open_Args source{};
    source.flags = FT_OPEN_STREAM;
    source.stream = openStream(file.path);
    if (!source.stream) return nullptr;
    FT_Face face = nullptr;
    if (FT_Open_Face(library, &source, file.index, &face) != 0) {
        log("FreeType: no face %d in \"%s\"", file.index, file.path.c_str());
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0 && face->num_fixed_sizes > 0)
        FT_Select_Size(face, nearestStrike(face, pixelSize));
    return face;
}

void FreeTypeLibrary::closeFace(FT_Face face) {
    if (face) FT_Done_Face(face);
}

float FreeTypeLibrary::strikeScale(FT_Face face, int pixelSize) {
    if (!face || FT_IS_SCALABLE(face) || !face->size || face->size->metrics.y_ppem == 0) return 1.0f;
    return static_cast<float>(pixelSize) / static_cast<float>(face->size->metrics.y_ppem);
}

} // namespace cocos2d
