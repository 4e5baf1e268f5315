#pragma once

#include "2d/TextFieldTTF.h"

namespace cocos2d {
namespace ui {

// The text field that a text-field widget shows. Its limits and events come
// with the text widgets; so far it is the plain text field.
class UICCTextField : public TextFieldTTF {
public:
    UICCTextField() = default;
};

} // namespace ui
} // namespace cocos2d
