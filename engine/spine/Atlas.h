#pragma once

#include "base/RefPtr.h"
#include "renderer/Texture2D.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace spine {

// One page image of an atlas and how it is sampled.
struct AtlasPage {
    std::string name;
    int width = 0;
    int height = 0;
    std::string format;
    std::string minFilter = "Nearest";
    std::string magFilter = "Nearest";
    bool repeatX = false;
    bool repeatY = false;
    cocos2d::RefPtr<cocos2d::Texture2D> texture;
};

// A packed picture on a page, with its place before packing trimmed it.
struct AtlasRegion {
    std::string name;
    const AtlasPage* page = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;
    int index = -1;
    bool rotate = false;
    // Texture coordinates of the packed rectangle (v grows downwards).
    float u = 0, v = 0, u2 = 0, v2 = 0;
};

// The text atlas format of the packers ("libgdx" style): pages, each an
// image line with "size:", "format:", "filter:" and "repeat:", followed by
// regions with indented "rotate:", "xy:", "size:", "orig:", "offset:",
// "index:" lines.
class Atlas {
public:
    // Loads a page's texture from its image name; false refuses the atlas.
    using PageLoader = std::function<bool(AtlasPage&)>;

    // Regions and pages a file may hold at most.
    static constexpr size_t kMaxPages = 64;
    static constexpr size_t kMaxRegions = 16384;

    // Null with `error` set when the text is malformed or a page fails.
    static std::unique_ptr<Atlas> parse(const std::string& text, const PageLoader& loadPage, std::string* error);
    // Reads the file; page images are taken beside it through the texture
    // cache, with their filter and wrap set.
    static std::unique_ptr<Atlas> createFromFile(const std::string& path, std::string* error);

    const AtlasRegion* findRegion(const std::string& name) const;
    const std::vector<std::unique_ptr<AtlasPage>>& getPages() const { return pages_; }
    const std::vector<AtlasRegion>& getRegions() const { return regions_; }

private:
    std::vector<std::unique_ptr<AtlasPage>> pages_;
    std::vector<AtlasRegion> regions_;
};

// The text of a file of a skeleton (its atlas, its data) by the file
// search; false with why not: "no such file", or the file there and the
// cause it cannot be read.
bool readSpineFile(const std::string& name, std::string* text, std::string* error);

} // namespace spine
