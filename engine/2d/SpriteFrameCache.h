#pragma once

#include "base/Ref.h"
#include "base/Value.h"

#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace cocos2d {

class SpriteFrame;
class Texture2D;

// Sprite frames by name, read from the property-list sheets that sheet
// packers write ("frames" and "metadata"; formats 0 to 3, rotated frames,
// format 3's aliases). The cache remembers which sheet files it loaded. A
// frame is found by its name, and a texture's frames by the texture, at the
// same cost however many frames there are.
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

    // What a frame tells the cache when its texture changes.
    static void noteTextureChange(SpriteFrame* frame);

private:
    using FrameMap = std::unordered_map<std::string, SpriteFrame*>;
    // The names a cached frame is kept under and the texture it is filed under.
    struct Filing {
        Texture2D* texture = nullptr;
        std::vector<std::string> names;
    };

    SpriteFrameCache() = default;
    ~SpriteFrameCache() override;

    // The sheet's frames over the texture; false when the map has none.
    bool addFrames(const ValueMap& sheet, Texture2D* texture);
    void addFrame(const std::string& name, const ValueMap& frame, int format, Texture2D* texture);
    void removeFramesNamedIn(const ValueMap& sheet);
    // Keeps the frame, with the reference the caller gave, under the name.
    void keep(const std::string& name, SpriteFrame* frame);
    // Lets go of the frame kept under the entry's name.
    void forget(FrameMap::iterator entry);
    void forgetAll(const std::vector<SpriteFrame*>& frames);
    void file(SpriteFrame* frame, Texture2D* texture);
    void unfile(SpriteFrame* frame, Texture2D* texture);
    void loadPendingTextures();

    FrameMap frames_;
    std::unordered_map<std::string, std::string> aliases_;
    // Each cached frame's filing, and the cached frames of each texture.
    std::unordered_map<const SpriteFrame*, Filing> filings_;
    std::unordered_map<const Texture2D*, std::unordered_set<SpriteFrame*>> framesOfTexture_;
    std::set<std::string> loadedFiles_;
};

} // namespace cocos2d
