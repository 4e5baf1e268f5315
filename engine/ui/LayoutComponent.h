#pragma once

#include "2d/Component.h"
#include "math/Vec2.h"

namespace cocos2d {
namespace ui {

// A node's placement as a share of its parent's size, kept by a component
// of the node (one per node, under its own name). Refreshing it sets the
// node's position and size from the shares that are enabled.
class LayoutComponent : public Component {
public:
    static constexpr const char* NAME = "__ui_layout";

    static LayoutComponent* create();
    // The node's layout component, added when it has none.
    static LayoutComponent* bindLayoutComponent(Node* node);
    LayoutComponent();

    void setPositionPercentXEnabled(bool enabled) { positionPercentXEnabled_ = enabled; }
    bool isPositionPercentXEnabled() const { return positionPercentXEnabled_; }
    void setPositionPercentYEnabled(bool enabled) { positionPercentYEnabled_ = enabled; }
    bool isPositionPercentYEnabled() const { return positionPercentYEnabled_; }
    void setPositionPercentX(float percent) { positionPercent_.x = percent; }
    float getPositionPercentX() const { return positionPercent_.x; }
    void setPositionPercentY(float percent) { positionPercent_.y = percent; }
    float getPositionPercentY() const { return positionPercent_.y; }

    void setPercentWidthEnabled(bool enabled) { percentWidthEnabled_ = enabled; }
    bool isPercentWidthEnabled() const { return percentWidthEnabled_; }
    void setPercentHeightEnabled(bool enabled) { percentHeightEnabled_ = enabled; }
    bool isPercentHeightEnabled() const { return percentHeightEnabled_; }
    void setPercentWidth(float percent) { percentSize_.x = percent; }
    float getPercentWidth() const { return percentSize_.x; }
    void setPercentHeight(float percent) { percentSize_.y = percent; }
    float getPercentHeight() const { return percentSize_.y; }

    // Places and sizes the owner in its parent; nothing without either.
    void refreshLayout();

private:
    bool positionPercentXEnabled_ = false;
    bool positionPercentYEnabled_ = false;
    Vec2 positionPercent_;
    bool percentWidthEnabled_ = false;
    bool percentHeightEnabled_ = false;
    Vec2 percentSize_;
};

} // namespace ui
} // namespace cocos2d
