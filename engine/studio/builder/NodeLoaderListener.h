#pragma once

namespace cocos2d {
class Node;
}

namespace cocosbuilder {

class NodeLoader;

// Told about every node once its properties are set, before its children.
class NodeLoaderListener {
public:
    virtual ~NodeLoaderListener() = default;
    virtual void onNodeLoaded(cocos2d::Node* node, NodeLoader* nodeLoader) = 0;
};

} // namespace cocosbuilder
