#pragma once

// The registration frame of a generated class: its script class, its
// prototype chained to its parent's, its constructor in the namespace object
// with the static functions, the prototype functions and "__nativeObj", and
// its record in the class map. A class's bindings are written as one table:
//
//   #define JSB_NODE_FUNCTIONS(F)   (each row ends with a backslash)
//       F("setTag", js_cocos2dx_Node_setTag, (jsb::Method<&Node::setTag>))
//       ...
//   JSB_DEFINE_CLASS(js_cocos2dx, Node, "Node", cocos2d::Node, "cocos2d::Node",
//                    jsb::noParent, js_cocos2dx_Node_constructor,
//                    JSB_NODE_FUNCTIONS, JSB_NODE_STATICS)
//
// which defines every wrapper of the table under its name, the function
// tables with their declared lengths, the class descriptor, the prototype
// global and the register function `js_cocos2dx_Node_register`.

#include "BindingShapes.h"
#include "ClassTypeMap.h"
#include "FailedCalls.h"
#include "RootRegistry.h"

#include <iterator>
#include <type_traits>
#include <jsapi.h>

namespace jsb {

// Where a class's prototype is kept between registrations, for the units
// that take it as a parent. It may outlive the context it points into: it
// lets go without touching that context.
class PrototypeSlot {
public:
    PrototypeSlot() = default;
    ~PrototypeSlot() { forgetHeapCell(cell_); }
    PrototypeSlot(const PrototypeSlot&) = delete;
    PrototypeSlot& operator=(const PrototypeSlot&) = delete;

    JSObject* get() const { return cell_.get(); }
    operator JSObject*() const { return cell_.get(); }
    // Holds the prototype of the current context, rooted.
    void set(JSContext* cx, JSObject* prototype);

private:
    JS::Heap<JSObject*> cell_;
    unsigned int generation_ = 0;
};

// A class without a parent class.
extern PrototypeSlot noParent;

struct ClassDescriptor {
    const JSClass* jsClass;
    JSNative constructor;
    const JSPropertySpec* properties;
    const JSFunctionSpec* functions;
    const JSFunctionSpec* staticFunctions;
};

// Makes the class in the namespace object with its parent's prototype (null
// for a root class), keeps the prototype in `prototypeGlobal` and records the
// class under its type name unless a record is there already.
JSObject* registerClass(JSContext* cx, JS::HandleObject ns, const PrototypeSlot& parentPrototype,
                        const ClassDescriptor& descriptor, const char* typeName, PrototypeSlot& prototypeGlobal);

// What a class table defines, as a check of the tables sees it: the class's
// names, its constructor and its prototype global, and every wrapper of its
// rows under its own name. Each table links its record into one list when
// the process starts.
struct ExportedWrapper {
    const char* name;
    JSNative native;
};

struct ExportedClass {
    const char* scriptName;
    const char* nativeName;
    const char* (*typeName)();
    const char* constructorName;
    JSNative constructor;
    const PrototypeSlot* prototype;
    const ExportedWrapper* wrappers;
    size_t wrapperCount;
    const ExportedClass* next = nullptr;

    ExportedClass(const char* script, const char* native, const char* (*type)(), const char* constructorText,
                  JSNative constructorNative, const PrototypeSlot* slot, const ExportedWrapper* rows, size_t count);
};

// The first record of the list (the one linked last), or null.
const ExportedClass* exportedClasses();

// The namespace object under the parent's property, made when the property
// holds no object (undefined, null, a number).
void ensureNamespaceObject(JSContext* cx, JS::HandleObject parent, const std::string& name,
                           JS::MutableHandleObject out);

} // namespace jsb

#define JSB_UNPAREN(...) __VA_ARGS__

// What other files use of a class of a unit: its descriptor, its prototype,
// its register function and its script constructor.
#define JSB_DECLARE_CLASS(prefix, Class)                                       \
    extern const JSClass* prefix##_##Class##_jsClass;                          \
    extern jsb::PrototypeSlot prefix##_##Class##_prototype;                    \
    void prefix##_##Class##_register(JSContext* cx, JS::HandleObject ns);     \
    bool prefix##_##Class##_constructor(JSContext* cx, unsigned argc, JS::Value* vp);

