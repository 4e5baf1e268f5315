#pragma once

#include "ui/Widget.h"

namespace cocos2d {
namespace ui {

// A widget that holds other widgets and places them: as they are
// (absolute), or one after the other from the top down (vertical) or from
// the left (horizontal), each child by the gravity and margins of its
// linear layout parameter (which a child without one is given). The lining
// up happens before every drawing, so it follows the children's sizes and
// parameters as they change. A layout that clips takes no touches for its
// children outside its content rectangle. The focus moves along the line of
// a linear layout.
class Layout : public Widget {
public:
    using Type = LayoutType;
    using ClippingType = ui::ClippingType;

    static Layout* create();
    Layout();

    void setLayoutType(Type type);
    Type getLayoutType() const { return layoutType_; }
    // Places the children now.
    void doLayout();

    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }
    void setClippingType(ClippingType type) { clippingType_ = type; }
    ClippingType getClippingType() const { return clippingType_; }

    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    using Widget::addChild;

    Widget* findNextFocusedWidget(FocusDirection direction, Widget* current) override;

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    using Widget::visit;

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void supplyLayoutParameter(Node* child);
    void layOutVertically();
    void layOutHorizontally();
    // The step along the line that a direction takes (0: across it).
    int stepAlongLine(FocusDirection direction) const;

    Type layoutType_ = Type::ABSOLUTE;
    bool clippingEnabled_ = false;
    ClippingType clippingType_ = ClippingType::STENCIL;
};

} // namespace ui
} // namespace cocos2d
