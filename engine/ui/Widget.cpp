#include "ui/Widget.h"

namespace cocos2d {
namespace ui {

Widget* Widget::create() {
    auto* widget = new Widget();
    widget->autorelease();
    return widget;
}

} // namespace ui
} // namespace cocos2d
