#include "ui/RelativeLayoutParameter.h"

namespace cocos2d {
namespace ui {

RelativeLayoutParameter* RelativeLayoutParameter::create() {
    auto* parameter = new RelativeLayoutParameter();
    parameter->autorelease();
    return parameter;
}

LayoutParameter* RelativeLayoutParameter::createCloneInstance() { return create(); }

} // namespace ui
} // namespace cocos2d
