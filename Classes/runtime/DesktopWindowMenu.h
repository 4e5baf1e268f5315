#pragma once

#include "math/Geometry.h"

#include <set>
#include <string>
#include <vector>

namespace cocos2d {
class GLViewImpl;
}
namespace platform {
class SingleInstanceLock;
}

namespace runtime {

// The debug window's menu as a model: GLFW windows have no menus, so the
// commands come from keys and the console, and the check marks are state
// that the model keeps. It creates the window's view, keeps its frame size,
// orientation, zoom and always-on-top flag in step with the marks, and
// answers the menu's commands.
class DesktopWindowMenu {
public:
    enum Command : int {
        PORTRAIT = 32775,
        LANDSCAPE = 32776,
        ABOUT = 32778,
        EXIT = 32779,
        RESTART = 32784,
        ZOOM_ACTUAL = 32785,
        ZOOM_75 = 32786,
        ZOOM_50 = 32787,
        ZOOM_25 = 32788,
        KEEP_WINDOW_TOP = 32793,
        // Screen-size preset i of the settings is FIRST_SCREEN_SIZE + i.
        FIRST_SCREEN_SIZE = 30001,
    };

    struct Item {
        std::string popup;
        std::string title;
        int command;
    };

    // The menu of the program's debug window.
    static DesktopWindowMenu& instance();

    DesktopWindowMenu();

    // Once only: the view of the window (the frame's longer side across in
    // landscape), given to the director; the always-on-top flag comes from
    // the runtime settings.
    void createView(const std::string& title, float width, float height, bool landscape, float zoomFactor);
    // Puts the settings' screen sizes at the top of the View pop-up.
    void addScreenSizeItems();

    // A menu command, dispatched as the window's menu would.
    void onCommand(int command);
    // A key pressed in the window: F5 restarts the program.
    void onKeyPressed(int keyCode);

    void chooseScreenSize(int command);
    void chooseOrientation(int command);
    void chooseZoom(int command);
    // Sets the view's frame from the stored size and orientation, keeping
    // the design resolution, then the marks.
    void applyFrame();
    void refreshChecks();
    // The About box's texts, written to the log.
    void showAbout();
    // Starts a new copy of the program and ends this one with exit code -1
    // (255); the single-instance lock passes to the copy. When the copy
    // cannot start, the lock is taken again and the program goes on.
    void relaunch();
    // Closes the window as its close button would (headless: ends the
    // director).
    void closeWindow();

    // The lock that relaunch hands over (the process entry's).
    void setInstanceLock(platform::SingleInstanceLock* lock) { instanceLock_ = lock; }

    bool isChecked(int command) const { return checked_.count(command) != 0; }
    const std::vector<Item>& items() const { return items_; }
    bool isLandscape() const { return landscape_; }
    bool isAlwaysOnTop() const { return alwaysOnTop_; }
    // The longer side first from createView; a screen size as its preset
    // stores it.
    const cocos2d::Size& frameSize() const { return frameSize_; }

private:
    cocos2d::GLViewImpl* view() const;

    bool created_ = false;
    bool landscape_ = true;
    bool alwaysOnTop_ = false;
    cocos2d::Size frameSize_;
    std::vector<Item> items_;
    std::set<int> checked_;
    platform::SingleInstanceLock* instanceLock_ = nullptr;
};

} // namespace runtime
