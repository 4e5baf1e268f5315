#include "ui/TextField.h"

namespace cocos2d {
namespace ui {

TextField* TextField::create() {
    auto* widget = new TextField();
    widget->autorelease();
    return widget;
}

Widget* TextField::createCloneInstance() { return create(); }

} // namespace ui
} // namespace cocos2d
