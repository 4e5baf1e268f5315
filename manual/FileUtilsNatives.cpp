// The file-utility natives of the hand-written unit: search paths and
// resolution orders that skip what is not a string, raw file data as a byte
// array, and dictionaries read through the engine's instance.
#include "cocos2d_specifics.h"

#include "BindingReport.h"
#include "ProxyTables.h"
#include "SpecificsUnit.h"
#include "js_manual_conversions.h"

#include "files/FileUtils.h"

#include <js/Array.h>
#include <js/experimental/TypedData.h>
#include <cstring>

namespace {

using cocos2d::FileUtils;

// The lenient list form: every element that is a string, others skipped. An
// element whose getter throws refuses the list, the exception pending.
bool jsval_to_string_vector(JSContext* cx, JS::HandleValue value, std::vector<std::string>* out) {
    JS::RootedObject object(cx);
    if (!value.isNullOrUndefined() && !JS_ValueToObject(cx, value, &object)) {
        JSB_REPORT(cx, "jsval_to_string_vector", "Error converting value to object");
        return false;
    }
    bool isArray = false;
    if (!object || !JS::IsArrayObject(cx, object, &isArray) || !isArray) {
        JSB_REPORT(cx, "jsval_to_string_vector", "Object must be an array");
        return false;
    }
    uint32_t length = 0;
    if (!JS::GetArrayLength(cx, object, &length)) return false;
    for (uint32_t i = 0; i < length; ++i) {
        JS::RootedValue element(cx);
        std::string text;
        if (!JS_GetElement(cx, object, i, &element)) return false;
        if (element.isString() && jsval_to_string(cx, element, &text)) out->push_back(text);
    }
    return true;
}

// The file utilities behind `this`; reported when there are none.
FileUtils* thisFileUtils(JSContext* cx, const JS::CallArgs& args, const char* native) {
    ProxyRecord* record = args.thisv().isObject() ? jsb_find_proxy_by_object(&args.thisv().toObject()) : nullptr;
    auto* self = record && record->ref ? dynamic_cast<FileUtils*>(record->ref) : nullptr;
    if (!self) JSB_REPORT(cx, native, "Invalid Native Object");
    return self;
}

bool countIs(JSContext* cx, const JS::CallArgs& args, unsigned expected) {
    if (args.length() == expected) return true;
    jsbRaiseError(cx, "wrong number of arguments: %u, was expecting %u", args.length(), expected);
    return false;
}

template <void (FileUtils::*Set)(const std::vector<std::string>&)>
bool setList(JSContext* cx, unsigned argc, JS::Value* vp, const char* native) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    FileUtils* self = thisFileUtils(cx, args, native);
    if (!self || !countIs(cx, args, 1)) return false;
    std::vector<std::string> list;
    if (!jsval_to_string_vector(cx, args[0], &list)) {
        JSB_REPORT(cx, native, "Error processing arguments");
        return false;
    }
    (self->*Set)(list);
    args.rval().setUndefined();
    return true;
}

template <std::vector<std::string> (FileUtils::*Get)() const>
bool getList(JSContext* cx, unsigned argc, JS::Value* vp, const char* native) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    FileUtils* self = thisFileUtils(cx, args, native);
    if (!self || !countIs(cx, args, 0)) return false;
    const std::vector<std::string> list = (self->*Get)();
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
    for (uint32_t i = 0; array && i < list.size(); ++i) {
        JS::RootedValue text(cx, jsval_from_string(cx, list[i]));
        if (!JS_SetElement(cx, array, i, text)) {
            JS_ClearPendingException(cx);
            break;
        }
    }
    args.rval().set(array ? JS::ObjectValue(*array) : JS::NullValue());
    JS_ClearPendingException(cx);
    return true;
}

// The one argument of a file native, converted to a name.
bool fileNameArgument(JSContext* cx, const JS::CallArgs& args, const char* native, std::string* name) {
    if (!countIs(cx, args, 1)) return false;
    if (jsval_to_string(cx, args[0], name)) return true;
    JSB_REPORT(cx, native, "Error processing arguments");
    return false;
}

// The most bytes a byte array holds: the script engine's limit on an
// ArrayBuffer's length on 64-bit systems.
constexpr size_t maxByteArrayLength = size_t(8) << 30;

JSObject* byteArrayOf(JSContext* cx, const cocos2d::Data& data) {
    JS::RootedObject array(cx, JS_NewUint8Array(cx, data.getSize()));
    if (!array || data.isNull()) return array;
    bool shared = false;
    JS::AutoCheckCannotGC nogc;
    std::memcpy(JS_GetUint8ArrayData(array, &shared, nogc), data.getBytes(), data.getSize());
    return array;
}

} // namespace

bool js_cocos2dx_CCFileUtils_setSearchPaths(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setList<&FileUtils::setSearchPaths>(cx, argc, vp, __func__);
}

bool js_cocos2dx_CCFileUtils_setSearchResolutionsOrder(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setList<&FileUtils::setSearchResolutionsOrder>(cx, argc, vp, __func__);
}

bool js_cocos2dx_CCFileUtils_getSearchPaths(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getList<&FileUtils::getSearchPaths>(cx, argc, vp, __func__);
}

bool js_cocos2dx_CCFileUtils_getSearchResolutionsOrder(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getList<&FileUtils::getSearchResolutionsOrder>(cx, argc, vp, __func__);
}

bool js_cocos2dx_CCFileUtils_getDataFromFile(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    FileUtils* self = thisFileUtils(cx, args, __func__);
    std::string name;
    if (!self || !fileNameArgument(cx, args, __func__, &name)) return false;
    // An empty file is an empty array; a file that cannot be read, or is
    // larger than an array can be, throws the file utilities' message
    // naming it and the cause.
    cocos2d::Data data;
    cocos2d::FileReadFailure failure;
    if (!self->readDataFromFile(name, &data, &failure, maxByteArrayLength)) {
        jsbRaiseError(cx, "%s", failure.message().c_str());
        return false;
    }
    JSObject* array = byteArrayOf(cx, data);
    if (!array) {
        if (!JS_IsExceptionPending(cx)) jsbRaiseError(cx, "get file(%s) data fails", name.c_str());
        return false;
    }
    args.rval().setObject(*array);
    return true;
}

bool js_cocos2dx_FileUtils_createDictionaryWithContentsOfFile(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string name;
    if (!thisFileUtils(cx, args, __func__) || !fileNameArgument(cx, args, __func__, &name)) return false;
    args.rval().set(jsval_from_ValueMap_of(cx, FileUtils::getInstance()->getValueMapFromFile(name), name));
    return true;
}
