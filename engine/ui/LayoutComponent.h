#pragma once

#include "2d/Component.h"
#include "math/Geometry.h"
#include "ui/UIEnumerations.h"

namespace cocos2d {
namespace ui {

// A node's placement in its parent, kept by a component of the node (one
// per node, under its own name) and applied to the parent's size when
// refreshed: a size as a share of the parent's (or stretched between the
// margins), and a position kept at the margin of an edge, or as a share of
// the parent's size. Setting the node's position or size through the
// component records the margins and shares they stand for.
class LayoutComponent : public Component {
public:
    using HorizontalEdge = ui::HorizontalEdge;
    using VerticalEdge = ui::VerticalEdge;
    static constexpr const char* NAME = "__ui_layout";

    static LayoutComponent* create();
    // The node's layout component, added when it has none.
    static LayoutComponent* bindLayoutComponent(Node* node);
    LayoutComponent();

    void setActiveEnabled(bool enabled) { active_ = enabled; }
    void setPercentOnlyEnabled(bool enabled) { percentOnly_ = enabled; }

    void setHorizontalEdge(HorizontalEdge edge) { horizontalEdge_ = edge; }
    HorizontalEdge getHorizontalEdge() const { return horizontalEdge_; }
    void setVerticalEdge(VerticalEdge edge) { verticalEdge_ = edge; }
    VerticalEdge getVerticalEdge() const { return verticalEdge_; }
    void setLeftMargin(float margin) { margin_.left = margin; }
    float getLeftMargin() const { return margin_.left; }
    void setRightMargin(float margin) { margin_.right = margin; }
    float getRightMargin() const { return margin_.right; }
    void setTopMargin(float margin) { margin_.top = margin; }
    float getTopMargin() const { return margin_.top; }
    void setBottomMargin(float margin) { margin_.bottom = margin; }
    float getBottomMargin() const { return margin_.bottom; }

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
    // Both shares of the size at once.
    void setUsingPercentContentSize(bool enabled) { percentWidthEnabled_ = percentHeightEnabled_ = enabled; }
    bool getUsingPercentContentSize() const { return percentWidthEnabled_ && percentHeightEnabled_; }
    void setPercentContentSize(const Vec2& percent) { percentSize_ = percent; }
    Vec2 getPercentContentSize() const { return percentSize_; }

    void setStretchWidthEnabled(bool enabled) { stretchWidth_ = enabled; }
    bool isStretchWidthEnabled() const { return stretchWidth_; }
    void setStretchHeightEnabled(bool enabled) { stretchHeight_ = enabled; }
    bool isStretchHeightEnabled() const { return stretchHeight_; }

    // The owner's own values, read and set through the component.
    Vec2 getAnchorPosition() const;
    void setAnchorPosition(const Vec2& anchor);
    Vec2 getPosition() const;
    void setPosition(const Vec2& position);
    Size getSize() const;
    void setSize(const Size& size);
    float getSizeWidth() const { return getSize().width; }
    void setSizeWidth(float width) { setSize(Size(width, getSize().height)); }
    float getSizeHeight() const { return getSize().height; }
    void setSizeHeight(float height) { setSize(Size(getSize().width, height)); }

    // Places and sizes the owner in its parent; nothing without either, or
    // while inactive.
    void refreshLayout();

private:
    struct Margins {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Size parentSize() const;
    // The margins and shares that the owner's place in its parent stands for.
    void recordPlacement();

    bool active_ = true;
    bool percentOnly_ = false;
    HorizontalEdge horizontalEdge_ = HorizontalEdge::NONE;
    VerticalEdge verticalEdge_ = VerticalEdge::NONE;
    Margins margin_;
    bool positionPercentXEnabled_ = false;
    bool positionPercentYEnabled_ = false;
    Vec2 positionPercent_;
    bool percentWidthEnabled_ = false;
    bool percentHeightEnabled_ = false;
    Vec2 percentSize_;
    bool stretchWidth_ = false;
    bool stretchHeight_ = false;
};

} // namespace ui
} // namespace cocos2d
