/*
 * Maps class names from builder files to the loaders that make their nodes. The shared library is
 * created on first use and lives until destroyInstance, while newDefaultNodeLoaderLibrary gives
 * separate ones. Both start with the same default loaders, which later registrations can replace
 * by name.
 */
#include "studio/builder/NodeLoaderLibrary.h"

#include "studio/builder/CCBFileLoader.h"
#include "studio/builder/LabelBMFontLoader.h"
#include "studio/builder/LabelTTFLoader.h"
#include "studio/builder/LayerColorLoader.h"
#include "studio/builder/LayerGradientLoader.h"
#include "studio/builder/LayerLoader.h"
#include "studio/builder/MenuItemImageLoader.h"
#include "studio/builder/MenuLoader.h"
#include "studio/builder/SpriteLoader.h"

namespace cocosbuilder {

namespace {
// Holds the reference that new gives, released in destroyInstance.
NodeLoaderLibrary* sharedLibrary = nullptr;
}

NodeLoaderLibrary* NodeLoaderLibrary::getInstance() {
    if (!sharedLibrary) {
        sharedLibrary = new NodeLoaderLibrary();
        sharedLibrary->registerDefaultNodeLoaders();
    }
    return sharedLibrary;
}

void NodeLoaderLibrary::destroyInstance() {
    if (sharedLibrary) sharedLibrary->release();
    // Clearing the pointer lets the next getInstance build a new library, with the defaults only;
    // custom registrations are gone.
    sharedLibrary = nullptr;
}

NodeLoaderLibrary* NodeLoaderLibrary::newDefaultNodeLoaderLibrary() {
    auto* library = new NodeLoaderLibrary();
    library->registerDefaultNodeLoaders();
    library->autorelease();
    return library;
}

// Calling this again puts the defaults back under their own names and leaves other names alone.
void NodeLoaderLibrary::registerDefaultNodeLoaders() {
    registerNodeLoader("CCNode", NodeLoader::loader());
    registerNodeLoader("CCLayer", LayerLoader::loader());
    registerNodeLoader("CCLayerColor", LayerColorLoader::loader());
    registerNodeLoader("CCLayerGradient", LayerGradientLoader::loader());
    registerNodeLoader("CCSprite", SpriteLoader::loader());
    registerNodeLoader("CCLabelTTF", LabelTTFLoader::loader());
    registerNodeLoader("CCLabelBMFont", LabelBMFontLoader::loader());
    registerNodeLoader("CCMenu", MenuLoader::loader());
    registerNodeLoader("CCMenuItemImage", MenuItemImageLoader::loader());
    registerNodeLoader("CCBFile", CCBFileLoader::loader());
}

void NodeLoaderLibrary::registerNodeLoader(const std::string& className, NodeLoader* loader) {
    // A null loader changes nothing: the name keeps its old one. Use unregisterNodeLoader to
    // remove it.
    if (!loader) return;
    // The old entry goes first, so the insert meets no existing key.
    loaders_.erase(className);
    loaders_.insert(className, loader);
}

void NodeLoaderLibrary::unregisterNodeLoader(const std::string& className) { loaders_.erase(className); }

NodeLoader* NodeLoaderLibrary::getNodeLoader(const std::string& className) const { return loaders_.at(className); }

} // namespace cocosbuilder
