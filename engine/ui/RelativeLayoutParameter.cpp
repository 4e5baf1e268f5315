/*
 * Makes autoreleased relative placements and copies them; a clone starts with default values, and
 * copyProperties fills in its alignment and names.
 */
#include "ui/RelativeLayoutParameter.h"

namespace cocos2d {
namespace ui {

RelativeLayoutParameter* RelativeLayoutParameter::create() {
    auto* parameter = new RelativeLayoutParameter();
    parameter->autorelease();
    return parameter;
}

LayoutParameter* RelativeLayoutParameter::createCloneInstance() { return create(); }

void RelativeLayoutParameter::copyProperties(LayoutParameter* model) {
    LayoutParameter::copyProperties(model);
    auto* relative = dynamic_cast<RelativeLayoutParameter*>(model);
    // A model of another kind leaves the alignment and both names unchanged.
    if (!relative) return;
    align_ = relative->align_;
    relativeName_ = relative->relativeName_;
    relativeToWidgetName_ = relative->relativeToWidgetName_;
}

} // namespace ui
} // namespace cocos2d
