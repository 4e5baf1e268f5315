#pragma once

#include "ui/RichElement.h"

namespace cocos2d {
namespace ui {

// A node of a rich text.
class RichElementCustomNode : public RichElement {
public:
    RichElementCustomNode() = default;
};

} // namespace ui
} // namespace cocos2d
