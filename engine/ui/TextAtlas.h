#pragma once

#include "ui/Widget.h"

namespace cocos2d {
namespace ui {

// A widget that shows text from a character map. Its map and text come with
// the text widgets; so far it is a plain widget that scripts can make and
// subclass.
class TextAtlas : public Widget {
public:
    static TextAtlas* create();

protected:
    Widget* createCloneInstance() override;
};

} // namespace ui
} // namespace cocos2d
