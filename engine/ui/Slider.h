#pragma once

#include "ui/Widget.h"

namespace cocos2d {
namespace ui {

// A bar with a thumb that sets a share. Its pictures and dragging come with
// the bar widgets; so far it keeps its listeners of share changes.
class Slider : public Widget {
public:
    using EventType = SliderEventType;
    using ccSliderCallback = std::function<void(Ref*, EventType)>;

    static Slider* create();

    void addEventListener(const ccSliderCallback& callback) { listeners_.setCallback(callback); }
    void addEventListenerSlider(Ref* target, SEL_WidgetEvent selector) { listeners_.setTarget(target, selector); }

protected:
    Widget* createCloneInstance() override;

private:
    WidgetEventListeners<EventType> listeners_;
};

} // namespace ui
} // namespace cocos2d
