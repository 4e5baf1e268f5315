#pragma once

#include "ui/ScrollView.h"

namespace cocos2d {
namespace ui {

// A scroll view of items in a line. Its items and selection come with the
// scrolling widgets; so far it keeps its listeners of selections, apart from
// those of its scrolling.
class ListView : public ScrollView {
public:
    using EventType = ListViewEventType;
    using ccListViewCallback = std::function<void(Ref*, EventType)>;

    static ListView* create();

    using ScrollView::addEventListener;
    void addEventListener(const ccListViewCallback& callback) { listeners_.setCallback(callback); }
    void addEventListenerListView(Ref* target, SEL_WidgetEvent selector) { listeners_.setTarget(target, selector); }

protected:
    Widget* createCloneInstance() override;

private:
    WidgetEventListeners<EventType> listeners_;
};

} // namespace ui
} // namespace cocos2d
