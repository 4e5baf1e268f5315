#pragma once

#include "base/Ref.h"
#include "studio/builder/CCBProperty.h"

namespace cocos2d {
class Node;
}

// The autoreleased factory of a loader class.
#define CCB_LOADER_FACTORY(Class)  \
    static Class* loader() {       \
        auto* made = new Class();  \
        made->autorelease();       \
        return made;               \
    }

namespace cocosbuilder {

class CCBReader;

// Makes the nodes of one class of a builder file and sets the properties
// the file gives them. The base makes plain nodes and knows the properties
// every node has; subclasses make their own nodes and take their own
// properties first, passing the rest on. Properties nobody knows are skipped.
class NodeLoader : public cocos2d::Ref {
public:
    CCB_LOADER_FACTORY(NodeLoader)

    // A new node of the loader's class, or null.
    cocos2d::Node* loadNode(cocos2d::Node* parent, CCBReader* reader);
    // Reads the node's properties from the reader and applies them.
    void parseProperties(cocos2d::Node* node, cocos2d::Node* parent, CCBReader* reader);

protected:
    virtual cocos2d::Node* createNode(cocos2d::Node* parent, CCBReader* reader);
    virtual void onHandleProperty(cocos2d::Node* node, cocos2d::Node* parent, const CCBProperty& property,
                                  CCBReader* reader);
};

} // namespace cocosbuilder
