#pragma once

// The generated extension unit: controls, scroll and table views and the
// assets manager in "cc".

#include "BindingClass.h"

#include <jsapi.h>

// Publishes the extension classes in "cc".
void jsb_cocos2dx_extension_auto_registerAll(JSContext* cx, JS::HandleObject global);

// The "__nativeObj" property that every prototype of the unit carries.
extern const JSPropertySpec js_cocos2dx_extension_propertyTable[];

// The unit's own constructor for a class that scripts may not construct:
// it fails as refusingConstructor does.
bool js_cocos2dx_extension_refusingConstructor(JSContext* cx, unsigned argc, JS::Value* vp);

// The unit's classes in the order of registration, parents first.
#define JSB_EXTENSION_CLASS_LIST(X)                                                                            \
    X(AssetsManagerEx) X(Control) X(ControlHuePicker) X(TableViewCell) X(ControlStepper) X(ControlColourPicker) \
    X(ControlButton) X(ControlSlider) X(ControlSaturationBrightnessPicker) X(ScrollView) X(Manifest)            \
    X(ControlPotentiometer) X(EventAssetsManagerEx) X(TableView) X(EventListenerAssetsManagerEx) X(ControlSwitch)

#define JSB_DECLARE_EXTENSION_CLASS(Class) JSB_DECLARE_CLASS(js_cocos2dx_extension, Class)
JSB_EXTENSION_CLASS_LIST(JSB_DECLARE_EXTENSION_CLASS)
