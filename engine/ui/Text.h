#pragma once

#include "ui/Widget.h"

namespace cocos2d {
namespace ui {

// A widget that shows text. Its fonts, text and effects come with the text
// widgets; so far it is a plain widget that scripts can make and subclass.
class Text : public Widget {
public:
    static Text* create();

protected:
    Widget* createCloneInstance() override;
};

} // namespace ui
} // namespace cocos2d
