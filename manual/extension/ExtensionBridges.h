#pragma once

// Calls from the extension bridges into their script objects.

#include <jsapi.h>

namespace extensionBridges {

// Calls the object's named function (when it has one) with the arguments,
// in the host's global; a failure is reported and cleared, so it never
// reaches the engine caller. False when the object has no such function or
// the call failed.
bool callMethod(JSObject* owner, const char* name, const JS::HandleValueArray& args, JS::MutableHandleValue result);

// The script object of an engine object as a value, or null when it has none.
JS::Value scriptObjectOf(void* native);

} // namespace extensionBridges
