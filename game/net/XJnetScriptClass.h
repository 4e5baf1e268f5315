#pragma once

#include <jsapi.h>

// Defines the global class "XJnet" (its constructor, twelve functions and
// nine properties over the one native) and returns its prototype; null,
// with the failure reported, when the class cannot be made.
JSObject* defineXJnetClass(JSContext* cx, JS::HandleObject global);
