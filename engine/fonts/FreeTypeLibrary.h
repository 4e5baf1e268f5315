#pragma once

#include "fonts/FontLocator.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace cocos2d {

// The process's one FreeType library, made on first use.
namespace FreeTypeLibrary {

FT_Library get();
// A new face of the file at a pixel size; null (logged) when the file has
// no such face. The caller frees it with closeFace.
FT_Face openFace(const FontFile& file, int pixelSize);
void closeFace(FT_Face face);

} // namespace FreeTypeLibrary

} // namespace cocos2d
