/*
 * Stores script listeners in a retained dictionary that belongs to a node's component. Callers
 * reach it through `of`, which finds or adds the component, then set or get a listener by key.
 */
#include "CallbacksComponent.h"

#include "2d/Node.h"
#include "base/LegacyDictionary.h"

const std::string CallbacksComponent::NAME = "JSB_Callbacks";

CallbacksComponent* CallbacksComponent::create() {
    auto* component = new CallbacksComponent();
    component->autorelease();
    return component;
}

CallbacksComponent* CallbacksComponent::of(cocos2d::Node* node) {
    cocos2d::Component* existing = node->getComponent(NAME);
    if (existing) return dynamic_cast<CallbacksComponent*>(existing);
    CallbacksComponent* component = create();
    // The new component is autoreleased, so one the node refuses is freed with the pool.
    return node->addComponent(component) ? component : nullptr;
}

CallbacksComponent::CallbacksComponent() : callbacks_(cocos2d::__Dictionary::create()) {
    setName(NAME);
    // The dictionary comes autoreleased; this reference, given up in the destructor, keeps it.
    if (callbacks_) callbacks_->retain();
}

CallbacksComponent::~CallbacksComponent() {
    if (callbacks_) callbacks_->release();
}

void CallbacksComponent::setCallback(cocos2d::Ref* listener, const std::string& key) {
    if (callbacks_) callbacks_->setObject(listener, key);
}

cocos2d::Ref* CallbacksComponent::getCallback(const std::string& key) const {
    return callbacks_ ? callbacks_->objectForKey(key) : nullptr;
}
