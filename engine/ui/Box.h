#pragma once

#include "ui/Layout.h"

namespace cocos2d {
namespace ui {

// A layout that places its children one way from the start: HBox from the
// left, VBox from the top down, RelativeBox relative to each other.
template <LayoutType Kind>
class Box : public Layout {
public:
    static Box* create() {
        auto* box = new Box();
        box->autorelease();
        return box;
    }
    static Box* create(const Size& size) {
        Box* box = create();
        box->initWithSize(size);
        return box;
    }
    Box() { setLayoutType(Kind); }

    virtual bool initWithSize(const Size& size) {
        setContentSize(size);
        return true;
    }

protected:
    Widget* createCloneInstance() override { return create(); }
};

using HBox = Box<LayoutType::HORIZONTAL>;
using VBox = Box<LayoutType::VERTICAL>;
using RelativeBox = Box<LayoutType::RELATIVE>;

} // namespace ui
} // namespace cocos2d
