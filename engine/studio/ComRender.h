#pragma once

#include "2d/Component.h"

namespace cocos2d {
class Node;
}

namespace cocostudio {

// Holds a node that it shows under its owner: the node is the owner's child
// from the component's enter to its exit.
class ComRender : public cocos2d::Component {
public:
    static constexpr const char* kComponentName = "CCComRender";

    static ComRender* create();
    static ComRender* create(cocos2d::Node* node, const char* name);
    ComRender() { setName(kComponentName); }
    // An empty name keeps the default one.
    ComRender(cocos2d::Node* node, const char* name);
    ~ComRender() override;

    void onEnter() override;
    void onExit() override;

    virtual cocos2d::Node* getNode() { return node_; }
    virtual void setNode(cocos2d::Node* node);

private:
    void attach();
    void detach();

    cocos2d::Node* node_ = nullptr;
    bool attached_ = false;
};

} // namespace cocostudio
