#include "ui/TextAtlas.h"

namespace cocos2d {
namespace ui {

TextAtlas* TextAtlas::create() {
    auto* widget = new TextAtlas();
    widget->autorelease();
    return widget;
}

Widget* TextAtlas::createCloneInstance() { return create(); }

} // namespace ui
} // namespace cocos2d
