/*
 * Builds nested script values from a reader's events, with a stack of open containers. Each value
 * is attached to the innermost one as it arrives, or becomes the result when none is open.
 */
#include "ScriptListBuilder.h"

#include "ConversionSupport.h"
#include "js_manual_conversions.h"

#include <js/Array.h>

namespace {

// Marks a dict in lengths_, where an array has its next free index.
constexpr uint32_t noLength = UINT32_MAX;

} // namespace

ScriptListBuilder::ScriptListBuilder(JSContext* cx) : cx_(cx), top_(cx), open_(cx) {}

bool ScriptListBuilder::openDict() {
    JS::RootedObject dict(cx_, JS_NewPlainObject(cx_));
    return dict ? open(dict, true) : refused();
}

bool ScriptListBuilder::openArray() {
    JS::RootedObject array(cx_, JS::NewArrayObject(cx_, 0));
    return array ? open(array, false) : refused();
}

bool ScriptListBuilder::close() {
    // The container was attached to its parent when opened, so closing only pops both stacks,
    // which must stay in step.
    open_.popBack();
    lengths_.pop_back();
    return true;
}

bool ScriptListBuilder::key(const std::string& name) {
    key_ = name;
    return true;
}

bool ScriptListBuilder::scalar(cocos2d::Value&& value) {
    JS::RootedValue made(cx_, jsval_from_Value_plain(cx_, value));
    return place(made);
}

bool ScriptListBuilder::open(JS::HandleObject container, bool isDict) {
    JS::RootedValue made(cx_, JS::ObjectValue(*container));
    if (!place(made) || !open_.append(container)) return refused();
    lengths_.push_back(isDict ? noLength : 0);
    return true;
}

// The value goes to the top, under the key in the open dict, or at the end
// of the open array.
bool ScriptListBuilder::place(JS::HandleValue value) {
    if (open_.empty()) {
        top_.set(value);
        return true;
    }
    JS::RootedObject container(cx_, open_.back());
    if (lengths_.back() == noLength) {
        conversion::defineOwnProperty(cx_, container, key_, value);
        return true;
    }
    // The index advances with each element: 0, 1, 2.
    return JS_DefineElement(cx_, container, lengths_.back()++, value, JSPROP_ENUMERATE) || refused();
}

bool ScriptListBuilder::refused() {
    JS_ClearPendingException(cx_);
    return false;
}
