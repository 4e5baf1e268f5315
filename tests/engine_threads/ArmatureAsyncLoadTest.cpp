// Armature files read in the background while scripts replace the file
// name lookup: the worker reads and parses, the records are made on the
// main thread, and every load ends with its file's records.
#include "TempFolder.h"
#include "app/Director.h"
#include "base/AsyncTaskPool.h"
#include "base/Scheduler.h"
#include "files/FileUtils.h"
#include "studio/armature/ArmatureDataManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using cocostudio::ArmatureDataManager;

// Counts the progress calls of the loads it is the target of.
class LoadWatcher : public cocos2d::Ref {
public:
    void progressed(float share) { shares.push_back(share); }
    std::vector<float> shares;
};

TEST(ArmatureAsyncLoad, LoadsEndWithTheirRecordsWhileTheLookupDictionaryIsReplaced) {
    constexpr int frames = 20;
    constexpr int loadsPerFrame = 20;
    TempFolder folder;
    const std::string file = folder.write(
        "anim.ExportJson", R"({"armature_data": [{"name": "walker", "bone_data": [{"name": "leg"}]}]})");
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    cocos2d::Scheduler* scheduler = cocos2d::Director::getInstance()->getScheduler();
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    auto* watcher = new LoadWatcher();
    for (int frame = 0; frame < frames; ++frame) {
        for (int i = 0; i < loadsPerFrame; ++i) {
            manager->addArmatureFileInfoAsync(file, watcher, CC_SCHEDULE_SELECTOR(LoadWatcher::progressed));
        }
        for (int i = 0; i < 5; ++i) {
            cocos2d::ValueMap lookup;
            for (int name = 0; name < 50; ++name) {
                lookup["name" + std::to_string(name)] = cocos2d::Value("other" + std::to_string(i) + ".png");
            }
            files->setFilenameLookupDictionary(lookup);
        }
        scheduler->update(1.0f / 60.0f);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (watcher->shares.size() < static_cast<size_t>(frames * loadsPerFrame) &&
           std::chrono::steady_clock::now() < deadline) {
        scheduler->update(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(watcher->shares, std::vector<float>(frames * loadsPerFrame, 1.0f));
    ASSERT_NE(manager->getArmatureDatas().at("walker"), nullptr);
    files->setFilenameLookupDictionary({});
    manager->removeArmatureFileInfo(file);
    cocos2d::AsyncTaskPool::destoryInstance();
    watcher->release();
}

} // namespace
