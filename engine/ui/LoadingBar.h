#pragma once

#include "ui/Widget.h"

namespace cocos2d {
namespace ui {

// A bar that shows a share of its picture. Its picture and share come with
// the bar widgets; so far it is a plain widget that scripts can make and
// subclass.
class LoadingBar : public Widget {
public:
    static LoadingBar* create();

protected:
    Widget* createCloneInstance() override;
};

} // namespace ui
} // namespace cocos2d
