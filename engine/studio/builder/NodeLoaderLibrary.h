#pragma once

#include "base/Map.h"
#include "base/Ref.h"
#include "studio/builder/NodeLoader.h"

#include <string>

namespace cocosbuilder {

// The node loaders by the class names that builder files give.
class NodeLoaderLibrary : public cocos2d::Ref {
public:
    // The shared library, made on first use with the default loaders.
    static NodeLoaderLibrary* getInstance();
    static void destroyInstance();
    // A new library with the default loaders, autoreleased.
    static NodeLoaderLibrary* newDefaultNodeLoaderLibrary();

    // The loaders of the classes this engine builds: CCNode, CCLayer,
    // CCLayerColor, CCLayerGradient, CCSprite, CCLabelTTF, CCLabelBMFont,
    // CCMenu, CCMenuItemImage and CCBFile.
    void registerDefaultNodeLoaders();
    // Replaces the loader the name had.
    void registerNodeLoader(const std::string& className, NodeLoader* loader);
    void unregisterNodeLoader(const std::string& className);
    NodeLoader* getNodeLoader(const std::string& className) const;
    void purge() { loaders_.clear(); }

private:
    cocos2d::Map<std::string, NodeLoader*> loaders_;
};

} // namespace cocosbuilder
