#pragma once

#include "studio/armature/ArmatureFileReader.h"
#include "studio/armature/ArmatureRecords.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cocostudio {

// The process's store of armature, animation and texture records, filled
// from armature files. Each file's records and sprite sheets are noted under
// the file's path, so removing the file removes them.
class ArmatureDataManager : public cocos2d::Ref {
public:
    static ArmatureDataManager* getInstance();
    static void destroyInstance();

    bool init();

    void addArmatureData(const std::string& id, ArmatureData* data, const std::string& configFilePath = "");
    ArmatureData* getArmatureData(const std::string& id) const { return armatureDatas_.at(id); }
    void removeArmatureData(const std::string& id) { armatureDatas_.erase(id); }
    void addAnimationData(const std::string& id, AnimationData* data, const std::string& configFilePath = "");
    AnimationData* getAnimationData(const std::string& id) const { return animationDatas_.at(id); }
    void removeAnimationData(const std::string& id) { animationDatas_.erase(id); }
    void addTextureData(const std::string& id, TextureData* data, const std::string& configFilePath = "");
    TextureData* getTextureData(const std::string& id) const { return textureDatas_.at(id); }
    void removeTextureData(const std::string& id) { textureDatas_.erase(id); }

    // Reads the file now; its own sprite sheets go to the sprite-frame cache.
    // A file that does not read adds nothing and logs one line.
    void addArmatureFileInfo(const std::string& configFilePath);
    // The same, after the one sheet given.
    void addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                             const std::string& configFilePath);
    // Reads the file on a worker and its images on the texture cache's
    // worker; the records and sheets are added on the main thread, which
    // calls the selector on the target once per file (images, or the config
    // file itself when it names none) with the share done, ending at 1. The
    // target is kept until the last call.
    void addArmatureFileInfoAsync(const std::string& configFilePath, cocos2d::Ref* target,
                                  cocos2d::SEL_SCHEDULE selector);
    void addArmatureFileInfoAsync(const std::string& imagePath, const std::string& plistPath,
                                  const std::string& configFilePath, cocos2d::Ref* target,
                                  cocos2d::SEL_SCHEDULE selector);
    void addSpriteFrameFromFile(const std::string& plistPath, const std::string& imagePath,
                                const std::string& configFilePath = "");
    void removeArmatureFileInfo(const std::string& configFilePath);

    bool isAutoLoadSpriteFile() const { return true; }
    const cocos2d::Map<std::string, ArmatureData*>& getArmatureDatas() const { return armatureDatas_; }
    const cocos2d::Map<std::string, AnimationData*>& getAnimationDatas() const { return animationDatas_; }
    const cocos2d::Map<std::string, TextureData*>& getTextureDatas() const { return textureDatas_; }

private:
    // What one file added, to remove it again.
    struct FileRecords {
        std::vector<std::string> armatures, animations, textures, plists;
    };
    struct AsyncLoad;

    FileRecords& recordsOf(const std::string& configFilePath) { return fileRecords_[configFilePath]; }
    void addContent(const std::string& configFilePath, const ArmatureFileContent& content);
    void addSheetsNow(const std::string& configFilePath, const ArmatureFileContent& content);
    void startImageLoads(const std::shared_ptr<AsyncLoad>& load);
    void reportAsync(const std::shared_ptr<AsyncLoad>& load);

    cocos2d::Map<std::string, ArmatureData*> armatureDatas_;
    cocos2d::Map<std::string, AnimationData*> animationDatas_;
    cocos2d::Map<std::string, TextureData*> textureDatas_;
    std::map<std::string, FileRecords> fileRecords_;
};

// The folder part of a path, with its slash ("" for a bare name).
std::string armatureFolderOf(const std::string& path);

} // namespace cocostudio
