#include "ui/RichText.h"

namespace cocos2d {
namespace ui {

RichText* RichText::create() {
    auto* widget = new RichText();
    widget->autorelease();
    return widget;
}

Widget* RichText::createCloneInstance() { return create(); }

} // namespace ui
} // namespace cocos2d
