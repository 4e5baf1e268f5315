#pragma once

#include "math/Vec2.h"

#include <map>

namespace cocos2d {

class GLView;
class Touch;

// Input of a view, given in frame pixels with the origin top left (as the
// window reports it; headless tests inject it the same way), taken through
// the viewport and scale into the scene's points and dispatched: touches to
// the touch listeners, buttons, moves and scrolls as mouse events, keys as
// keyboard events with the engine's key codes.
class ViewInput {
public:
    // Touches that may be down at once.
    static constexpr int MAX_TOUCHES = 15;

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
    // The engine's key code of a window-system key (0 when it has none).
    static int keyCodeOf(int windowKey);

private:
    enum class Phase { BEGAN, MOVED, ENDED, CANCELLED };
    void dispatchTouches(Phase phase, int count, const int ids[], const float xs[], const float ys[]);
    // A frame pixel (origin top left) in view points, and in the scene's.
    Vec2 viewPoint(float x, float y) const;
    Vec2 scenePoint(float x, float y) const;

    GLView* view_;
    std::map<int, Touch*> touches_;
    bool leftButtonDown_ = false;
};

} // namespace cocos2d
