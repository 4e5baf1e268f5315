#pragma once

#include <jsapi.h>

// Evaluates the text as a script in the scope object (a global), under the file name
// "(string)" at line 1; its value, or undefined when the evaluation fails
// (the failure is reported).
JS::Value evaluateInScope(JSContext* cx, JS::HandleObject scope, const char* source);
