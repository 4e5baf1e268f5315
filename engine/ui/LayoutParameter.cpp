/*
 * Creates autoreleased parameters and clones them in two virtual steps, createCloneInstance
 * choosing the kind and copyProperties filling it; a null model leaves the margin unchanged.
 */
#include "ui/LayoutParameter.h"

namespace cocos2d {
namespace ui {

LayoutParameter* LayoutParameter::create() {
    auto* parameter = new LayoutParameter();
    parameter->autorelease();
    return parameter;
}

LayoutParameter* LayoutParameter::clone() {
    LayoutParameter* copy = createCloneInstance();
    copy->copyProperties(this);
    return copy;
}

LayoutParameter* LayoutParameter::createCloneInstance() { return create(); }

void LayoutParameter::copyProperties(LayoutParameter* model) {
    if (model) margin_ = model->margin_;
}

} // namespace ui
} // namespace cocos2d
