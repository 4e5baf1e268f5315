/*
 * Keeps animations by name, holding one reference to each, and fills itself from property lists.
 * Reading a file leads to the dictionary method, which first loads the sprite sheets listed there
 * and then hands the descriptions to the reader for their format. Both readers look frames up by
 * name in the sprite frame cache, which is why the sheets must come first, and both store their
 * results through addAnimation.
 */
#include "2d/AnimationCache.h"

#include "2d/Animation.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/Log.h"
#include "base/ValueLookup.h"
#include "files/FileUtils.h"

namespace cocos2d {

namespace {

AnimationCache* sharedCache = nullptr;

SpriteFrame* frameNamed(const std::string& animation, const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("AnimationCache: animation \"%s\" refers to frame \"%s\" which is not in the frame cache; skipped",
            animation.c_str(), name.c_str());
    }
    return frame;
}

} // namespace

AnimationCache* AnimationCache::getInstance() {
    if (!sharedCache) sharedCache = new AnimationCache();
    return sharedCache;
}

void AnimationCache::destroyInstance() {
    // Drops the reference made by getInstance. With the pointer cleared, the next getInstance call
    // starts a new, empty cache.
    if (sharedCache) sharedCache->release();
    sharedCache = nullptr;
}

AnimationCache::~AnimationCache() {
    for (auto& entry : animations_) entry.second->release();
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    // Retaining before the release below keeps the animation alive when it is added again under
    // the name it already has.
    animation->retain();
    auto found = animations_.find(name);
    if (found != animations_.end()) found->second->release();
    animations_[name] = animation;
}

void AnimationCache::removeAnimation(const std::string& name) {
    auto found = animations_.find(name);
    if (found == animations_.end()) return;
    found->second->release();
    animations_.erase(found);
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto found = animations_.find(name);
    // The pointer is handed out without a retain, so a caller that needs it beyond the entry's
    // removal or replacement must retain it.
    return found == animations_.end() ? nullptr : found->second;
}

void AnimationCache::addFormat1(const ValueMap& animations) {
    for (const auto& entry : animations) {
        const ValueMap& description = entry.second.asValueMap();
        Vector<SpriteFrame*> frames;
        for (const Value& name : valueAt(description, "frames").asValueVector()) {
            if (SpriteFrame* frame = frameNamed(entry.first, name.asString())) frames.pushBack(frame);
        }
        if (frames.empty()) {
            log("AnimationCache: animation \"%s\" has no frame; not added", entry.first.c_str());
            continue;
        }
        // Here "delay" is the time of one unit and each frame is one unit long, so three frames
        // with a delay of 0.2 run for 0.6. The loop count stays at its default of 1.
        addAnimation(Animation::createWithSpriteFrames(frames, valueAt(description, "delay").asFloat()), entry.first);
    }
}

void AnimationCache::addFormat2(const ValueMap& animations) {
    for (const auto& entry : animations) {
        const ValueMap& description = entry.second.asValueMap();
        Vector<AnimationFrame*> frames;
        for (const Value& item : valueAt(description, "frames").asValueVector()) {
            const ValueMap& frameDescription = item.asValueMap();
            SpriteFrame* spriteFrame = frameNamed(entry.first, valueAt(frameDescription, "spriteframe").asString());
            if (!spriteFrame) continue;
            frames.pushBack(AnimationFrame::create(spriteFrame, valueAt(frameDescription, "delayUnits").asFloat(),
                                                   valueAt(frameDescription, "notification").asValueMap()));
        }
        const Value& loops = valueAt(description, "loops");
        auto* animation = Animation::create(frames, valueAt(description, "delayPerUnit").asFloat(),
                                            loops.isNull() ? 1u : static_cast<unsigned int>(loops.asInt()));
        animation->setRestoreOriginalFrame(valueAt(description, "restoreOriginalFrame").asBool());
        addAnimation(animation, entry.first);
    }
}

void AnimationCache::addAnimationsWithDictionary(const ValueMap& dictionary, const std::string& plist) {
    const ValueMap& animations = valueAt(dictionary, "animations").asValueMap();
    if (animations.empty()) {
        log("AnimationCache: no animations found in \"%s\"", plist.c_str());
        return;
    }
    const ValueMap& properties = valueAt(dictionary, "properties").asValueMap();
    // Dictionaries with no "properties" are read as format 1; once there are properties, their
    // "format" value decides.
    const int format = properties.empty() ? 1 : valueAt(properties, "format").asInt();
    for (const Value& sheet : valueAt(properties, "spritesheets").asValueVector()) {
        // Sheet names are resolved relative to the animation file, so plist has to be that file's
        // path and not just a label for the log.
        const std::string path = FileUtils::getInstance()->fullPathFromRelativeFile(sheet.asString(), plist);
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path);
    }
    if (format == 1) addFormat1(animations);
    else if (format == 2) addFormat2(animations);
    else log("AnimationCache: animation format %d of \"%s\" is not read", format, plist.c_str());
}

void AnimationCache::addAnimationsWithFile(const std::string& plist) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
    const ValueMap dictionary = FileUtils::getInstance()->getValueMapFromFile(plist);
    if (dictionary.empty()) {
        log("AnimationCache: \"%s\" is not an animation file", plist.c_str());
        return;
    }
    // The resolved path is passed on, not the name as given, because it is the base for the sheet
    // names.
    addAnimationsWithDictionary(dictionary, path);
}

} // namespace cocos2d
