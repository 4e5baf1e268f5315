// "Device": the machine's accelerometer switch, screen and DPI, as static
// functions; scripts make no device of their own.
#include "auto/cocos2dx/CoreUnit.h"

#include "app/Device.h"

namespace {

using cocos2d::Device;
using namespace jsb;

} // namespace

// Binds the device functions as calls on the class itself, so a script needs no object to use
// them. The rows use the static wrapper, which has no object to unpack, and the calls go straight
// to the engine's functions.
#define JSB_DEVICE_STATICS(F)                                                                                       \
    F("setAccelerometerEnabled", js_cocos2dx_Device_setAccelerometerEnabled,                                        \
      (Static<&Device::setAccelerometerEnabled>))                                                                   \
    F("setAccelerometerInterval", js_cocos2dx_Device_setAccelerometerInterval,                                      \
      (Static<&Device::setAccelerometerInterval>))                                                                  \
    F("setKeepScreenOn", js_cocos2dx_Device_setKeepScreenOn, (Static<&Device::setKeepScreenOn>))                   \
    F("getDPI", js_cocos2dx_Device_getDPI, (Static<&Device::getDPI>))

// The table for objects is empty and the real one goes in the last place, which is the one for
// statics. The constructor is guardedConstructor here, not the refusingConstructor that the
// configuration and the director use.
JSB_DEFINE_CLASS(js_cocos2dx, Device, "Device", Device, "cocos2d::Device", jsb::noParent,
                 guardedConstructor<Device>, JSB_NO_FUNCTIONS, JSB_DEVICE_STATICS)
