#pragma once

#include "2d/Node.h"

namespace cocos2d {
namespace ui {

// The base of the user-interface controls: a node that can take the focus.
class Widget : public Node {
public:
    static Widget* create();
};

} // namespace ui
} // namespace cocos2d
