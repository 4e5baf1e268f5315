#pragma once

#include "base/Ref.h"

namespace cocos2d {
namespace ui {

// One element of a rich text: a run of text, a picture or a node. Its
// settings come with the rich text; so far the kinds are classes that
// scripts can make and subclass.
class RichElement : public Ref {
public:
    RichElement() = default;
};

} // namespace ui
} // namespace cocos2d
