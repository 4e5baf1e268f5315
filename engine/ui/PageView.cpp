#include "ui/PageView.h"

namespace cocos2d {
namespace ui {

PageView* PageView::create() {
    auto* widget = new PageView();
    widget->autorelease();
    return widget;
}

Widget* PageView::createCloneInstance() { return create(); }

} // namespace ui
} // namespace cocos2d
