#include "fonts/FreeTypeLibrary.h"

#include "base/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

namespace cocos2d {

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
        FT_Select_Size(face, 0);
    return face;
}

void FreeTypeLibrary::closeFace(FT_Face face) {
    if (face) FT_Done_Face(face);
}

} // namespace cocos2d
