#pragma once

#include "fonts/FontLocator.h"

namespace cocos2d {

class FontAtlas;

// The shared font atlases, one per face, pixel size, outline and blur: every
// label of the same font draws from the same pages.
namespace FontAtlasCache {

// The atlas (kept by the cache), or null when the face cannot be opened.
FontAtlas* get(const FontFile& file, int pixelSize, int outline = 0, int blur = 0);
// The atlas of a font name (a font file or a fontconfig name); null, logged
// once per name, when the name resolves to no face.
FontAtlas* getByName(const std::string& name, int pixelSize, int outline = 0, int blur = 0);
void purge();

} // namespace FontAtlasCache

} // namespace cocos2d
