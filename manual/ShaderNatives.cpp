/*
 * Gives scripts hand-written access to shader programs, program states, texture parameters and
 * vertex attribute switches of cocos2d-x. registerShaderNatives hangs the functions on prototypes,
 * a constructor and a namespace object, so it has to run once the program and state classes are
 * set up; a missing target is skipped. A member native resolves `this` to its C++ object, looks at
 * the argument count, converts the arguments and only then calls the engine, returning false when
 * one of these steps fails. setUniformLocationF32 differs on counts: one it cannot use gives
 * undefined. The natives keep no state between calls.
 */
#include "ShaderNatives.h"

#include "BindingReport.h"
#include "ClassTypeMap.h"
#include "ProxyTables.h"
#include "ScriptProxies.h"
#include "SpecificsUnit.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "js_manual_conversions.h"

#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Texture2D.h"
#include "FailedCalls.h"

#include <cmath>
#include <limits>
#include <new>

namespace {

// Without JSPROP_ENUMERATE these functions stay out of for-in loops, and scripts can neither
// replace nor delete them. The members below use nativeFlags instead, which lists them and lets
// scripts assign over them.
constexpr unsigned staticFlags = JSPROP_READONLY | JSPROP_PERMANENT;

using cocos2d::GLProgram;
using cocos2d::GLProgramState;
using cocos2d::Texture2D;

bool wrongCount(JSContext* cx, const char* prefix, unsigned given, unsigned expected) {
    // The result is false in every case, so a native can return this call directly; false tells
    // the engine that the native failed.
    jsbRaiseError(cx, "%swrong number of arguments: %d, was expecting %d", prefix, given, expected);
    return false;
}

// The native behind `this`, computing this for a call without an object.
template <class T>
T* thisNative(JSContext* cx, const JS::CallArgs& args) {
    // Both the object and its value are rooted, since computing `this` can allocate a wrapper for
    // a primitive and so start a collection. A failed computation gives null like a missing native
    // does, and callers treat the two alike.
    JS::RootedObject self(cx);
    if (!args.computeThis(cx, &self) || !self) return nullptr;
    JS::RootedValue value(cx, JS::ObjectValue(*self));
    return nativeOfValue<T>(value);
}

// This and initFromSources give the engine's two ways of building a program one signature, so that
// createProgram can take either as its template argument.
bool initFromFiles(GLProgram* program, const std::string& vertex, const std::string& fragment) {
    return program->initWithFilenames(vertex, fragment);
}

bool initFromSources(GLProgram* program, const std::string& vertex, const std::string& fragment) {
    // Only character pointers are passed, without lengths, so a source ends at its first zero
    // character.
    return program->initWithByteArrays(vertex.c_str(), fragment.c_str());
}

using ProgramInit = bool (*)(GLProgram*, const std::string&, const std::string&);

// "create" and "createWithString": a program from two files or two sources;
// one whose shaders fail to build is returned all the same.
template <ProgramInit Init, bool Autorelease>
bool createProgram(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 2) return wrongCount(cx, "", argc, 2);
    std::string vertex;
    std::string fragment;
    jsval_to_string(cx, args[0], &vertex);
    jsval_to_string(cx, args[1], &fragment);
    auto* program = new (std::nothrow) GLProgram();
    // The nothrow form turns a failed allocation into a null result for the script; no C++
    // exception passes through the engine's frames.
    if (!program) {
        args.rval().setNull();
        return true;
    }
    if (Autorelease) program->autorelease();
    Init(program, vertex, fragment);
    args.rval().set(nativeToScriptValue(cx, program));
    return true;
}

bool getProgram(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    GLProgram* program = thisNative<GLProgram>(cx, args);
    if (!program) {
        JSB_REPORT(cx, "js_cocos2dx_CCGLProgram_getProgram", "Invalid Native Object");
        return false;
    }
    if (argc != 0) return wrongCount(cx, "", argc, 0);
    args.rval().set(jsval_from_uint32_t(cx, program->getProgram()));
    return true;
}

