#pragma once

#include "events/EventMouse.h"
#include "math/Vec2.h"

#include <map>

namespace cocos2d {

class GLView;
class Touch;

// Input of a view, given in frame pixels with the origin top left (as the
// window reports it; headless tests inject it the same way), taken through
// the viewport and scale into the scene's points and handed to the
// director's dispatcher: touches to the touch listeners (one Touch per
// finger id), buttons, moves and scrolls as mouse events that remember
// where the cursor was and where the press began, keys as keyboard events
// with the engine's key codes. Main thread only.
class ViewInput {
public:
    // Fingers that may be down at once; further ones are not followed.
    static constexpr int MAX_TOUCHES = 10;

    explicit ViewInput(GLView* view) : view_(view) {}
    ~ViewInput();
    ViewInput(const ViewInput&) = delete;
    ViewInput& operator=(const ViewInput&) = delete;

    void touchesBegan(int count, const int ids[], const float xs[], const float ys[]);
    void touchesMoved(int count, const int ids[], const float xs[], const float ys[]);
    void touchesEnded(int count, const int ids[], const float xs[], const float ys[]);
    void touchesCancelled(int count, const int ids[], const float xs[], const float ys[]);

    // The left button also touches (id 0) while it is down.
    void mouseButton(int button, bool pressed, float x, float y);
    void mouseMoved(float x, float y);
    void mouseScrolled(float x, float y, float scrollX, float scrollY);
    // A key of the window system (GLFW's numbers) pressed or released.
    void windowKey(int windowKey, bool pressed);
    // Text input for the input-method dispatcher: a character typed, and
    // the editing keys (Backspace deletes, Enter ends input) pressed or
    // repeated.
    void windowCharacter(unsigned int codePoint);
    void windowEditingKey(int windowKey);
    // The engine's key code of a window-system key (0 when it has none).
    static int keyCodeOf(int windowKey);

    // Forgets every finger and the held button (the window closed).
    void reset();

private:
    enum class Phase { BEGAN, MOVED, ENDED, CANCELLED };
    void dispatchTouches(Phase phase, int count, const int ids[], const float xs[], const float ys[]);
    // A frame pixel (origin top left) in view points, and in the scene's.
    Vec2 viewPoint(float x, float y) const;
    Vec2 scenePoint(float x, float y) const;
    void dispatchMouse(EventMouse::MouseEventType type, float x, float y, int button, float scrollX, float scrollY);

    GLView* view_;
    std::map<int, Touch*> touches_;
    bool leftButtonDown_ = false;
    Vec2 mousePoint_;
    Vec2 mouseViewPoint_;
    Vec2 pressPoint_;
    Vec2 pressViewPoint_;
};

} // namespace cocos2d
