#pragma once

namespace cocos2d {

// One sample of the accelerometer: the three axes and when it was taken.
struct Acceleration {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0;
};

} // namespace cocos2d