// "setUniformLocationF32": a location and one to four floats.
bool setUniformLocationF32(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr char name[] = "js_cocos2dx_CCGLProgram_setUniformLocationWith4f";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    GLProgram* program = thisNative<GLProgram>(cx, args);
    if (!program) {
        JSB_REPORT(cx, name, "Invalid Native Object");
        return false;
    }
    // Set before the count is looked at, so that fewer than two or more than five arguments return
    // undefined without an error. The return slot lies apart from the arguments, which can still
    // be read afterwards.
    args.rval().setUndefined();
    if (argc < 2 || argc > 5) return true;
    int32_t location = 0;
    bool ok = jsval_to_int32_t(cx, args[0], &location);
    float values[4] = {0, 0, 0, 0};
    for (unsigned i = 1; i < argc; ++i) {
        double number = 0;
        // The pending check comes first because ToNumber can run script code, such as a valueOf,
        // which must not happen with an exception already waiting. The trailing ok keeps an
        // earlier failure from being overwritten by a later success.
        ok = !JS_IsExceptionPending(cx) && JS::ToNumber(cx, args[i], &number) && ok;
        values[i - 1] = static_cast<float>(number);
    }
    if (!ok) {
        JSB_REPORT(cx, name, "Error processing arguments");
        return false;
    }
    // The count includes the location: four arguments mean a location and three floats, held in
    // values[0] to values[2], and so the 3f call.
    switch (argc) {
    case 2: program->setUniformLocationWith1f(location, values[0]); break;
    case 3: program->setUniformLocationWith2f(location, values[0], values[1]); break;
    case 4: program->setUniformLocationWith3f(location, values[0], values[1], values[2]); break;
    default: program->setUniformLocationWith4f(location, values[0], values[1], values[2], values[3]); break;
    }
    return true;
}

// "setUniformVec4": the uniform as a name first, then as a location.
bool setUniformVec4(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr char name[] = "js_cocos2dx_GLProgramState_setUniformVec4";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    GLProgramState* state = thisNative<GLProgramState>(cx, args);
    if (!state) {
        JSB_REPORT(cx, name, "%s : Invalid Native Object", name);
        return false;
    }
    if (argc == 2) {
        cocos2d::Vec4 value;
        std::string uniform;
        if (jsval_to_string(cx, args[0], &uniform) && jsval_to_Vec4(cx, args[1], &value)) {
            state->setUniformVec4(uniform, value);
            args.rval().setUndefined();
            return true;
        }
        // A conversion that threw ends the call with its exception: the
        // location form is not tried after it.
        if (JS_IsExceptionPending(cx)) return false;
        int location = 0;
        // Reached only when the name form failed without throwing. Both arguments are converted
        // afresh here, so nothing depends on how far the first attempt got.
        if (jsval_to_signed_int(cx, args[0], &location) && jsval_to_Vec4(cx, args[1], &value)) {
            state->setUniformVec4(location, value);
            args.rval().setUndefined();
            return true;
        }
        if (JS_IsExceptionPending(cx)) return false;
    }
    jsbRaiseError(cx, "%s : wrong number of arguments: %d, was expecting %d", name, argc, 2);
    return false;
}

// The data argument of "setVertexAttribPointer": an offset into the bound
// buffer, a non-negative integer; never a client address.
bool bufferOffset(JS::HandleValue value, void** out) {
    // Strings and objects are refused without conversion, so no script code runs here.
    if (!value.isNumber()) return false;
    const double number = value.toNumber();
    // Writing the first test as a negation also refuses NaN, which fails every comparison. The
    // upper bound refuses infinity and keeps the cast below in range. For example, 12 passes and
    // becomes the pointer value 12, while 12.5 is refused because its floor is 12.
    if (!(number >= 0) || number > std::numeric_limits<int32_t>::max() || std::floor(number) != number) return false;
    *out = reinterpret_cast<void*>(static_cast<uintptr_t>(number));
    return true;
}

bool setVertexAttribPointer(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr char name[] = "js_cocos2dx_GLProgramState_setVertexAttribPointer";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    GLProgramState* state = thisNative<GLProgramState>(cx, args);
    if (!state) {
        JSB_REPORT(cx, name, "%s : Invalid Native Object", name);
        return false;
    }
    if (argc != 6) {
        jsbRaiseError(cx, "%s : wrong number of arguments: %d, was expecting %d", name, argc, 6);
        return false;
    }
    std::string attribute;
    int32_t size = 0;
    uint32_t type = 0;
    uint16_t normalized = 0;
    int32_t stride = 0;
    void* offset = nullptr;
    // The chain stops at the first argument that fails, so later ones are not converted once an
    // error may be pending. The offset comes last and is written only when it is valid.
    const bool ok = jsval_to_string(cx, args[0], &attribute) && jsval_to_int32_t(cx, args[1], &size) &&
                    jsval_to_uint32_t(cx, args[2], &type) && jsval_to_uint16_t(cx, args[3], &normalized) &&
                    jsval_to_int32_t(cx, args[4], &stride) && bufferOffset(args[5], &offset);
    if (!ok) {
        JSB_REPORT(cx, name, "%s : Error processing arguments", name);
        return false;
    }
    // Any nonzero normalized value counts as true, so 2 also becomes GL_TRUE.
    state->setVertexAttribPointer(attribute, size, type, normalized ? GL_TRUE : GL_FALSE, stride, offset);
    args.rval().setUndefined();
    return true;
}

