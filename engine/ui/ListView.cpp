#include "ui/ListView.h"

namespace cocos2d {
namespace ui {

ListView* ListView::create() {
    auto* widget = new ListView();
    widget->autorelease();
    return widget;
}

Widget* ListView::createCloneInstance() { return create(); }

} // namespace ui
} // namespace cocos2d
