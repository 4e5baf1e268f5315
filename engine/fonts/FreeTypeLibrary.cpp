#include "fonts/FreeTypeLibrary.h"

#include "base/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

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
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, file.path.c_str(), file.index, &face) != 0) {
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