bool setTexParameters(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Texture2D* texture = thisNative<Texture2D>(cx, args);
    if (!texture) {
        jsbRaiseError(cx, "Invalid Native Object");
        return false;
    }
    if (argc != 4) return wrongCount(cx, "", argc, 4);
    uint32_t values[4] = {0, 0, 0, 0};
    bool ok = true;
    // The loop condition ends the conversions at the first failure, and the texture is touched
    // only after all four have succeeded.
    for (unsigned i = 0; i < 4 && ok; ++i) ok = jsval_to_uint32_t(cx, args[i], &values[i]);
    if (!ok) {
        JSB_REPORT(cx, "js_cocos2dx_CCTexture2D_setTexParameters", "Error processing arguments");
        return false;
    }
    // The order is that of the engine's structure: minifying filter, magnifying filter, then
    // wrapping along S and along T.
    texture->setTexParameters({values[0], values[1], values[2], values[3]});
    args.rval().setUndefined();
    return true;
}

bool glEnableVertexAttribs(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return wrongCount(cx, "", argc, 1);
    uint32_t flags = 0;
    if (!jsval_to_uint32_t(cx, args[0], &flags)) {
        JSB_REPORT(cx, "js_cocos2dx_ccGLEnableVertexAttribs", "Error processing arguments");
        return false;
    }
    // The flags are a bit mask with one bit per attribute index, and they describe the whole
    // wanted state: 5 (binary 101) leaves attributes 0 and 2 enabled and turns off the others the
    // engine tracks.
    cocos2d::GL::enableVertexAttribs(flags);
    args.rval().setUndefined();
    return true;
}

// The extra parentheses around the template instances keep their commas from splitting the JS_FN
// macro's arguments. The number after each native only sets the function's length property; the
// natives check the real count themselves.
const JSFunctionSpec programStatics[] = {
    JS_FN("create", jsb::explained<(createProgram<initFromFiles, true>)>, 1, staticFlags),
    JS_FN("createWithString", jsb::explained<(createProgram<initFromSources, false>)>, 1, staticFlags),
    JS_FS_END,
};

const JSFunctionSpec programFunctions[] = {
    JS_FN("getProgram", jsb::explained<getProgram>, 1, nativeFlags),
    JS_FN("setUniformLocationF32", jsb::explained<setUniformLocationF32>, 1, nativeFlags),
    JS_FS_END,
};

const JSFunctionSpec stateFunctions[] = {
    JS_FN("setUniformVec4", jsb::explained<setUniformVec4>, 2, nativeFlags),
    JS_FN("setVertexAttribPointer", jsb::explained<setVertexAttribPointer>, 6, nativeFlags),
    JS_FS_END,
};

const JSFunctionSpec textureFunctions[] = {
    JS_FN("setTexParameters", jsb::explained<setTexParameters>, 4, nativeFlags),
    JS_FS_END,
};

// The target is rooted at once because defining functions allocates and may move it. A null target
// is passed over, so callers can hand in the result of a lookup unchecked.
void defineOn(JSContext* cx, JSObject* target, const JSFunctionSpec* functions) {
    JS::RootedObject object(cx, target);
    if (object) JS_DefineFunctions(cx, object, functions);
}

// The constructor of a class: the "constructor" of its prototype.
JSObject* constructorOf(JSContext* cx, JSObject* prototype) {
    if (!prototype) return nullptr;
    // Rooted because the property read can run a getter or collect. The raw pointer returned is no
    // longer rooted, so the caller must root it before anything allocates, as defineOn does.
    JS::RootedObject proto(cx, prototype);
    JS::RootedValue value(cx);
    if (!JS_GetProperty(cx, proto, "constructor", &value) || !value.isObject()) return nullptr;
    return &value.toObject();
}

} // namespace

void registerShaderNatives(JSContext* cx, JS::HandleObject ns) {
    // The creating functions go on the constructor, where scripts call them without an instance;
    // the others go on prototypes, from which all instances inherit them.
    defineOn(cx, constructorOf(cx, js_cocos2dx_GLProgram_prototype.get()), programStatics);
    defineOn(cx, js_cocos2dx_GLProgram_prototype.get(), programFunctions);
    defineOn(cx, js_cocos2dx_GLProgramState_prototype.get(), stateFunctions);
    // The texture prototype comes from the class record instead of a global, and without a record
    // setTexParameters is simply not defined.
    if (ClassRecord* texture = findClassRecord(typeNameOf<Texture2D>())) defineOn(cx, texture->prototype, textureFunctions);
    JS_DefineFunction(cx, ns, "glEnableVertexAttribs", jsb::explained<glEnableVertexAttribs>, 1, staticFlags);
}
