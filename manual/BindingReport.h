#pragma once

#include <jsapi.h>

// The binding form of a failure: two lines through the engine's log
// ("jsb: ERROR: File %s: Line: %d, Function: %s", then the message), then the
// message as a script error unless an exception is already pending. The
// file is the unit's source path as the original build named it.
void jsbReportError(JSContext* cx, const char* unitFile, int line, const char* function, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

// A script error alone (no log lines), for the reports that take no binding
// form; as above, an exception already pending (a conversion's own) stays.
void jsbRaiseError(JSContext* cx, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Reports in the binding form from a unit that defines `unitSourcePath`.
#define JSB_REPORT(cx, function, ...) jsbReportError(cx, unitSourcePath, __LINE__, function, __VA_ARGS__)