// One wrapper of a table row, a real function under the wrapper's name. A
// failure that left no exception gets one naming the call (FailedCalls.h).
#define JSB_DEFINE_WRAPPER(scriptName, wrapper, shape)                                  \
    bool wrapper(JSContext* cx, unsigned argc, JS::Value* vp) {                         \
        static constexpr jsb::WrapperSite site{#wrapper, unitSourcePath, __LINE__};     \
        if (JSB_UNPAREN shape::call(cx, argc, vp, site)) return jsb::checkSucceededCall(cx, scriptName, vp); \
        return jsb::explainFailedCall(cx, scriptName, vp, argc);                        \
    }

namespace jsb {

// A row that scripts do not enumerate (still permanent and writable): for a
// name that a later registration replaces with these attributes, which a
// permanent property cannot take on afterwards.
template <class Shape>
struct NotEnumerated : Shape {
    static constexpr unsigned propertyFlags = JSPROP_PERMANENT;
};

// A row's attributes: enumerable and permanent unless its shape says.
template <class Shape, class = void>
struct RowFlags {
    static constexpr unsigned value = JSPROP_ENUMERATE | JSPROP_PERMANENT;
};
template <class Shape>
struct RowFlags<Shape, std::void_t<decltype(Shape::propertyFlags)>> {
    static constexpr unsigned value = Shape::propertyFlags;
};

} // namespace jsb

// One entry of a function table: enumerable and permanent unless the shape
// says otherwise, the declared length the smallest count the wrapper accepts.
#define JSB_FUNCTION_SPEC(scriptName, wrapper, shape)                                               \
    {JSFunctionSpec::Name(scriptName), {wrapper, nullptr}, JSB_UNPAREN shape::minArgs,                 \
     jsb::RowFlags<JSB_UNPAREN shape>::value, nullptr},

// One wrapper of a table, under its name.
#define JSB_EXPORT_WRAPPER(scriptName, wrapper, shape) {#wrapper, wrapper},

#define JSB_NO_FUNCTIONS(F)

// The script constructor of a class that scripts construct.
#define JSB_DEFINE_CONSTRUCTOR(prefix, Class, NativeType)                                          \
    bool prefix##_##Class##_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {             \
        static constexpr jsb::WrapperSite site{#prefix "_" #Class "_constructor", unitSourcePath,  \
                                               __LINE__};                                          \
        if (jsb::Constructor<NativeType, prefix##_##Class##_rootName>::call(cx, argc, vp, site))           \
            return jsb::checkSucceededCall(cx, #Class, vp);                                                \
        return jsb::explainFailedCall(cx, #Class, vp, argc);                                       \
    }

// The script constructor of a class that scripts construct with arguments
// of the parameter types given.
#define JSB_DEFINE_ARGUMENT_CONSTRUCTOR(prefix, Class, NativeType, ...)                                     \
    bool prefix##_##Class##_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {                     \
        static constexpr jsb::WrapperSite site{#prefix "_" #Class "_constructor", unitSourcePath,          \
                                               __LINE__};                                                  \
        if (jsb::ArgumentConstructor<NativeType, prefix##_##Class##_rootName, __VA_ARGS__>::call(cx, argc, vp, \
                                                                                                 site))      \
            return jsb::checkSucceededCall(cx, #Class, vp);                                                 \
        return jsb::explainFailedCall(cx, #Class, vp, argc);                                                \
    }

#define JSB_DEFINE_CLASS(prefix, Class, scriptName, NativeType, rootName, parentPrototype, constructor,     \
                         FUNCTIONS, STATICS)                                                                 \
    FUNCTIONS(JSB_DEFINE_WRAPPER)                                                                            \
    STATICS(JSB_DEFINE_WRAPPER)                                                                              \
    void prefix##_##Class##_finalizer(JS::GCContext*, JSObject*) {}                                         \
    static const JSClassOps prefix##_##Class##_classOps = {                                                  \
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, prefix##_##Class##_finalizer, nullptr, nullptr, \
        nullptr};                                                                                            \
    static const JSClass prefix##_##Class##_class = {                                                        \
        scriptName, jsbProxiedClassFlags(2) | JSCLASS_FOREGROUND_FINALIZE, &prefix##_##Class##_classOps};    \
    [[maybe_unused]] const JSClass* prefix##_##Class##_jsClass = &prefix##_##Class##_class;                                \
    jsb::PrototypeSlot prefix##_##Class##_prototype;                                                         \
    static const JSFunctionSpec prefix##_##Class##_functionTable[] = {FUNCTIONS(JSB_FUNCTION_SPEC) JS_FS_END}; \
    static const JSFunctionSpec prefix##_##Class##_staticFunctionTable[] = {STATICS(JSB_FUNCTION_SPEC)        \
                                                                                JS_FS_END};                  \
    static const jsb::ExportedWrapper prefix##_##Class##_wrapperList[] = {                                   \
        FUNCTIONS(JSB_EXPORT_WRAPPER) STATICS(JSB_EXPORT_WRAPPER){nullptr, nullptr}};                         \
    static const jsb::ExportedClass prefix##_##Class##_export{                                               \
        scriptName, rootName, &typeNameOf<NativeType>, #constructor, constructor, &prefix##_##Class##_prototype, \
        prefix##_##Class##_wrapperList, std::size(prefix##_##Class##_wrapperList) - 1};                       \
    void prefix##_##Class##_register(JSContext* cx, JS::HandleObject ns) {                                  \
        static const jsb::ClassDescriptor descriptor{&prefix##_##Class##_class, constructor,                  \
                                                     prefix##_propertyTable, prefix##_##Class##_functionTable, \
                                                     prefix##_##Class##_staticFunctionTable};                \
        jsb::registerClass(cx, ns, parentPrototype, descriptor, typeNameOf<NativeType>(),                    \
                           prefix##_##Class##_prototype);                                                    \
    }
