/*
 * Converts between a node's place in its parent and the margins and shares that describe it. The
 * setters for anchor, position and size change the owner first and then call recordPlacement,
 * which derives margins and shares from the parent's size at that moment. refreshLayout goes the
 * other way: it settles the size first, because the position is worked out from it, then finds the
 * low end on each axis and turns that back into an anchor position. Nothing here calls
 * refreshLayout, so a new parent size takes effect only when a caller refreshes.
 */
#include "ui/LayoutComponent.h"

#include "2d/Node.h"

namespace cocos2d {
namespace ui {

namespace {

float shareOfLength(float part, float whole) { return whole != 0.0f ? part / whole : 0.0f; }

// The low end of the owner on one axis, from the edge it keeps to.
float lowEndOnAxis(int edge, float length, float parentLength, float marginLow, float marginHigh,
                   bool percentEnabled, float percent, float anchor, float current) {
    switch (edge) {
    case 1: return marginLow;                                   // left or bottom
    case 2: return parentLength - marginHigh - length;          // right or top
    // The share counts here even when percentEnabled is off: parent 200, share 0.5, length 50 and
    // anchor 0.5 give 100 - 25 = 75.
    case 3: return parentLength * percent - anchor * length;    // centre, at its share
    default: return percentEnabled ? parentLength * percent - anchor * length : current;
    }
}

} // namespace

LayoutComponent* LayoutComponent::create() {
    auto* component = new LayoutComponent();
    component->autorelease();
    return component;
}

LayoutComponent* LayoutComponent::bindLayoutComponent(Node* node) {
    if (!node) return nullptr;
    if (auto* existing = dynamic_cast<LayoutComponent*>(node->getComponent(NAME))) return existing;
    LayoutComponent* component = create();
    // Null also when the node does not take the new component, so callers must check the result.
    return node->addComponent(component) ? component : nullptr;
}

LayoutComponent::LayoutComponent() { setName(NAME); }

Size LayoutComponent::parentSize() const {
    Node* owner = getOwner();
    Node* parent = owner ? owner->getParent() : nullptr;
    return parent ? parent->getContentSize() : Size::ZERO;
}

Vec2 LayoutComponent::getAnchorPosition() const { return getOwner() ? getOwner()->getAnchorPoint() : Vec2::ZERO; }

void LayoutComponent::setAnchorPosition(const Vec2& anchor) {
    if (!getOwner()) return;
    getOwner()->setAnchorPoint(anchor);
    // The position stays while the anchor moves, so the owner's edges shift and its margins must
    // be taken again.
    recordPlacement();
}

Vec2 LayoutComponent::getPosition() const { return getOwner() ? getOwner()->getPosition() : Vec2::ZERO; }

void LayoutComponent::setPosition(const Vec2& position) {
    if (!getOwner()) return;
    getOwner()->setPosition(position);
    recordPlacement();
}

Size LayoutComponent::getSize() const { return getOwner() ? getOwner()->getContentSize() : Size::ZERO; }

void LayoutComponent::setSize(const Size& size) {
    if (!getOwner()) return;
    getOwner()->setContentSize(size);
    recordPlacement();
}

void LayoutComponent::recordPlacement() {
    Node* owner = getOwner();
    const Size parent = parentSize();
    // Without a parent that has both width and height, the earlier margins and shares stay as they
    // were.
    if (!owner || parent.width <= 0.0f || parent.height <= 0.0f) return;
    const Vec2& position = owner->getPosition();
    const Size& size = owner->getContentSize();
    const Vec2& anchor = owner->getAnchorPoint();
    positionPercent_ = Vec2(shareOfLength(position.x, parent.width), shareOfLength(position.y, parent.height));
    percentSize_ = Vec2(shareOfLength(size.width, parent.width), shareOfLength(size.height, parent.height));
    // With parent width 200, owner width 50, anchor 0.5 and position 100, the left margin is 75
    // and the right is 200 - 125 = 75.
    margin_.left = position.x - anchor.x * size.width;
    margin_.right = parent.width - (margin_.left + size.width);
    margin_.bottom = position.y - anchor.y * size.height;
    margin_.top = parent.height - (margin_.bottom + size.height);
}

void LayoutComponent::refreshLayout() {
    Node* owner = getOwner();
    Node* parent = owner ? owner->getParent() : nullptr;
    if (!parent || !active_) return;
    const Size& parentSize = parent->getContentSize();
    Size size = owner->getContentSize();
    if (percentWidthEnabled_) size.width = parentSize.width * percentSize_.x;
    if (percentHeightEnabled_) size.height = parentSize.height * percentSize_.y;
    // Stretching comes after the shares and so overrides them: margins of 75 and 75 in a parent
    // 300 wide give 150, whatever the percent width.
    if (!percentOnly_ && stretchWidth_) size.width = parentSize.width - margin_.left - margin_.right;
    if (!percentOnly_ && stretchHeight_) size.height = parentSize.height - margin_.top - margin_.bottom;
    // Margins wider than the parent would give a negative size: 60 and 60 in 100 make -20, held at
    // 0.
    if (size.width < 0.0f) size.width = 0.0f;
    if (size.height < 0.0f) size.height = 0.0f;
    if (!size.equals(owner->getContentSize())) owner->setContentSize(size);

    const Vec2& anchor = owner->getAnchorPoint();
    const Vec2& current = owner->getPosition();
    // Edge 0 falls to the default case, so percent-only placement ignores the edges and uses the
    // position share if enabled, or else the current place.
    const int across = percentOnly_ ? 0 : static_cast<int>(horizontalEdge_);
    const int down = percentOnly_ ? 0 : static_cast<int>(verticalEdge_);
    // Vertical edges are numbered bottom 1, top 2: the low end first, as across.
    const float left = lowEndOnAxis(across, size.width, parentSize.width, margin_.left, margin_.right,
                                    positionPercentXEnabled_, positionPercent_.x, anchor.x,
                                    current.x - anchor.x * size.width);
    const float bottom = lowEndOnAxis(down, size.height, parentSize.height, margin_.bottom, margin_.top,
                                      positionPercentYEnabled_, positionPercent_.y, anchor.y,
                                      current.y - anchor.y * size.height);
    const Vec2 position(left + anchor.x * size.width, bottom + anchor.y * size.height);
    if (position != current) owner->setPosition(position);
}

} // namespace ui
} // namespace cocos2d
