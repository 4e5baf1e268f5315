// Feeds arbitrary bytes to the scene builder's reader as a published node
// graph. A graph it accepts comes with its animation manager; a file it
// refuses leaves nothing listed behind.
#include "FuzzCheck.h"

#include "2d/Node.h"
#include "base/AutoreleasePool.h"
#include "studio/builder/CCBReader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto* reader = new cocosbuilder::CCBReader(cocosbuilder::NodeLoaderLibrary::newDefaultNodeLoaderLibrary());
    cocos2d::Node* root = reader->readNodeGraphFromData(data, size, nullptr, cocos2d::Size(480, 320));
    if (root) {
        FUZZ_CHECK(root->getUserObject() == reader->getAnimationManager());
        FUZZ_CHECK(reader->getAnimationManager()->getRootNode() == root);
        // Lets the auto-play sequence go, so the engine's actions let go of the graph.
        root->cleanup();
    } else {
        FUZZ_CHECK(reader->getOwnerCallbackNames().empty());
        FUZZ_CHECK(reader->getOwnerOutletNodes().empty());
        FUZZ_CHECK(reader->getNodesWithAnimationManagers().empty());
    }
    reader->release();
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
