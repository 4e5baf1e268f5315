/*
 * Reads sprite sheets into frames and keeps them by name, holding one reference to a frame for
 * each name it is kept under. Sheets go through addFrames and addFrame to keep, which enters the
 * frame in the name map, its filing and its texture's set together; forget takes it out of them in
 * step. SpriteFrame reports texture changes to noteTextureChange, which moves the frame between
 * texture sets. Paths of sheets read are remembered so that they are skipped next time, and
 * removing frames clears that record so that a sheet can fill the gaps again.
 */
#include "2d/SpriteFrameCache.h"

#include "2d/SpriteFrame.h"
#include "app/Director.h"
#include "base/Log.h"
#include "base/ValueLookup.h"
#include "files/FileUtils.h"
#include "files/PropertyList.h"
#include "renderer/Texture2D.h"
#include "resources/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cocos2d {

namespace {

SpriteFrameCache* sharedCache = nullptr;

// "{x,y}" and "{{x,y},{w,h}}" as sheet packers write them; zeros when the
// text is not of that form.
Vec2 pointFromString(const std::string& text) {
    float x = 0, y = 0;
    // Both numbers must be read: "{3,-4}" gives (3, -4), while "{3}" reads one and gives zeros.
    // The finite check is needed because %f also accepts "inf" and "nan".
    if (std::sscanf(text.c_str(), " { %f , %f }", &x, &y) != 2 || !std::isfinite(x) || !std::isfinite(y)) return Vec2();
    return Vec2(x, y);
}

Size sizeFromString(const std::string& text) {
    const Vec2 p = pointFromString(text);
    return Size(p.x, p.y);
}

Rect rectFromString(const std::string& text) {
    float x = 0, y = 0, w = 0, h = 0;
    if (std::sscanf(text.c_str(), " { { %f , %f } , { %f , %f } }", &x, &y, &w, &h) != 4) return Rect();
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) return Rect();
    return Rect(x, y, w, h);
}

std::string textureFileOf(const ValueMap& sheet, const std::string& plistPath) {
    const std::string named = valueAt(valueAt(sheet, "metadata").asValueMap(), "textureFileName").asString();
    if (!named.empty()) return FileUtils::getInstance()->fullPathFromRelativeFile(named, plistPath);
    // Without a name in the metadata, "ui/icons.plist" gives "ui/icons.png" and "icons" gives
    // "icons.png".
    const size_t dot = plistPath.rfind('.');
    return (dot == std::string::npos ? plistPath : plistPath.substr(0, dot)) + ".png";
}


} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!sharedCache) sharedCache = new SpriteFrameCache();
    return sharedCache;
}

