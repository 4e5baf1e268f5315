/*
 * Loads armature files into maps of records keyed by name and hands their sprite sheets to the
 * sprite-frame cache, either at once or in steps that spare the main thread. Both routes parse the
 * file first, then turn the document into records, then add the sheets. In the asynchronous route
 * an AsyncLoad travels from the worker that parses, to startImageLoads(), to a reportAsync() call
 * for each image, and the counts in it give the progress. What gets added is noted in
 * fileRecords_, which removeArmatureFileInfo() looks up by path.
 */
#include "studio/armature/ArmatureDataManager.h"

#include "2d/SpriteFrameCache.h"
#include "app/Director.h"
#include "base/AsyncTaskPool.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "files/FileUtils.h"
#include "resources/TextureCache.h"

namespace cocostudio {

namespace {

ArmatureDataManager* sharedArmatureDataManager = nullptr;

// Reads and parses the file at the full path, or of the name when no regular
// file answers to it (any thread); null with the reason: the file missing,
// empty, or there but not read (named with the cause), or malformed.
std::shared_ptr<const ParsedArmatureFile> parseArmatureFileAt(const std::string& fullPath,
                                                               const std::string& givenPath, std::string* error) {
    cocos2d::Data data;
    cocos2d::FileReadFailure failure;
    const std::string& name = fullPath.empty() ? givenPath : fullPath;
    if (!cocos2d::FileUtils::getInstance()->readDataFromFile(name, &data, &failure)) {
        *error = failure.message();
        return nullptr;
    }
    if (data.isNull()) {
        *error = "the file is empty";
        return nullptr;
    }
    const std::string text(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
    // The format comes from the extension of the path the caller gave, not from that of the
    // resolved one.
    return parseArmatureFile(text, armatureFileFormatOf(givenPath), error);
}

// The records of the file at the full path (main thread); false with the
// reason.
bool readArmatureFileAt(const std::string& fullPath, const std::string& givenPath, ArmatureFileContent* content,
                        std::string* error) {
    const std::shared_ptr<const ParsedArmatureFile> parsed = parseArmatureFileAt(fullPath, givenPath, error);
    return parsed && readArmatureFile(*parsed, content, error);
}

// The one line of a file that did not load, naming the path the caller gave.
void logUnreadArmatureFile(const std::string& givenPath, const std::string& error) {
    cocos2d::log("armature file \"%s\" not loaded: %s", givenPath.c_str(), error.c_str());
}

} // namespace

// One asynchronous load, owned by the main thread: the file's document once
// the worker has parsed it, the sheets still decoding and the target told.
struct ArmatureDataManager::AsyncLoad {
    std::string configFilePath;
    std::string fullPath;
    // Plist first, image second, the other way round from the parameters of
    // addArmatureFileInfoAsync().
    std::vector<std::pair<std::string, std::string>> givenSheets;
    cocos2d::RefPtr<cocos2d::Ref> target;
    cocos2d::SEL_SCHEDULE selector = nullptr;
    // Written by the worker before the main thread reads them: plain data,
    // the records are made of it on the main thread.
    std::shared_ptr<const ParsedArmatureFile> parsed;
    std::string error;
    // files is fixed once in startImageLoads() and is at least 1; filesDone climbs to it, and
    // their quotient is the progress reported.
    size_t files = 0;
    size_t filesDone = 0;
};

std::string armatureFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

ArmatureDataManager* ArmatureDataManager::getInstance() {
    if (!sharedArmatureDataManager) {
        sharedArmatureDataManager = new ArmatureDataManager();
        sharedArmatureDataManager->init();
    }
    return sharedArmatureDataManager;
}

void ArmatureDataManager::destroyInstance() {
    // The static pointer is cleared before the release, so a later getInstance() makes a new
    // manager. The old one may live on: a load in flight holds its own reference until its
    // callbacks have run.
    ArmatureDataManager* manager = std::exchange(sharedArmatureDataManager, nullptr);
    if (manager) manager->release();
}

bool ArmatureDataManager::init() {
    armatureDatas_.clear();
    animationDatas_.clear();
    textureDatas_.clear();
    fileRecords_.clear();
    return true;
}

void ArmatureDataManager::addArmatureData(const std::string& id, ArmatureData* data,
                                          const std::string& configFilePath) {
    // A null record is turned away before recordsOf() runs, because that call creates the file's
    // entry when there is none.
    if (!data) return;
    recordsOf(configFilePath).armatures.push_back(id);
    armatureDatas_.insert(id, data);
}

void ArmatureDataManager::addAnimationData(const std::string& id, AnimationData* data,
                                           const std::string& configFilePath) {
    if (!data) return;
    recordsOf(configFilePath).animations.push_back(id);
    animationDatas_.insert(id, data);
}

void ArmatureDataManager::addTextureData(const std::string& id, TextureData* data,
                                         const std::string& configFilePath) {
    if (!data) return;
    recordsOf(configFilePath).textures.push_back(id);
    textureDatas_.insert(id, data);
}

void ArmatureDataManager::addContent(const std::string& configFilePath, const ArmatureFileContent& content) {
    // Records are keyed by their own names, each kind in its own map, so an armature and the
    // animation that belongs to it can share a name.
    for (ArmatureData* data : content.armatures) addArmatureData(data->name, data, configFilePath);
    for (AnimationData* data : content.animations) addAnimationData(data->name, data, configFilePath);
    for (TextureData* data : content.textures) addTextureData(data->name, data, configFilePath);
}

void ArmatureDataManager::addSheetsNow(const std::string& configFilePath, const ArmatureFileContent& content) {
    // Sheet names in the file are relative to its folder: a config at "ui/hero.json" that names
    // "hero0.plist" loads "ui/hero0.plist".
    const std::string folder = armatureFolderOf(configFilePath);
    for (const auto& sheet : content.sheets) {
        addSpriteFrameFromFile(folder + sheet.first, folder + sheet.second, configFilePath);
    }
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& configFilePath) {
    const std::string path = cocos2d::FileUtils::getInstance()->fullPathForFilename(configFilePath);
    ArmatureFileContent content;
    std::string error;
    if (!readArmatureFileAt(path, configFilePath, &content, &error)) return logUnreadArmatureFile(configFilePath, error);
    addContent(configFilePath, content);
    addSheetsNow(path, content);
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                                              const std::string& configFilePath) {
    // The given sheet goes in first and does not depend on the config file, so it stays when that
    // file fails to load.
    addSpriteFrameFromFile(plistPath, imagePath, configFilePath);
    addArmatureFileInfo(configFilePath);
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& configFilePath, cocos2d::Ref* target,
                                                   cocos2d::SEL_SCHEDULE selector) {
    addArmatureFileInfoAsync("", "", configFilePath, target, selector);
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& imagePath, const std::string& plistPath,
                                                   const std::string& configFilePath, cocos2d::Ref* target,
                                                   cocos2d::SEL_SCHEDULE selector) {
    auto* load = new AsyncLoad();
    load->configFilePath = configFilePath;
    load->fullPath = cocos2d::FileUtils::getInstance()->fullPathForFilename(configFilePath);
    if (!imagePath.empty() && !plistPath.empty()) load->givenSheets.emplace_back(plistPath, imagePath);
    load->target = target;
    load->selector = selector;
    retain(); // the manager lives until the main thread takes the file
    // The worker only reads and parses; the load is the main thread's again
    // in the callback.
    cocos2d::AsyncTaskPool::getInstance()->enqueue(
        cocos2d::AsyncTaskPool::TaskType::TASK_IO,
        [this](void* param) {
            std::shared_ptr<AsyncLoad> taken(static_cast<AsyncLoad*>(param));
            startImageLoads(taken);
            // Balances the retain() above. It comes after startImageLoads(), whose image callbacks
            // hold references of their own.
            release();
        },
        load, [load] { load->parsed = parseArmatureFileAt(load->fullPath, load->configFilePath, &load->error); });
}

void ArmatureDataManager::startImageLoads(const std::shared_ptr<AsyncLoad>& load) {
    // The caller's sheet is asked for even when the config file fails; only the sheets named
    // inside the file are lost then.
    std::vector<std::pair<std::string, std::string>> sheets = load->givenSheets;
    ArmatureFileContent content;
    // Moved out so that the document is freed when this function returns, not after the last
    // image.
    const std::shared_ptr<const ParsedArmatureFile> parsed = std::move(load->parsed);
    if (parsed && readArmatureFile(*parsed, &content, &load->error)) {
        addContent(load->configFilePath, content);
        const std::string folder = armatureFolderOf(load->fullPath);
        for (const auto& sheet : content.sheets) sheets.emplace_back(folder + sheet.first, folder + sheet.second);
    } else {
        logUnreadArmatureFile(load->configFilePath, load->error);
    }
    // Set before the first image is asked for, because reportAsync() divides by it. With no sheets
    // the count is 1, so the single report below gives 1 / 1 = 1.
    load->files = std::max<size_t>(sheets.size(), 1);
    if (sheets.empty()) return reportAsync(load);
    cocos2d::TextureCache* textures = cocos2d::Director::getInstance()->getTextureCache();
    for (const auto& sheet : sheets) {
        const std::string plist = sheet.first;
        // The callback holds the manager and the load, so both last until the image arrives; the
        // plist is copied because the local list of sheets may be gone by then.
        textures->addImageAsync(sheet.second, [self = cocos2d::RefPtr<ArmatureDataManager>(this), load, plist](cocos2d::Texture2D* texture) {
            // An image that failed adds no frames and no plist note but is still counted, so the
            // progress reaches 1 all the same.
            if (texture) {
                cocos2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, texture);
                self->recordsOf(load->configFilePath).plists.push_back(plist);
            }
            self->reportAsync(load);
        });
    }
}

void ArmatureDataManager::reportAsync(const std::shared_ptr<AsyncLoad>& load) {
    ++load->filesDone;
    // With three sheets the target hears about 0.33, 0.67 and then 1.
    const float progress = static_cast<float>(load->filesDone) / static_cast<float>(load->files);
    // The local reference keeps the target alive through the call, since the load's own is dropped
    // just before the last one.
    cocos2d::RefPtr<cocos2d::Ref> target = load->target;
    if (load->filesDone >= load->files) load->target = nullptr;
    if (target && load->selector) (target.get()->*(load->selector))(progress);
}

void ArmatureDataManager::addSpriteFrameFromFile(const std::string& plistPath, const std::string& imagePath,
                                                 const std::string& configFilePath) {
    recordsOf(configFilePath).plists.push_back(plistPath);
    cocos2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistPath, imagePath);
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFilePath) {
    auto found = fileRecords_.find(configFilePath);
    if (found == fileRecords_.end()) return;
    // The lists are moved out before the entry goes, as erasing it would destroy them. A file
    // added twice lists its names twice; the second erase of a name finds nothing.
    const FileRecords records = std::move(found->second);
    fileRecords_.erase(found);
    for (const std::string& id : records.armatures) armatureDatas_.erase(id);
    for (const std::string& id : records.animations) animationDatas_.erase(id);
    for (const std::string& id : records.textures) textureDatas_.erase(id);
    for (const std::string& plist : records.plists) {
        cocos2d::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plist);
    }
}

} // namespace cocostudio
