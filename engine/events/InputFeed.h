#pragma once

#include "events/EventMouse.h"
#include "events/EventTouch.h"
#include "math/Vec2.h"

#include <cstdint>
#include <map>

namespace cocos2d {

class Touch;

// Where window input enters the engine. The window layer calls it with
// points in the view's own pixels (origin top left); the feed turns them into
// the scene's points (origin bottom left, design resolution) through the
// director's GL view, keeps one Touch per finger id, and hands the events to
// the director's event dispatcher. Main thread only.
class InputFeed {
public:
    static constexpr int MAX_TOUCHES = 10;

    static InputFeed* getInstance();

    void handleTouchesBegin(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const intptr_t ids[], const float xs[], const float ys[]);

    void handleMouseDown(float x, float y, int button);
    void handleMouseUp(float x, float y, int button);
    void handleMouseMove(float x, float y);
    void handleMouseScroll(float x, float y, float scrollX, float scrollY);

    void handleKey(int keyCode, bool pressed);

    // A point of the view in the scene's points.
    Vec2 viewToScene(float x, float y) const;

    // Forgets every finger (the touches go with the view).
    void reset();

private:
    void dispatchTouches(EventTouch::EventCode code, int count, const intptr_t ids[], const float xs[],
                         const float ys[]);
    Touch* touchFor(EventTouch::EventCode code, intptr_t id);
    void dispatchMouse(EventMouse::MouseEventType type, float x, float y, int button, float scrollX, float scrollY);

    std::map<intptr_t, Touch*> touches_;
    Vec2 mousePoint_;
    Vec2 mouseViewPoint_;
    Vec2 pressPoint_;
    Vec2 pressViewPoint_;
};

} // namespace cocos2d
