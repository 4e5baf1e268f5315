#pragma once

#include "base/RefPtr.h"
#include "events/EventListener.h"
#include "events/Touch.h"

#include <functional>
#include <vector>

namespace cocos2d {

class EventTouch;

// Receives touches one at a time. A touch whose began handler answers true
// is claimed: its moves, end and cancellation then come to this listener,
// and when the listener swallows touches, to no listener after it. A claim
// names the touch's contact and holds the touch, so it ends with the touch
// even when the listener did not hear the end (it was paused, or removed
// and added again), and never reaches a later touch, whatever its address.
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
    // Takes over a touch that another listener claimed (which hears it no
    // more): its moves, end and cancellation come here from now on. A touch
    // in no contact, or claimed here already, is left alone.
    void claim(Touch* touch);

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
    // Lets go of the claims whose touch ended.
    void dropEndedClaims();

    struct Claim {
        RefPtr<Touch> touch;
        unsigned long contact;
        bool stands() const { return touch->getContact() == contact; }
    };

    bool swallowTouches_ = false;
    std::vector<Claim> claims_;
};

} // namespace cocos2d
