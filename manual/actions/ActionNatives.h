#pragma once

#include "FailedCalls.h"

#include <jsapi.h>

// The hand-written action natives: "create" of "Sequence" and "Spawn",
// "easing", "repeat", "repeatForever" and "_speed" of "ActionInterval", and
// the point-list "create" and "initWithDuration" of the Bezier, cardinal
// spline and Catmull-Rom actions. Installed after the core classes.
void registerActionCompositionNatives(JSContext* cx);
void registerCurveActionNatives(JSContext* cx);
// "create" and "initWithFunction" of "CallFunc", with a script callback.
void registerFunctionActionNatives(JSContext* cx);

// What both units share: the report path of the hand-written unit, and the
// class object behind a prototype.
namespace action_natives {

constexpr char unitSourcePath[] = "..\\manual\\cocos2d_specifics.cpp";

// Defines the functions on the class object whose prototype is given; a
// class that was not registered gets nothing.
void defineStatic(JSContext* cx, JSObject* prototype, const char* name, JSNative native, unsigned length);
void defineMethod(JSContext* cx, JSObject* prototype, const char* name, JSNative native, unsigned length);

} // namespace action_natives
