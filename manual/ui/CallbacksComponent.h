#pragma once

#include "2d/Component.h"

#include <string>

namespace cocos2d {
class Node;
class __Dictionary;
} // namespace cocos2d

// The component of a widget that keeps its older-style script listeners,
// one per kind of event (the key), under the component name
// "JSB_Callbacks". A listener stored under a key replaces (and releases)
// the one there before; the listeners go with the component.
class CallbacksComponent : public cocos2d::Component {
public:
    static const std::string NAME;

    static CallbacksComponent* create();
    // The node's callbacks component, added when it has none; null when
    // another component holds the name.
    static CallbacksComponent* of(cocos2d::Node* node);

    CallbacksComponent();
    ~CallbacksComponent() override;

    void setCallback(cocos2d::Ref* listener, const std::string& key);
    cocos2d::Ref* getCallback(const std::string& key) const;

private:
    cocos2d::__Dictionary* callbacks_;
};
