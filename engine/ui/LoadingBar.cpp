#include "ui/LoadingBar.h"

namespace cocos2d {
namespace ui {

LoadingBar* LoadingBar::create() {
    auto* widget = new LoadingBar();
    widget->autorelease();
    return widget;
}

Widget* LoadingBar::createCloneInstance() { return create(); }

} // namespace ui
} // namespace cocos2d
