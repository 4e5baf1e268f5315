#pragma once

#include <jsapi.h>

// Defines the global class "XJnet": its constructor, twelve functions and
// nine properties over the one native. A failure is reported.
void defineXJnetClass(JSContext* cx, JS::HandleObject global);
