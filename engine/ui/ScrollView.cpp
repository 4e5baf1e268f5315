#include "ui/ScrollView.h"

namespace cocos2d {
namespace ui {

ScrollView* ScrollView::create() {
    auto* widget = new ScrollView();
    widget->autorelease();
    return widget;
}

Widget* ScrollView::createCloneInstance() { return create(); }

} // namespace ui
} // namespace cocos2d
