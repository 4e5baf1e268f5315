#pragma once

#include "events/EventListener.h"

#include <functional>
#include <vector>

namespace cocos2d {

class EventTouch;
class Touch;

// Receives touches one at a time. A touch whose began handler answers true
// is claimed: its moves, end and cancellation then come to this listener,
// and when the listener swallows touches, to no listener after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__cc_touch_one_by_one";

    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() = default;

    bool init();
    EventListenerTouchOneByOne* clone() override;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }
    bool checkAvailable() override { return static_cast<bool>(onTouchBegan); }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    void handleEvent(EventTouch* event);
    // True when this listener holds the touch (claimed now or earlier).
    bool handleTouch(Touch* touch, EventTouch* event);
    bool isClaimed(Touch* touch) const;
    void unclaim(Touch* touch);

    bool swallowTouches_ = false;
    std::vector<Touch*> claimedTouches_;
};

} // namespace cocos2d
