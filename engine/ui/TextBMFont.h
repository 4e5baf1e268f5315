#pragma once

#include "ui/Widget.h"

namespace cocos2d {
namespace ui {

// A widget that shows text in a bitmap font. Its font and text come with the
// text widgets; so far it is a plain widget that scripts can make and subclass.
class TextBMFont : public Widget {
public:
    static TextBMFont* create();

protected:
    Widget* createCloneInstance() override;
};

} // namespace ui
} // namespace cocos2d
