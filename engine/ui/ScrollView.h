#pragma once

#include "ui/Layout.h"

namespace cocos2d {
namespace ui {

// A layout whose inner container moves under the finger. Its scrolling comes
// with the scrolling widgets; so far it keeps its listeners of scroll events.
class ScrollView : public Layout {
public:
    using EventType = ScrollViewEventType;
    using ccScrollViewCallback = std::function<void(Ref*, EventType)>;

    static ScrollView* create();

    virtual void addEventListener(const ccScrollViewCallback& callback) { listeners_.setCallback(callback); }
    void addEventListenerScrollView(Ref* target, SEL_WidgetEvent selector) { listeners_.setTarget(target, selector); }

protected:
    Widget* createCloneInstance() override;

private:
    WidgetEventListeners<EventType> listeners_;
};

} // namespace ui
} // namespace cocos2d
