#include "ui/Layout.h"

#include "ui/LinearLayoutParameter.h"

namespace cocos2d {
namespace ui {

namespace {

LinearLayoutParameter* linearParameterOf(Node* child) {
    auto* widget = dynamic_cast<Widget*>(child);
    return widget ? dynamic_cast<LinearLayoutParameter*>(widget->getLayoutParameter()) : nullptr;
}

// Moving a child that is already in place would only mark its transform stale.
void place(Node* child, const Vec2& position) {
    if (child->getPosition() != position) child->setPosition(position);
}

} // namespace

Layout* Layout::create() {
    auto* layout = new Layout();
    layout->autorelease();
    return layout;
}

Layout::Layout() {
    ignoreContentAdaptWithSize(false);
    setAnchorPoint(Vec2::ZERO);
}

void Layout::setLayoutType(Type type) {
    layoutType_ = type;
    for (Node* child : getChildren()) supplyLayoutParameter(child);
}

void Layout::addChild(Node* child, int localZOrder, int tag) {
    supplyLayoutParameter(child);
    Widget::addChild(child, localZOrder, tag);
}

void Layout::addChild(Node* child, int localZOrder, const std::string& name) {
    supplyLayoutParameter(child);
    Widget::addChild(child, localZOrder, name);
}

// A widget child of a linear layout that has no linear parameter gets one.
void Layout::supplyLayoutParameter(Node* child) {
    auto* widget = dynamic_cast<Widget*>(child);
    if (!widget || (layoutType_ != Type::VERTICAL && layoutType_ != Type::HORIZONTAL)) return;
    if (!dynamic_cast<LinearLayoutParameter*>(widget->getLayoutParameter())) {
        widget->setLayoutParameter(LinearLayoutParameter::create());
    }
}

void Layout::doLayout() {
    if (layoutType_ == Type::VERTICAL) layOutVertically();
    if (layoutType_ == Type::HORIZONTAL) layOutHorizontally();
}

// From the top down: each child below the previous one's bottom and bottom
// margin, after its own top margin; across, at the left after its left
// margin, at the right before its right margin, or in the middle.
void Layout::layOutVertically() {
    const Size& size = getLayoutSize();
    float top = size.height;
    for (Node* child : getChildren()) {
        LinearLayoutParameter* parameter = linearParameterOf(child);
        if (!parameter) continue;
        const Vec2& anchor = child->getAnchorPoint();
        const Size box = child->getBoundingBox().size;
        const Margin& margin = parameter->getMargin();
        float x = anchor.x * box.width + margin.left;
        if (parameter->getGravity() == LinearGravity::RIGHT) {
            x = size.width - (1.0f - anchor.x) * box.width - margin.right;
        }
        if (parameter->getGravity() == LinearGravity::CENTER_HORIZONTAL) {
            x = size.width / 2 - box.width * (0.5f - anchor.x);
        }
        const float y = top - (1.0f - anchor.y) * box.height - margin.top;
        place(child, Vec2(x, y));
        top = y - anchor.y * box.height - margin.bottom;
    }
}

// From the left: each child right of the previous one's right edge and
// right margin, after its own left margin; across, at the top below its top
// margin, at the bottom above its bottom margin, or in the middle.
void Layout::layOutHorizontally() {
    const Size& size = getLayoutSize();
    float left = 0.0f;
    for (Node* child : getChildren()) {
        LinearLayoutParameter* parameter = linearParameterOf(child);
        if (!parameter) continue;
        const Vec2& anchor = child->getAnchorPoint();
        const Size box = child->getBoundingBox().size;
        const Margin& margin = parameter->getMargin();
        float y = size.height - (1.0f - anchor.y) * box.height - margin.top;
        if (parameter->getGravity() == LinearGravity::BOTTOM) y = anchor.y * box.height + margin.bottom;
        if (parameter->getGravity() == LinearGravity::CENTER_VERTICAL) {
            y = size.height / 2 - box.height * (0.5f - anchor.y);
        }
        const float x = left + margin.left + anchor.x * box.width;
        place(child, Vec2(x, y));
        left = x + (1.0f - anchor.x) * box.width + margin.right;
    }
}

void Layout::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (isVisible()) doLayout();
    Widget::visit(renderer, parentTransform, parentFlags);
}

int Layout::stepAlongLine(FocusDirection direction) const {
    if (layoutType_ == Type::HORIZONTAL) {
        return direction == FocusDirection::LEFT ? -1 : direction == FocusDirection::RIGHT ? 1 : 0;
    }
    if (layoutType_ == Type::VERTICAL) return direction == FocusDirection::UP ? -1 : direction == FocusDirection::DOWN ? 1 : 0;
    return 0;
}

// The next widget along the line that can take the focus; past the ends of
// the line (or across it) the layout above decides, and without one the
// focus stays.
Widget* Layout::findNextFocusedWidget(FocusDirection direction, Widget* current) {
    Node* holder = current;
    while (holder && holder->getParent() != this) holder = holder->getParent();
    const int step = stepAlongLine(direction);
    const Vector<Node*>& children = getChildren();
    if (holder && step != 0) {
        const auto count = static_cast<ptrdiff_t>(children.size());
        for (ptrdiff_t i = children.getIndex(holder) + step; i >= 0 && i < count; i += step) {
            auto* widget = dynamic_cast<Widget*>(children.at(static_cast<size_t>(i)));
            if (widget && widget->isFocusEnabled() && widget->isVisible()) return widget;
        }
    }
    auto* parent = dynamic_cast<Layout*>(getParent());
    return parent ? parent->findNextFocusedWidget(direction, current) : current;
}

Widget* Layout::createCloneInstance() { return create(); }

void Layout::copySpecialProperties(Widget* model) {
    auto* layout = dynamic_cast<Layout*>(model);
    if (!layout) return;
    setLayoutType(layout->layoutType_);
    clippingEnabled_ = layout->clippingEnabled_;
    clippingType_ = layout->clippingType_;
}

} // namespace ui
} // namespace cocos2d
