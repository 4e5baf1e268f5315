#pragma once

#include "fonts/FontLocator.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace cocos2d {

// The process's one FreeType library, made on first use.
namespace FreeTypeLibrary {

FT_Library get();
// A new face of the file at a pixel size; null (logged) when the file has
// no such face. A face of fixed-size strikes only (a colour bitmap font)
// takes the smallest strike at least that size, else its largest. The
// caller frees it with closeFace.
FT_Face openFace(const FontFile& file, int pixelSize);
void closeFace(FT_Face face);
// What a face's pictures and metrics are multiplied by to stand at the
// pixel size: 1 for a scalable face, the size over the strike's for a face
// of fixed-size strikes.
float strikeScale(FT_Face face, int pixelSize);

} // namespace FreeTypeLibrary

} // namespace cocos2d
