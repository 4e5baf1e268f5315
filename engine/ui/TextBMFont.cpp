#include "ui/TextBMFont.h"

namespace cocos2d {
namespace ui {

TextBMFont* TextBMFont::create() {
    auto* widget = new TextBMFont();
    widget->autorelease();
    return widget;
}

Widget* TextBMFont::createCloneInstance() { return create(); }

} // namespace ui
} // namespace cocos2d
