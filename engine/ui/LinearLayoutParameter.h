#pragma once

#include "ui/LayoutParameter.h"

namespace cocos2d {
namespace ui {

// The placement of a child in a vertical or horizontal layout: its margin
// and where it sits across the line.
class LinearLayoutParameter : public LayoutParameter {
public:
    using LinearGravity = ui::LinearGravity;

    static LinearLayoutParameter* create();
    LinearLayoutParameter() : LayoutParameter(Type::LINEAR) {}

    void setGravity(LinearGravity gravity) { gravity_ = gravity; }
    LinearGravity getGravity() const { return gravity_; }

    LayoutParameter* createCloneInstance() override;
    void copyProperties(LayoutParameter* model) override;

private:
    LinearGravity gravity_ = LinearGravity::NONE;
};

} // namespace ui
} // namespace cocos2d
