#pragma once

#include "fonts/FontLocator.h"

#include <cstddef>

namespace cocos2d {

class FontAtlas;

// The shared font atlases, one per face, pixel size, outline and blur: every
// label of the same font draws from the same pages. An atlas stays while a
// user holds it (Held); let go of by its last user it is kept spare, for the
// next user of its font, while the spare atlases' pages take at most
// keptSparePageBytes; beyond that the atlas let go of longest ago goes, with
// its pages and their GL textures. Main thread.
namespace FontAtlasCache {

constexpr size_t keptSparePageBytes = 2u << 20;

// A user's hold on an atlas of the cache (or on none).
class Held {
public:
    Held() = default;
    Held(const Held& other);
    Held(Held&& other) noexcept;
    Held& operator=(Held other) noexcept;
    ~Held();

    FontAtlas* get() const { return atlas_; }
    FontAtlas* operator->() const { return atlas_; }
    FontAtlas& operator*() const { return *atlas_; }
    explicit operator bool() const { return atlas_ != nullptr; }

private:
    friend Held get(const FontFile& file, int pixelSize, int outline, int blur);
    explicit Held(FontAtlas* atlas);

    FontAtlas* atlas_ = nullptr;
};

// The atlas, held; none when the face cannot be opened.
Held get(const FontFile& file, int pixelSize, int outline = 0, int blur = 0);
// The atlas of a font name (a font file or a fontconfig name); none, logged
// once per name, when the name resolves to no face.
Held getByName(const std::string& name, int pixelSize, int outline = 0, int blur = 0);
// Lets the spare atlases go.
void purge();
// The atlases kept, held or spare, and the spare ones.
size_t atlasCount();
size_t spareCount();

} // namespace FontAtlasCache

} // namespace cocos2d
