#include "ui/Text.h"

namespace cocos2d {
namespace ui {

Text* Text::create() {
    auto* widget = new Text();
    widget->autorelease();
    return widget;
}

Widget* Text::createCloneInstance() { return create(); }

} // namespace ui
} // namespace cocos2d
