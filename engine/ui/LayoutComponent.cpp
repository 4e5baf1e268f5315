#include "ui/LayoutComponent.h"

#include "2d/Node.h"

namespace cocos2d {
namespace ui {

LayoutComponent* LayoutComponent::create() {
    auto* component = new LayoutComponent();
    component->autorelease();
    return component;
}

LayoutComponent* LayoutComponent::bindLayoutComponent(Node* node) {
    if (!node) return nullptr;
    if (auto* existing = dynamic_cast<LayoutComponent*>(node->getComponent(NAME))) return existing;
    LayoutComponent* component = create();
    return node->addComponent(component) ? component : nullptr;
}

LayoutComponent::LayoutComponent() { setName(NAME); }

void LayoutComponent::refreshLayout() {
    Node* owner = getOwner();
    Node* parent = owner ? owner->getParent() : nullptr;
    if (!parent) return;
    const Size& parentSize = parent->getContentSize();
    Size size = owner->getContentSize();
    if (percentWidthEnabled_) size.width = parentSize.width * percentSize_.x;
    if (percentHeightEnabled_) size.height = parentSize.height * percentSize_.y;
    if (percentWidthEnabled_ || percentHeightEnabled_) owner->setContentSize(size);
    Vec2 position = owner->getPosition();
    if (positionPercentXEnabled_) position.x = parentSize.width * positionPercent_.x;
    if (positionPercentYEnabled_) position.y = parentSize.height * positionPercent_.y;
    if (positionPercentXEnabled_ || positionPercentYEnabled_) owner->setPosition(position);
}

} // namespace ui
} // namespace cocos2d
