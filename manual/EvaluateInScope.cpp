/*
 * Runs script text at once inside the realm of the given scope; a failed run goes to the host's
 * exception reporter, so callers see only a value or undefined.
 */
#include "EvaluateInScope.h"

#include "ScriptingCore.h"

#include <cstring>
#include <js/CompilationAndEvaluation.h>
#include <js/SourceText.h>

JS::Value evaluateInScope(JSContext* cx, JS::HandleObject scope, const char* source) {
    JSAutoRealm realm(cx, scope);
    JS::CompileOptions options(cx);
    options.setFileAndLine("(string)", 1);
    JS::SourceText<mozilla::Utf8Unit> text;
    JS::RootedValue result(cx);
    // The source stays the caller's buffer.
    if (!text.init(cx, source, std::strlen(source), JS::SourceOwnership::Borrowed)) return JS::UndefinedValue();
    if (!JS::Evaluate(cx, options, text, &result)) {
        reportOrClearPendingException(cx);
        return JS::UndefinedValue();
    }
    return result;
}
