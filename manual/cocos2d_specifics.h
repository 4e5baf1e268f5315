#pragma once

#include <jsapi.h>

// Publishes the hand-written additions to "cc" and its classes.
void cocos2d_specifics_registerAll(JSContext* cx, JS::HandleObject global);

// The lifecycle methods of the Node and Component prototypes, which scripts
// reach from their own overrides: each runs the native method of `this`.
// The host compares an object's methods with them to tell a script's own.
bool nodeOnEnterBase(JSContext* cx, unsigned argc, JS::Value* vp);
bool nodeOnExitBase(JSContext* cx, unsigned argc, JS::Value* vp);
bool nodeOnEnterTransitionDidFinishBase(JSContext* cx, unsigned argc, JS::Value* vp);
bool nodeOnExitTransitionDidStartBase(JSContext* cx, unsigned argc, JS::Value* vp);
bool componentOnEnterBase(JSContext* cx, unsigned argc, JS::Value* vp);
bool componentOnExitBase(JSContext* cx, unsigned argc, JS::Value* vp);
