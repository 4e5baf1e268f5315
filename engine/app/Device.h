#pragma once

namespace cocos2d {

// The machine the program runs on. Desktops have no accelerometer: its
// switch and interval are kept but no sample arrives unless a script
// dispatches one. Keeping the screen on is a flag the desktop ignores.
class Device {
public:
    static void setAccelerometerEnabled(bool enabled);
    static bool isAccelerometerEnabled();
    static void setAccelerometerInterval(float interval);
    static float getAccelerometerInterval();
    static void setKeepScreenOn(bool keepScreenOn);
    static bool isKeepScreenOn();
    // 96 dots per inch times the window's content scale; 96 without a window.
    static int getDPI();

private:
    Device() = delete;
};

} // namespace cocos2d
