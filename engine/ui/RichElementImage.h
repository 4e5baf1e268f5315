#pragma once

#include "ui/RichElement.h"

namespace cocos2d {
namespace ui {

// A picture of a rich text.
class RichElementImage : public RichElement {
public:
    RichElementImage() = default;
};

} // namespace ui
} // namespace cocos2d
