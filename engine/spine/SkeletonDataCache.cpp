/*
 * Keeps one weak reference per loaded skeleton, so callers that ask for the same files and scale
 * share one object, while the cache itself keeps nothing alive. loadSkeletonData sweeps out dead
 * entries, tries the map, and reads the files when that finds no living object.
 */
#include "spine/SkeletonDataCache.h"

#include "base/Log.h"
#include "files/FileUtils.h"
#include "spine/SkeletonJson.h"

#include <cmath>
#include <map>

namespace spine {
namespace {

std::map<std::string, std::weak_ptr<spSkeletonData>>& sharedSkeletonData() {
    static std::map<std::string, std::weak_ptr<spSkeletonData>> shared;
    return shared;
}

void forgetExpiredSkeletonData() {
    auto& shared = sharedSkeletonData();
    for (auto entry = shared.begin(); entry != shared.end();) {
        // erase returns the entry after the removed one, so the loop does not step from an
        // iterator that is gone.
        entry = entry->second.expired() ? shared.erase(entry) : std::next(entry);
    }
}

std::shared_ptr<spSkeletonData> readSkeletonFiles(const std::string& skeletonDataFile, const std::string& atlasFile,
                                                  float scale) {
    std::string error;
    std::shared_ptr<Atlas> atlas = Atlas::createFromFile(atlasFile, &error);
    if (!atlas) {
        cocos2d::log("spine: cannot load atlas \"%s\": %s", atlasFile.c_str(), error.c_str());
        return nullptr;
    }
    std::string text;
    std::string skipped;
    std::shared_ptr<spSkeletonData> data;
    if (readSpineFile(skeletonDataFile, &text, &error)) data = SkeletonJson::read(text, atlas, scale, &error, &skipped);
    if (!data) {
        cocos2d::log("spine: cannot load skeleton \"%s\": %s", skeletonDataFile.c_str(), error.c_str());
    } else if (!skipped.empty()) {
        cocos2d::log("spine: skeleton \"%s\": skipped features of a later format: %s", skeletonDataFile.c_str(),
                     skipped.c_str());
    }
    return data;
}

} // namespace

std::shared_ptr<spSkeletonData> loadSkeletonData(const std::string& skeletonDataFile, const std::string& atlasFile,
                                                 float scale) {
    if (!std::isfinite(scale)) {
        cocos2d::log("spine: cannot load skeleton \"%s\": the scale is not a number", skeletonDataFile.c_str());
        return nullptr;
    }
    // The newlines keep the parts apart: without them "a" with "bc" would make the same key as
    // "ab" with "c".
    const std::string key = skeletonDataFile + '\n' + atlasFile + '\n' + std::to_string(scale);
    forgetExpiredSkeletonData();
    // The lookup adds an empty entry for a new key; after a failed load it stays empty, and the
    // next call's sweep drops it.
    if (std::shared_ptr<spSkeletonData> data = sharedSkeletonData()[key].lock()) return data;
    std::shared_ptr<spSkeletonData> data = readSkeletonFiles(skeletonDataFile, atlasFile, scale);
    if (data) sharedSkeletonData()[key] = data;
    return data;
}

} // namespace spine
