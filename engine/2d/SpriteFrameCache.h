#pragma once

#include "base/Ref.h"
#include "base/Value.h"

#include <map>
#include <set>
#include <string>

namespace cocos2d {

class SpriteFrame;
class Texture2D;

// Sprite frames by name, read from the property-list sheets that sheet
// packers write ("frames" and "metadata"; formats 0 to 3, rotated frames,
// format 3's aliases). The cache remembers which sheet files it loaded.
class SpriteFrameCache : public Ref {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Starts the record of loaded sheet files afresh, so that a sheet added
    // again is read again; the frames stay. True.
    bool init();

    // The sheet's texture is "textureFileName" of its metadata beside the
    // sheet, or the sheet's name with ".png". A sheet that does not read,
    // has no frames or names a texture that does not load adds nothing.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    void addSpriteFramesWithFileContent(const std::string& content, Texture2D* texture);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // By name or alias; null (with a log line) when there is none.
    SpriteFrame* getSpriteFrameByName(const std::string& name);

    void removeSpriteFrames();
    // Drops frames that only the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFramesFromFileContent(const std::string& content);
    void removeSpriteFramesFromTexture(Texture2D* texture);

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache() override;

    // The sheet's frames over the texture; false when the map has none.
    bool addFrames(const ValueMap& sheet, Texture2D* texture);
    void addFrame(const std::string& name, const ValueMap& frame, int format, Texture2D* texture);
    void removeFramesNamedIn(const ValueMap& sheet);
    void removeWhere(bool (*matches)(SpriteFrame*, const void*), const void* data);

    std::map<std::string, SpriteFrame*> frames_;
    std::map<std::string, std::string> aliases_;
    std::set<std::string> loadedFiles_;
};

} // namespace cocos2d
