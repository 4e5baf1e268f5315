/*
 * Formats printf-style messages and raises them as script errors, with or without log lines first;
 * an exception already pending is kept.
 */
#include "BindingReport.h"

#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

std::string formatted(const char* format, va_list args) {
    va_list copy;
    // Measuring consumes a va_list, so it runs on a copy and args stays fresh for the write. For
    // "%d" with 42 the length is 2 and the write gets 3 bytes, the terminator landing on the
    // string's own.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

} // namespace

void jsbReportError(JSContext* cx, const char* unitFile, int line, const char* function, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string message = formatted(format, args);
    va_end(args);
    cocos2d::log("jsb: ERROR: File %s: Line: %d, Function: %s", unitFile, line, function);
    cocos2d::log("%s", message.c_str());
    if (!JS_IsExceptionPending(cx)) JS_ReportErrorUTF8(cx, "%s", message.c_str());
}

void jsbRaiseError(JSContext* cx, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string message = formatted(format, args);
    va_end(args);
    if (!JS_IsExceptionPending(cx)) JS_ReportErrorUTF8(cx, "%s", message.c_str());
}
