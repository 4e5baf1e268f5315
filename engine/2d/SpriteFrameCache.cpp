#include "2d/SpriteFrameCache.h"

#include "2d/SpriteFrame.h"
#include "app/Director.h"
#include "base/Log.h"
#include "base/ValueLookup.h"
#include "files/FileUtils.h"
#include "files/PropertyList.h"
#include "renderer/Texture2D.h"
#include "resources/TextureCache.h"

#include <cmath>
#include <cstdio>

namespace cocos2d {

namespace {

SpriteFrameCache* sharedCache = nullptr;

// "{x,y}" and "{{x,y},{w,h}}" as sheet packers write them; zeros when the
// text is not of that form.
Vec2 pointFromString(const std::string& text) {
    float x = 0, y = 0;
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

ValueMap readSheet(const std::string& plist) {
    const Data data = FileUtils::getInstance()->getDataFromFile(plist);
    if (data.isNull()) return ValueMap();
    return PropertyList::readMap(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
}

std::string textureFileOf(const ValueMap& sheet, const std::string& plistPath) {
    const std::string named = valueAt(valueAt(sheet, "metadata").asValueMap(), "textureFileName").asString();
    if (!named.empty()) return FileUtils::getInstance()->fullPathFromRelativeFile(named, plistPath);
    const size_t dot = plistPath.rfind('.');
    return (dot == std::string::npos ? plistPath : plistPath.substr(0, dot)) + ".png";
}

bool framesOfTexture(SpriteFrame* frame, const void* texture) { return frame->getTexture() == texture; }
bool framesOnlyCached(SpriteFrame* frame, const void*) { return frame->getReferenceCount() == 1; }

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
    const ValueMap sheet = readSheet(path);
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
    if (addFrames(readSheet(path), texture)) loadedFiles_.insert(path);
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
        if (frame.count("spriteSize")) rect.size = sizeFromString(valueAt(frame, "spriteSize").asString());
        for (const Value& alias : valueAt(frame, "aliases").asValueVector()) aliases_[alias.asString()] = name;
    } else {
        rect = rectFromString(valueAt(frame, "frame").asString());
        rotated = format == 2 && valueAt(frame, "rotated").asBool();
        offset = pointFromString(valueAt(frame, "offset").asString());
        original = sizeFromString(valueAt(frame, "sourceSize").asString());
    }
    auto* spriteFrame = new SpriteFrame();
    spriteFrame->initWithTexture(texture, rect, rotated, offset, original);
    frames_[name] = spriteFrame;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frame->retain();
    auto found = frames_.find(name);
    if (found != frames_.end()) found->second->release();
    frames_[name] = frame;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return loadedFiles_.count(FileUtils::getInstance()->fullPathForFilename(plist)) > 0;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto found = frames_.find(name);
    if (found == frames_.end()) {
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
    aliases_.clear();
    loadedFiles_.clear();
}

void SpriteFrameCache::removeWhere(bool (*matches)(SpriteFrame*, const void*), const void* data) {
    for (auto it = frames_.begin(); it != frames_.end();) {
        if (matches(it->second, data)) {
            it->second->release();
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
    loadedFiles_.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() { removeWhere(framesOnlyCached, nullptr); }

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) { removeWhere(framesOfTexture, texture); }

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto alias = aliases_.find(name);
    const std::string key = alias != aliases_.end() ? alias->second : name;
    if (alias != aliases_.end()) aliases_.erase(alias);
    auto found = frames_.find(key);
    if (found == frames_.end()) return;
    found->second->release();
    frames_.erase(found);
    loadedFiles_.clear();
}

void SpriteFrameCache::removeFramesNamedIn(const ValueMap& sheet) {
    for (const auto& entry : valueAt(sheet, "frames").asValueMap()) removeSpriteFrameByName(entry.first);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
    removeFramesNamedIn(readSheet(path));
    loadedFiles_.erase(path);
}

void SpriteFrameCache::removeSpriteFramesFromFileContent(const std::string& content) {
    removeFramesNamedIn(PropertyList::readMap(content.data(), content.size()));
}

} // namespace cocos2d
