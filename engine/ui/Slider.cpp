#include "ui/Slider.h"

namespace cocos2d {
namespace ui {

Slider* Slider::create() {
    auto* widget = new Slider();
    widget->autorelease();
    return widget;
}

Widget* Slider::createCloneInstance() { return create(); }

} // namespace ui
} // namespace cocos2d
