/*
 * Turns script values into Chipmunk vectors, bounding boxes and vertex lists, and turns vectors
 * and boxes back into new script objects. The readers make an object of the value, fetch its
 * properties or elements, convert those to numbers and write *out as their last step, so a false
 * return leaves the caller's value untouched. The writers share plainObject, which pairs a table
 * of names with a table of values by position.
 */
#include "chipmunk/PhysicsConversions.h"

#include "BindingReport.h"
#include "chipmunk/PhysicsClass.h"
#include "ConversionSupport.h"

#include <js/Array.h>
#include <js/Conversions.h>

namespace {

// Gives false in every case, so a reader can report and fail in one return statement; the line is
// a parameter because __LINE__ in here would name this helper and not the failing check.
bool report(JSContext* cx, int line, const char* function, const char* message) {
    jsbReportError(cx, jsb::physics::manualUnit, line, function, "%s", message);
    return false;
}

JS::Value plainObject(JSContext* cx, const char* const* names, const double* values, size_t count) {
    // Rooted because defining a property can run a collection, which could otherwise free or move
    // the object before it is returned.
    JS::RootedObject object(cx, JS_NewPlainObject(cx));
    if (!object) return JS::UndefinedValue();
    for (size_t i = 0; i < count; ++i) {
        JS::RootedValue number(cx, JS::NumberValue(values[i]));
        if (!JS_DefineProperty(cx, object, names[i], number, JSPROP_ENUMERATE | JSPROP_PERMANENT))
            return JS::UndefinedValue();
    }
    return JS::ObjectValue(*object);
}

} // namespace

bool jsval_to_cpVect(JSContext* cx, JS::HandleValue value, cpVect* out) {
    JS::RootedObject object(cx);
    if (!JS_ValueToObject(cx, value, &object)) return false;
    // JS_ValueToObject succeeds with a null object for null and undefined, so its success alone
    // does not prove that there is something to read.
    if (!object) return report(cx, __LINE__, "jsval_to_cpVect", "Not a valid JS object");
    JS::RootedValue x(cx), y(cx);
    const bool readX = JS_GetProperty(cx, object, "x", &x);
    const bool readY = JS_GetProperty(cx, object, "y", &y);
    if (!readX || !readY) return false;
    double numbers[2];
    if (!conversion::toNumber(cx, x, &numbers[0]) || !conversion::toNumber(cx, y, &numbers[1])) return false;
    *out = cpv(numbers[0], numbers[1]);
    return true;
}

bool jsval_to_cpBB(JSContext* cx, JS::HandleValue value, cpBB* out) {
    static const char* const names[] = {"l", "b", "r", "t"};
    JS::RootedObject object(cx);
    if (!JS_ValueToObject(cx, value, &object))
        return report(cx, __LINE__, "jsval_to_cpBB", "Error converting value to object");
    if (!object) return report(cx, __LINE__, "jsval_to_cpBB", "Not a valid JS object");
    JS::RootedValueArray<4> values(cx);
    bool read = true;
    // &= does not short-circuit: all four reads run and a failure counts after the last one, and
    // the conversions below work the same way. The order of names is the l, b, r, t order that
    // cpBBNew takes.
    for (size_t i = 0; i < 4; ++i) read &= JS_GetProperty(cx, object, names[i], values[i]);
    if (!read) return report(cx, __LINE__, "jsval_to_cpBB", "Error obtaining point properties");
    double numbers[4];
    bool converted = true;
    for (size_t i = 0; i < 4; ++i) converted &= conversion::toNumber(cx, values[i], &numbers[i]);
    if (!converted) return report(cx, __LINE__, "jsval_to_cpBB", "Error converting value to numbers");
    *out = cpBBNew(numbers[0], numbers[1], numbers[2], numbers[3]);
    return true;
}

bool jsval_to_array_of_cpvect(JSContext* cx, JS::HandleValue value, std::vector<cpVect>* out) {
    JS::RootedObject array(cx);
    if (!JS_ValueToObject(cx, value, &array))
        return report(cx, __LINE__, "jsval_to_array_of_cpvect", "Error converting value to object");
    bool isArray = false;
    if (!array || !JS::IsArrayObject(cx, array, &isArray) || !isArray)
        return report(cx, __LINE__, "jsval_to_array_of_cpvect", "Object must be an array");
    uint32_t length = 0;
    if (!JS::GetArrayLength(cx, array, &length)) return false;
    if (length % 2 != 0) return report(cx, __LINE__, "jsval_to_array_of_cpvect", "Array lenght should be even");
    // Checked before the vector is sized, since the length comes from the script and decides the
    // allocation.
    if (!conversion::checkCopyLength(cx, length)) return false;
    std::vector<cpVect> verts(length / 2);
    JS::RootedValue element(cx);
    // Even indices fill x and odd ones y: [1, 2, 3, 4] gives (1, 2) and (3, 4), with index 3
    // landing in verts[1].y. The even length tested above gives the last x its y.
    for (uint32_t index = 0; index < length; ++index) {
        if (!JS_GetElement(cx, array, index, &element)) return false;
        double number = 0.0;
        if (!conversion::toNumber(cx, element, &number))
            return report(cx, __LINE__, "jsval_to_array_of_cpvect", "Error converting value to nsobject");
        (index % 2 == 0 ? verts[index / 2].x : verts[index / 2].y) = number;
    }
    *out = std::move(verts);
    return true;
}

JS::Value jsval_from_cpVect(JSContext* cx, cpVect vector) {
    static const char* const names[] = {"x", "y"};
    const double values[] = {vector.x, vector.y};
    return plainObject(cx, names, values, 2);
}

JS::Value jsval_from_cpBB(JSContext* cx, cpBB box) {
    static const char* const names[] = {"l", "b", "r", "t"};
    const double values[] = {box.l, box.b, box.r, box.t};
    return plainObject(cx, names, values, 4);
}
