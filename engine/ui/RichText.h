#pragma once

#include "ui/Widget.h"

namespace cocos2d {
namespace ui {

// A widget that lays runs of text, pictures and nodes out in lines. Its
// elements come with the text widgets; so far it is a plain widget that
// scripts can make and subclass.
class RichText : public Widget {
public:
    static RichText* create();

protected:
    Widget* createCloneInstance() override;
};

} // namespace ui
} // namespace cocos2d
