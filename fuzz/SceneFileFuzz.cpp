// Feeds arbitrary text to the scene reader as a scene of the editor's JSON
// export: a scene it takes gives a tree and an action that plays on it; a
// text it refuses gives the reason and nothing else.
#include "FuzzCheck.h"

#include "2d/Node.h"
#include "base/AutoreleasePool.h"
#include "studio/ActionTimeline.h"
#include "studio/TimelineFileReader.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace cocostudio::timeline;
    cocos2d::Node* tree = nullptr;
    ActionTimeline* action = nullptr;
    std::string error;
    if (readTimelineFile(std::string(reinterpret_cast<const char*>(data), size), &tree, &action, &error)) {
        FUZZ_CHECK(tree && action && error.empty());
        action->gotoFrameAndPlay(0, true);
        action->startWithTarget(tree);
        for (int frame = 0; frame < 3; ++frame) action->step(1.0f / 60);
    } else {
        FUZZ_CHECK(!tree && !action && !error.empty());
    }
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
