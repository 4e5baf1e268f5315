/*
 * Publishes the global object "gl" with its native functions and registers the GLNode class on
 * "cc". The two function tables are merged into one ordered list, and each row becomes a
 * read-only, permanent property.
 */
#include "jsb_opengl_manual.h"

#include "BindingClass.h"
#include "opengl/GLFunctionRows.h"
#include "opengl/GLNodeClass.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The lead hand-written row, then every other row by its native's name.
std::vector<jsb::gl::FunctionRow> glRowsInOrder() {
    using jsb::gl::FunctionRow;
    const FunctionRow* hand = jsb::gl::handWrittenFunctionRows;
    const FunctionRow* plain = jsb::gl::generatedFunctionRows;
    // Leaves out the first row, which goes back in front after the sort, so the hand-written table
    // must not be empty. With 20 and 107 rows, 126 are sorted and 127 returned.
    std::vector<FunctionRow> rows(hand + 1, hand + jsb::gl::handWrittenFunctionCount);
    rows.insert(rows.end(), plain, plain + jsb::gl::generatedFunctionCount);
    std::sort(rows.begin(), rows.end(), [](const FunctionRow& a, const FunctionRow& b) {
        return std::strcmp(a.nativeName, b.nativeName) < 0;
    });
    rows.insert(rows.begin(), hand[0]);
    return rows;
}

} // namespace

void gl_registerAll(JSContext* cx, JS::HandleObject global) {
    JS::RootedObject gl(cx, JS_NewPlainObject(cx));
    // If the object cannot be made, "gl" is set to null and the functions are skipped.
    JS::RootedValue glValue(cx, gl ? JS::ObjectValue(*gl) : JS::NullValue());
    JS_SetProperty(cx, global, "gl", glValue);
    JS::RootedObject cc(cx);
    jsb::ensureNamespaceObject(cx, global, "cc", &cc);
    if (cc) js_cocos2dx_GLNode_register(cx, cc);
    if (gl) {
        constexpr unsigned attributes = JSPROP_ENUMERATE | JSPROP_READONLY | JSPROP_PERMANENT;
        for (const jsb::gl::FunctionRow& row : glRowsInOrder()) {
            JS_DefineFunction(cx, gl, row.scriptName, row.native, row.length, attributes);
        }
    }
    JS_ClearPendingException(cx);
}
