#pragma once

#include "ui/RichElement.h"

namespace cocos2d {
namespace ui {

// A run of text of a rich text.
class RichElementText : public RichElement {
public:
    RichElementText() = default;
};

} // namespace ui
} // namespace cocos2d
