/*
 * Turns atlas text into pages and regions with texture coordinates. createFromFile finds and reads
 * the file, then gives parse a loader that fetches each page's texture; parse also works without a
 * loader. A blank line ends a page, a line without a colon names a page or a region, and "key:
 * value" lines fill in whichever was named last. Texture coordinates come last, since loading may
 * supply a page size the text left out. Failure is a null result with the reason in `error`, which
 * must not be null.
 */
#include "spine/Atlas.h"

#include "app/Director.h"
#include "files/FileUtils.h"
#include "renderer/Texture2D.h"
#include "resources/TextureCache.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <sstream>

namespace spine {
namespace {

std::string trimmedAtlasText(const std::string& text) {
    // The carriage return is included because getline leaves it on lines with Windows endings.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return std::string();
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The comma-separated values after "key:"; false when there are not `count`.
bool atlasTuple(const std::string& value, size_t count, std::vector<std::string>& out) {
    out.clear();
    std::stringstream stream(value);
    std::string part;
    while (std::getline(stream, part, ',')) out.push_back(trimmedAtlasText(part));
    // An empty value gives no parts and "4," gives just one, so both fail where two are wanted.
    return out.size() == count;
}

bool atlasInts(const std::string& value, int* a, int* b) {
    std::vector<std::string> parts;
    if (!atlasTuple(value, 2, parts)) return false;
    char* end = nullptr;
    const long first = std::strtol(parts[0].c_str(), &end, 10);
    // A rest after the digits, as in "12px", is refused. An empty part leaves `end` on the
    // terminator just as a good number does, so it needs its own test.
    if (parts[0].empty() || *end) return false;
    const long second = std::strtol(parts[1].c_str(), &end, 10);
    if (parts[1].empty() || *end) return false;
    // The limit of 1048576 either way also catches the clamped result of strtol on overflow, and
    // it keeps sums such as x plus width far inside an int. Nothing is written to the outputs
    // until both numbers have passed.
    if (first < -(1 << 20) || first > (1 << 20) || second < -(1 << 20) || second > (1 << 20)) return false;
    *a = static_cast<int>(first);
    *b = static_cast<int>(second);
    return true;
}

bool readPageField(AtlasPage& page, const std::string& key, const std::string& value) {
    std::vector<std::string> parts;
    // Zero is accepted, since the page loader then takes the size from the texture.
    if (key == "size") return atlasInts(value, &page.width, &page.height) && page.width >= 0 && page.height >= 0;
    if (key == "format") {
        page.format = value;
        return true;
    }
    if (key == "filter") {
        if (!atlasTuple(value, 2, parts)) return false;
        page.minFilter = parts[0];
        page.magFilter = parts[1];
        return true;
    }
    if (key == "repeat") {
        // The value is searched for letters, so "xy" repeats both ways and "none" neither.
        page.repeatX = value.find('x') != std::string::npos;
        page.repeatY = value.find('y') != std::string::npos;
        return true;
    }
    return true; // fields of later packers are skipped
}

bool readRegionField(AtlasRegion& region, const std::string& key, const std::string& value) {
    if (key == "rotate") {
        region.rotate = value == "true";
        return true;
    }
    if (key == "xy") return atlasInts(value, &region.x, &region.y) && region.x >= 0 && region.y >= 0;
    if (key == "size") {
        return atlasInts(value, &region.width, &region.height) && region.width >= 0 && region.height >= 0;
    }
    if (key == "orig") return atlasInts(value, &region.originalWidth, &region.originalHeight);
    if (key == "offset") return atlasInts(value, &region.offsetX, &region.offsetY);
    if (key == "index") {
        char* end = nullptr;
        region.index = static_cast<int>(std::strtol(value.c_str(), &end, 10));
        // The whole value has to be a number, and negative ones such as -1 pass.
        return !value.empty() && !*end;
    }
    return true;
}

void finishRegion(AtlasRegion& region) {
    const AtlasPage& page = *region.page;
    // A page whose size is still unknown divides by 1, which leaves the coordinates in pixels and
    // avoids a division by zero.
    const float width = page.width > 0 ? static_cast<float>(page.width) : 1.0f;
    const float height = page.height > 0 ? static_cast<float>(page.height) : 1.0f;
    // Width and height describe the upright image, while a rotated one lies on its side in the
    // page: 30 by 50 covers 50 across and 30 down.
    const int spanX = region.rotate ? region.height : region.width;
    const int spanY = region.rotate ? region.width : region.height;
    region.u = region.x / width;
    region.v = region.y / height;
    // On a page 128 wide, x 64 and a span of 32 give u 0.5 and u2 0.75.
    region.u2 = (region.x + spanX) / width;
    region.v2 = (region.y + spanY) / height;
    // Without an "orig" line the region counts as untrimmed, and its original size is its packed
    // size.
    if (region.originalWidth == 0 && region.originalHeight == 0) {
        region.originalWidth = region.width;
        region.originalHeight = region.height;
    }
}

// Pages carry no mipmaps here: the mipmapped filters sample linearly.
GLuint glFilter(const std::string& name) {
    // rfind at position 0 tests the prefix only. Unknown or empty names fall to nearest.
    return name == "Linear" || name.rfind("MipMap", 0) == 0 ? GL_LINEAR : GL_NEAREST;
}

} // namespace

std::unique_ptr<Atlas> Atlas::parse(const std::string& text, const PageLoader& loadPage, std::string* error) {
    auto atlas = std::make_unique<Atlas>();
    std::stringstream lines(text);
    std::string raw;
    AtlasPage* page = nullptr;
    // Tells whether a "key: value" line belongs to the page or to the region named last.
    bool inRegion = false;
    int lineNumber = 0;
    auto fail = [&](const std::string& reason) {
        *error = "line " + std::to_string(lineNumber) + ": " + reason;
        return nullptr;
    };
    while (std::getline(lines, raw)) {
        ++lineNumber;
        const std::string line = trimmedAtlasText(raw);
        if (line.empty()) {
            // The next line with text must then name a new page; further blank lines change
            // nothing.
            page = nullptr;
            continue;
        }
        const size_t colon = line.find(':');
        if (!page) {
            if (colon != std::string::npos) return fail("a page image name is expected");
            if (atlas->pages_.size() >= kMaxPages) return fail("too many pages");
            // Each page is allocated on its own, so the page pointers held by regions stay valid
            // as more pages are added.
            atlas->pages_.push_back(std::make_unique<AtlasPage>());
            page = atlas->pages_.back().get();
            page->name = line;
            inRegion = false;
            continue;
        }
        if (colon == std::string::npos) {
            if (atlas->regions_.size() >= kMaxRegions) return fail("too many regions");
            atlas->regions_.emplace_back();
            atlas->regions_.back().name = line;
            atlas->regions_.back().page = page;
            inRegion = true;
            continue;
        }
        const std::string key = trimmedAtlasText(line.substr(0, colon));
        // The split is at the first colon, so the value may contain others.
        const std::string value = trimmedAtlasText(line.substr(colon + 1));
        const bool ok =
            inRegion ? readRegionField(atlas->regions_.back(), key, value) : readPageField(*page, key, value);
        if (!ok) return fail("bad value of \"" + key + "\"");
    }
    if (atlas->pages_.empty()) {
        *error = "no page";
        return nullptr;
    }
    // Pages are loaded only once the whole text has been read, so malformed text loads no images.
    for (auto& loaded : atlas->pages_) {
        if (loadPage && !loadPage(*loaded)) {
            *error = "page image \"" + loaded->name + "\" does not load";
            return nullptr;
        }
    }
    for (AtlasRegion& region : atlas->regions_) finishRegion(region);
    return atlas;
}

bool readSpineFile(const std::string& name, std::string* text, std::string* error) {
    cocos2d::FileReadFailure failure;
    if (cocos2d::FileUtils::getInstance()->readTextFromFile(name, text, &failure)) return true;
    *error = failure.missing ? "no such file" : failure.message();
    return false;
}

std::unique_ptr<Atlas> Atlas::createFromFile(const std::string& path, std::string* error) {
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(path);
    std::string text;
    // If the search finds nothing, the given path is tried as it is, so the read itself reports
    // the failure.
    if (!readSpineFile(fullPath.empty() ? path : fullPath, &text, error)) return nullptr;
    // Page images are looked up beside the atlas: "ui/hero.atlas" gives "ui/". Without a slash
    // npos + 1 is 0, and the folder is empty.
    const std::string folder = fullPath.substr(0, fullPath.find_last_of('/') + 1);
    auto loadPage = [&folder](AtlasPage& page) {
        cocos2d::Texture2D* texture = cocos2d::Director::getInstance()->getTextureCache()->addImage(folder + page.name);
        if (!texture) return false;
        page.texture = texture;
        // One missing dimension replaces both with the texture's pixel size, which finishRegion
        // then divides by.
        if (page.width == 0 || page.height == 0) {
            page.width = texture->getPixelsWide();
            page.height = texture->getPixelsHigh();
        }
        cocos2d::Texture2D::TexParams params{glFilter(page.minFilter), glFilter(page.magFilter),
                                             static_cast<GLuint>(page.repeatX ? GL_REPEAT : GL_CLAMP_TO_EDGE),
                                             static_cast<GLuint>(page.repeatY ? GL_REPEAT : GL_CLAMP_TO_EDGE)};
        texture->setTexParameters(params);
        return true;
    };
    return parse(text, loadPage, error);
}

const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const AtlasRegion& region : regions_) {
        // The first region of that name in file order wins; the index is not compared. The pointer
        // leads into regions_, so it lives no longer than the atlas.
        if (region.name == name) return &region;
    }
    return nullptr;
}

} // namespace spine
