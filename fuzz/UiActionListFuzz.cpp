// Feeds arbitrary text to the action manager as a scene-editor file: a list
// it takes gives actions that play and step on their nodes; a list it
// refuses adds nothing.
#include "FuzzCheck.h"

#include "2d/Node.h"
#include "base/AutoreleasePool.h"
#include "studio/ActionManagerEx.h"
#include "studio/ObjectExtensionData.h"

#include <cstdint>
#include <string>

namespace {

// A root whose child carries the action tag 1.
cocos2d::Node* fuzzActionRoot() {
    cocos2d::Node* root = cocos2d::Node::create();
    cocos2d::Node* child = cocos2d::Node::create();
    auto* extension = cocostudio::ObjectExtensionData::create();
    extension->setActionTag(1);
    child->setUserObject(extension);
    root->addChild(child);
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto* manager = cocostudio::ActionManagerEx::getInstance();
    cocos2d::Node* root = fuzzActionRoot();
    if (manager->initWithJsonText("fuzz.json", text, root)) {
        for (const char* name : {"", "a", "Fly"}) {
            if (cocostudio::ActionObject* action = manager->getActionByName("fuzz.json", name)) {
                action->play();
                action->simulationActionUpdate(0.05f);
                action->updateToFrameByTime(action->getTotalTime() / 2);
                action->stop();
            }
        }
    } else {
        FUZZ_CHECK(!manager->getActionByName("fuzz.json", "a"));
    }
    cocostudio::ActionManagerEx::destroyInstance();
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