void SpriteFrameCache::destroyInstance() {
    if (sharedCache) sharedCache->release();
    sharedCache = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

bool SpriteFrameCache::init() {
    loadedFiles_.clear();
    return true;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
    if (loadedFiles_.count(path)) return;
    const ValueMap sheet = FileUtils::getInstance()->getValueMapFromFile(plist);
    if (sheet.empty()) {
        log("SpriteFrameCache: \"%s\" is not a sprite sheet", plist.c_str());
        return;
    }
    const std::string textureFile = textureFileOf(sheet, path);
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(textureFile);
    if (!texture) {
        log("SpriteFrameCache: the texture \"%s\" of \"%s\" does not load", textureFile.c_str(), plist.c_str());
        return;
    }
    // Recorded only on success, so a sheet that failed is tried again on the next call.
    if (addFrames(sheet, texture)) loadedFiles_.insert(path);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(textureFile);
    if (!texture) {
        log("SpriteFrameCache: the texture \"%s\" does not load", textureFile.c_str());
        return;
    }
    addSpriteFramesWithFile(plist, texture);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
    if (loadedFiles_.count(path) || !texture) return;
    if (addFrames(FileUtils::getInstance()->getValueMapFromFile(plist), texture)) loadedFiles_.insert(path);
    else log("SpriteFrameCache: \"%s\" is not a sprite sheet", plist.c_str());
}

void SpriteFrameCache::addSpriteFramesWithFileContent(const std::string& content, Texture2D* texture) {
    if (!texture || !addFrames(PropertyList::readMap(content.data(), content.size()), texture)) {
        log("SpriteFrameCache: the content is not a sprite sheet");
    }
}

bool SpriteFrameCache::addFrames(const ValueMap& sheet, Texture2D* texture) {
    const Value& frames = valueAt(sheet, "frames");
    if (frames.getType() != Value::Type::MAP) return false;
    const ValueMap& metadata = valueAt(sheet, "metadata").asValueMap();
    // A sheet without a format counts as format 0. An unknown format is refused before any frame
    // is added, so nothing of the sheet is left behind.
    const int format = metadata.count("format") ? valueAt(metadata, "format").asInt() : 0;
    if (format < 0 || format > 3) {
        log("SpriteFrameCache: sheet format %d is not read", format);
        return false;
    }
    for (const auto& entry : frames.asValueMap()) {
        if (entry.second.getType() != Value::Type::MAP) {
            log("SpriteFrameCache: frame \"%s\" is not a dictionary", entry.first.c_str());
            continue;
        }
        addFrame(entry.first, entry.second.asValueMap(), format, texture);
    }
    return true;
}

void SpriteFrameCache::addFrame(const std::string& name, const ValueMap& frame, int format, Texture2D* texture) {
    // The first frame of a name wins here, so reading a sheet again leaves the frames already kept
    // untouched; addSpriteFrame replaces instead.
    if (frames_.count(name)) return;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
    if (format == 0) {
        rect = Rect(valueAt(frame, "x").asFloat(), valueAt(frame, "y").asFloat(), valueAt(frame, "width").asFloat(),
                    valueAt(frame, "height").asFloat());
        offset = Vec2(valueAt(frame, "offsetX").asFloat(), valueAt(frame, "offsetY").asFloat());
        original = Size(std::fabs(valueAt(frame, "originalWidth").asFloat()),
                        std::fabs(valueAt(frame, "originalHeight").asFloat()));
    } else if (format == 3) {
        rect = rectFromString(valueAt(frame, "textureRect").asString());
        rotated = valueAt(frame, "textureRotated").asBool();
        offset = pointFromString(valueAt(frame, "spriteOffset").asString());
        original = sizeFromString(valueAt(frame, "spriteSourceSize").asString());
        // A spriteSize, when present, overrides the size read from textureRect; the position
        // stays.
        if (frame.count("spriteSize")) rect.size = sizeFromString(valueAt(frame, "spriteSize").asString());
        for (const Value& alias : valueAt(frame, "aliases").asValueVector()) aliases_[alias.asString()] = name;
    } else {
        rect = rectFromString(valueAt(frame, "frame").asString());
        rotated = format == 2 && valueAt(frame, "rotated").asBool();
        offset = pointFromString(valueAt(frame, "offset").asString());
        original = sizeFromString(valueAt(frame, "sourceSize").asString());
    }
    auto* spriteFrame = new SpriteFrame();
    // The sheet's numbers are taken as pixels. The texture must be set before keep, which files
    // the frame under the texture it has then.
    spriteFrame->initWithTexture(texture, rect, rotated, offset, original);
    keep(name, spriteFrame);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before keep, because the name may already hold this very frame: forget would then
    // release what could be the last reference before it is entered again.
    frame->retain();
    keep(name, frame);
}

void SpriteFrameCache::keep(const std::string& name, SpriteFrame* frame) {
    auto found = frames_.find(name);
    if (found != frames_.end()) forget(found);
    frames_.emplace(name, frame);
    Filing& filing = filings_[frame];
    // No names yet means the frame is new to the cache and has to be filed; a second name only
    // joins the list.
    if (filing.names.empty()) file(frame, frame->getLoadedTexture());
    filing.names.push_back(name);
}

// Expects a valid entry. A frame kept as "a" and "b" loses one name and one reference when "a"
// goes and stays filed; with "b" the filing goes too. The release comes last since it may destroy
// the frame.
void SpriteFrameCache::forget(FrameMap::iterator entry) {
    SpriteFrame* frame = entry->second;
    auto filing = filings_.find(frame);
    std::vector<std::string>& names = filing->second.names;
    names.erase(std::find(names.begin(), names.end(), entry->first));
    frames_.erase(entry);
    if (names.empty()) {
        unfile(frame, filing->second.texture);
        filings_.erase(filing);
    }
    frame->release();
}

void SpriteFrameCache::forgetAll(const std::vector<SpriteFrame*>& frames) {
    for (SpriteFrame* frame : frames) {
        auto filing = filings_.find(frame);
        if (filing == filings_.end()) continue;
        // Copied because forget erases from the filing's own list and destroys it with the last
        // name.
        const std::vector<std::string> names = filing->second.names;
        for (const std::string& name : names) forget(frames_.find(name));
    }
}

void SpriteFrameCache::file(SpriteFrame* frame, Texture2D* texture) {
    // A null texture is a key like the others: it gathers the frames that have no texture loaded.
    filings_[frame].texture = texture;
    framesOfTexture_[texture].insert(frame);
}

void SpriteFrameCache::unfile(SpriteFrame* frame, Texture2D* texture) {
    auto frames = framesOfTexture_.find(texture);
    frames->second.erase(frame);
    if (frames->second.empty()) framesOfTexture_.erase(frames);
}

void SpriteFrameCache::noteTextureChange(SpriteFrame* frame) {
    // Asked directly instead of through getInstance, so that a texture change does not create a
    // cache.
    if (!sharedCache) return;
    auto filing = sharedCache->filings_.find(frame);
    if (filing == sharedCache->filings_.end()) return;
    // The filing still names the old texture, so the frame is taken from that set before file
    // writes the new one.
    sharedCache->unfile(frame, filing->second.texture);
    sharedCache->file(frame, frame->getLoadedTexture());
}

// Frames made from a file name load their textures, as a sprite that shows
// them would, so that they count among the frames of their texture.
void SpriteFrameCache::loadPendingTextures() {
    auto pending = framesOfTexture_.find(nullptr);
    if (pending == framesOfTexture_.end()) return;
    // Copied because each successful load calls noteTextureChange, which takes the frame out of
    // this very set and drops the set when it empties.
    const std::vector<SpriteFrame*> frames(pending->second.begin(), pending->second.end());
    for (SpriteFrame* frame : frames) {
        if (!frame->getTextureFilename().empty()) frame->getTexture();
    }
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return loadedFiles_.count(FileUtils::getInstance()->fullPathForFilename(plist)) > 0;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto found = frames_.find(name);
    if (found == frames_.end()) {
        // Names come before aliases. An alias is followed one step, and one whose frame has gone
        // finds nothing.
        auto alias = aliases_.find(name);
        if (alias != aliases_.end()) found = frames_.find(alias->second);
    }
    if (found == frames_.end()) {
        log("cocos2d: SpriteFrameCache: Frame '%s' not found", name.c_str());
        return nullptr;
    }
    return found->second;
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& entry : frames_) entry.second->release();
    frames_.clear();
    filings_.clear();
    framesOfTexture_.clear();
    aliases_.clear();
    loadedFiles_.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // Gathered first, since forget erases from the map being walked.
    std::vector<SpriteFrame*> unused;
    for (const auto& entry : frames_) {
        if (entry.second->getReferenceCount() == 1) unused.push_back(entry.second);
    }
    forgetAll(unused);
    // Which sheets lost frames is not tracked, so the whole record goes. Reading such a sheet
    // again adds only the names that are missing, as addFrame skips the rest.
    loadedFiles_.clear();
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    // Must come first: a frame made from a file name is filed under its texture only once that has
    // loaded.
    loadPendingTextures();
    auto found = framesOfTexture_.find(texture);
    if (found != framesOfTexture_.end()) forgetAll(std::vector<SpriteFrame*>(found->second.begin(), found->second.end()));
    loadedFiles_.clear();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto alias = aliases_.find(name);
    // Copied because the alias entry is erased next. Removing by alias removes the frame itself,
    // while its other aliases stay in the map.
    const std::string key = alias != aliases_.end() ? alias->second : name;
    if (alias != aliases_.end()) aliases_.erase(alias);
    auto found = frames_.find(key);
    if (found == frames_.end()) return;
    forget(found);
    loadedFiles_.clear();
}

void SpriteFrameCache::removeFramesNamedIn(const ValueMap& sheet) {
    for (const auto& entry : valueAt(sheet, "frames").asValueMap()) removeSpriteFrameByName(entry.first);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
    removeFramesNamedIn(FileUtils::getInstance()->getValueMapFromFile(plist));
    // Needed when none of the sheet's frames were left, since removeSpriteFrameByName then returns
    // before it clears the record.
    loadedFiles_.erase(path);
}

void SpriteFrameCache::removeSpriteFramesFromFileContent(const std::string& content) {
    removeFramesNamedIn(PropertyList::readMap(content.data(), content.size()));
}

} // namespace cocos2d
