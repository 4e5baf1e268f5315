#pragma once

#include "ui/Layout.h"

namespace cocos2d {
namespace ui {

// A layout of pages turned by swiping. Its pages and turning come with the
// scrolling widgets; so far it keeps its listeners of page turns.
class PageView : public Layout {
public:
    using EventType = PageViewEventType;
    using ccPageViewCallback = std::function<void(Ref*, EventType)>;

    static PageView* create();

    void addEventListener(const ccPageViewCallback& callback) { listeners_.setCallback(callback); }
    void addEventListenerPageView(Ref* target, SEL_WidgetEvent selector) { listeners_.setTarget(target, selector); }

protected:
    Widget* createCloneInstance() override;

private:
    WidgetEventListeners<EventType> listeners_;
};

} // namespace ui
} // namespace cocos2d
