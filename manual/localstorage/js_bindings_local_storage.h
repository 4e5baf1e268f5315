#pragma once

#include <jsapi.h>

// Publishes "sys" with "localStorage" (getItem, setItem, removeItem, clear)
// and opens the engine's local storage; the host closes it at shut-down.
void localStorage_registerAll(JSContext* cx, JS::HandleObject global);

bool JSB_localStorageGetItem(JSContext* cx, unsigned argc, JS::Value* vp);
bool JSB_localStorageSetItem(JSContext* cx, unsigned argc, JS::Value* vp);
bool JSB_localStorageRemoveItem(JSContext* cx, unsigned argc, JS::Value* vp);
bool JSB_localStorageClear(JSContext* cx, unsigned argc, JS::Value* vp);
