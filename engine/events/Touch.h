#pragma once

#include "base/Ref.h"
#include "math/Vec2.h"

namespace cocos2d {

// One finger (or the mouse) on the view: its id and where it is, was and
// began. The points are kept in view coordinates (origin top left); the
// plain getters give them in the scene's, through the director.
//
// Its contact names the touch from its began to its end or cancellation by
// a number no other contact ever takes (0 when it is in none), so that what
// was said of one touch never applies to a later one, whatever its id or
// address. The dispatcher starts and ends it as it hands those events out.
class Touch : public Ref {
public:
    Touch() = default;

    int getID() const { return id_; }
    Vec2 getLocationInView() const { return point_; }
    Vec2 getPreviousLocationInView() const { return previousPoint_; }
    Vec2 getStartLocationInView() const { return startPoint_; }
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }

    // Starts a touch at a view point, or moves it there.
    void setTouchInfo(int id, float x, float y);

    unsigned long getContact() const { return contact_; }
    // A new contact, unless the touch is in one.
    void beginContact();
    void endContact() { contact_ = 0; }

private:
    int id_ = 0;
    bool started_ = false;
    unsigned long contact_ = 0;
    Vec2 point_;
    Vec2 previousPoint_;
    Vec2 startPoint_;
};

} // namespace cocos2d
