/*
 * Gives the linear kind its own clone steps: a new linear instance, then the base's margin, and
 * the gravity only when the model is linear too.
 */
#include "ui/LinearLayoutParameter.h"

namespace cocos2d {
namespace ui {

LinearLayoutParameter* LinearLayoutParameter::create() {
    auto* parameter = new LinearLayoutParameter();
    parameter->autorelease();
    return parameter;
}

LayoutParameter* LinearLayoutParameter::createCloneInstance() { return create(); }

void LinearLayoutParameter::copyProperties(LayoutParameter* model) {
    LayoutParameter::copyProperties(model);
    if (auto* linear = dynamic_cast<LinearLayoutParameter*>(model)) gravity_ = linear->gravity_;
}

} // namespace ui
} // namespace cocos2d
