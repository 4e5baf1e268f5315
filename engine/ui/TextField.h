#pragma once

#include "ui/Widget.h"

namespace cocos2d {
namespace ui {

// A widget that takes typed text. Its typing comes with the text widgets; so
// far it keeps its listeners of attach, detach, insert and delete events.
class TextField : public Widget {
public:
    using EventType = TextFieldEventType;
    using ccTextFieldCallback = std::function<void(Ref*, EventType)>;

    static TextField* create();

    void addEventListener(const ccTextFieldCallback& callback) { listeners_.setCallback(callback); }
    void addEventListenerTextField(Ref* target, SEL_WidgetEvent selector) { listeners_.setTarget(target, selector); }

protected:
    Widget* createCloneInstance() override;

private:
    WidgetEventListeners<EventType> listeners_;
};

} // namespace ui
} // namespace cocos2d
