// The "gl" functions whose GL function fills memory or counts that a script
// cannot hand over: names made and deleted one at a time, text and names
// read back into buffers sized by GL's own queries, and uniform values read
// by the uniform's type. GL names and enums convert as object names.
#include "opengl/GLFunctionRows.h"

#include "opengl/ExtensionList.h"
#include "opengl/GLShapes.h"

#include <js/Array.h>
#include <js/experimental/TypedData.h>

#include <algorithm>
#include <string>
#include <vector>

namespace jsb::gl {

namespace {

// ---- results ----

struct ExtensionNames {
    std::vector<std::string> names;
};

// What GL tells of one active attribute or uniform; size and type stay -1
// and the name empty when GL writes nothing (an index out of range).
struct ActiveVariable {
    GLint size = -1;
    GLint type = -1;
    std::string name;
};

struct ShaderNames {
    std::vector<GLuint> names;
};

// A uniform's value by its type: its components as ints or floats, none
// for a type that scripts cannot read (booleans, samplers, no uniform).
struct UniformReading {
    bool isFloat = false;
    unsigned count = 0;
    GLint ints[16] = {};
    GLfloat floats[16] = {};
};

bool giveResult(JSContext* cx, const WrapperSite& site, const ExtensionNames& result, JS::MutableHandleValue out) {
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
    if (!array) return fail(cx, site, badObject);
    JS::RootedValue name(cx);
    for (size_t i = 0; i < result.names.size(); ++i) {
        name = jsval_from_string(cx, result.names[i]);
        if (!JS_SetElement(cx, array, static_cast<uint32_t>(i), name)) return false;
    }
    out.setObject(*array);
    return true;
}

bool giveResult(JSContext* cx, const WrapperSite&, const ActiveVariable& result, JS::MutableHandleValue out) {
    JS::RootedObject object(cx, JS_NewPlainObject(cx));
    if (!object) return false;
    constexpr unsigned attributes = JSPROP_ENUMERATE | JSPROP_PERMANENT;
    JS::RootedValue name(cx, jsval_from_charptr(cx, result.name.c_str()));
    if (!JS_DefineProperty(cx, object, "size", result.size, attributes) ||
        !JS_DefineProperty(cx, object, "type", result.type, attributes) ||
        !JS_DefineProperty(cx, object, "name", name, attributes))
        return false;
    out.setObject(*object);
    return true;
}

bool giveResult(JSContext* cx, const WrapperSite& site, const ShaderNames& result, JS::MutableHandleValue out) {
    JS::RootedObject array(cx, JS::NewArrayObject(cx, result.names.size()));
    if (!array) return fail(cx, site, badObject);
    JS::RootedValue name(cx);
    for (size_t i = 0; i < result.names.size(); ++i) {
        name = jsval_from_uint32_t(cx, result.names[i]);
        if (!JS_SetElement(cx, array, static_cast<uint32_t>(i), name)) return false;
    }
    out.setObject(*array);
    return true;
}

// A new typed array of the components; null when it cannot be made.
template <class Element, JSObject* (*Make)(JSContext*, size_t), Element* (*DataOf)(JSObject*, bool*,
                                                                                    const JS::AutoRequireNoGC&)>
JS::Value typedArrayOf(JSContext* cx, const Element* components, unsigned count) {
    JSObject* array = Make(cx, count);
    if (!array) {
        JS_ClearPendingException(cx);
        return JS::NullValue();
    }
    JS::AutoCheckCannotGC noCollection;
    bool shared = false;
    std::copy(components, components + count, DataOf(array, &shared, noCollection));
    return JS::ObjectValue(*array);
}

bool giveResult(JSContext* cx, const WrapperSite& site, const UniformReading& result, JS::MutableHandleValue out) {
    if (result.count == 0) return Named::fail(cx, site, "Uniform Type not supported");
    if (result.isFloat) {
        out.set(typedArrayOf<GLfloat, JS_NewFloat32Array, JS_GetFloat32ArrayData>(cx, result.floats, result.count));
    } else {
        out.set(typedArrayOf<GLint, JS_NewInt32Array, JS_GetInt32ArrayData>(cx, result.ints, result.count));
    }
    return true;
}

// ---- the calls ----

ExtensionNames supportedExtensions() {
    const GLubyte* text = glGetString(GL_EXTENSIONS);
    if (!text) return {};
    return {splitExtensions(reinterpret_cast<const char*>(text))};
}

template <auto& Generate>
GLuint generateOne() {
    GLuint name = 0;
    Generate(1, &name);
    return name;
}

template <auto& Delete>
void deleteOne(ObjectName name) {
    Delete(1, &name.value);
}

// A buffer of `length` characters that GL fills, always NUL-terminated.
std::vector<GLchar> textBuffer(GLint length) { return std::vector<GLchar>(std::max(length, 0) + 1, '\0'); }

template <auto& GetActive, GLenum LongestName>
ActiveVariable activeVariable(ObjectName program, ObjectName index) {
    GLint longest = 0;
    glGetProgramiv(program.value, LongestName, &longest);
    std::vector<GLchar> name = textBuffer(longest);
    GLint size = -1;
    GLenum type = static_cast<GLenum>(-1);
    GetActive(program.value, index.value, std::max(longest, 0), nullptr, &size, &type, name.data());
    return {size, static_cast<GLint>(type), name.data()};
}

ShaderNames attachedShaders(ObjectName program) {
    GLint count = 0;
    glGetProgramiv(program.value, GL_ATTACHED_SHADERS, &count);
    ShaderNames result;
    result.names.assign(static_cast<size_t>(std::max(count, 0)), 0);
    GLsizei written = 0;
    if (count > 0) glGetAttachedShaders(program.value, count, &written, result.names.data());
    return result;
}

// An info log or a shader's source, sized by the query of its length.
template <auto& GetLength, GLenum LengthName, auto& GetText>
std::string objectText(ObjectName object) {
    GLint length = 0;
    GetLength(object.value, LengthName, &length);
    if (length <= 0) return std::string();
    std::vector<GLchar> text = textBuffer(length);
    GetText(object.value, length, nullptr, text.data());
    return text.data();
}

// A parameter query; a few parameters are several values (a compute
// program's work group size), of which the first is given.
template <auto& Get>
GLint objectParameter(ObjectName object, ObjectName pname) {
    GLint values[4] = {};
    Get(object.value, pname.value, values);
    return values[0];
}

GLfloat textureParameter(ObjectName target, ObjectName pname) {
    GLfloat values[4] = {}; // a border colour or swizzle is four
    glGetTexParameterfv(target.value, pname.value, values);
    return values[0];
}

std::string nameOfArrayElement(const std::string& arrayName, GLint element) {
    return arrayName.substr(0, arrayName.size() - 3) + "[" + std::to_string(element) + "]";
}

// Whether the active uniform (an array's first element for an array) or
// one of its elements has the location.
bool uniformHasLocation(GLuint program, const std::string& name, GLint size, GLint location) {
    if (glGetUniformLocation(program, name.c_str()) == location) return true;
    const bool isArray = name.size() > 3 && name.compare(name.size() - 3, 3, "[0]") == 0;
    for (GLint element = 1; isArray && element < size; ++element) {
        if (glGetUniformLocation(program, nameOfArrayElement(name, element).c_str()) == location) return true;
    }
    return false;
}

// The type of the uniform at the location; 0 when no active uniform has it.
GLenum uniformTypeAt(GLuint program, GLint location) {
    if (location < 0) return 0;
    GLint count = 0;
    GLint longest = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    for (GLint index = 0; index < count; ++index) {
        std::vector<GLchar> name = textBuffer(longest);
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(index), std::max(longest, 0), nullptr, &size, &type,
                           name.data());
        if (uniformHasLocation(program, name.data(), size, location)) return type;
    }
    return 0;
}

unsigned intComponents(GLenum type) {
    switch (type) {
    case GL_INT: return 1;
    case GL_INT_VEC2: return 2;
    case GL_INT_VEC3: return 3;
    case GL_INT_VEC4: return 4;
    default: return 0;
    }
}

unsigned floatComponents(GLenum type) {
    switch (type) {
    case GL_FLOAT: return 1;
    case GL_FLOAT_VEC2: return 2;
    case GL_FLOAT_VEC3: return 3;
    case GL_FLOAT_VEC4:
    case GL_FLOAT_MAT2: return 4;
    case GL_FLOAT_MAT3: return 9;
    case GL_FLOAT_MAT4: return 16;
    default: return 0;
    }
}

// GL writes the whole uniform at the location; each type read here has at
// most 16 components, which the value's buffers hold.
UniformReading uniformValue(ObjectName program, ObjectName locationName) {
    UniformReading value;
    const auto location = static_cast<GLint>(locationName.value);
    const GLenum type = uniformTypeAt(program.value, location);
    if (const unsigned ints = intComponents(type)) {
        glGetUniformiv(program.value, location, value.ints);
        value.count = ints;
    } else if (const unsigned floats = floatComponents(type)) {
        glGetUniformfv(program.value, location, value.floats);
        value.isFloat = true;
        value.count = floats;
    }
    return value;
}

void shaderSourceText(ObjectName shader, const GLchar* source) { glShaderSource(shader.value, 1, &source, nullptr); }

} // namespace

// The rows in the order of the table of hand-written functions; the first
// one leads the registration.
#define JSB_GL_MANUAL_FUNCTIONS(F)                                                                            \
    F("getSupportedExtensions", JSB_glGetSupportedExtensions, (Native<0, &supportedExtensions>))              \
    F("_createBuffer", JSB_glGenBuffers, (Adapted<glGenBuffers, &generateOne<glGenBuffers>>))                 \
    F("_createFramebuffer", JSB_glGenFramebuffers,                                                            \
      (Adapted<glGenFramebuffers, &generateOne<glGenFramebuffers>>))                                          \
    F("_createRenderbuffer", JSB_glGenRenderbuffers,                                                          \
      (Adapted<glGenRenderbuffers, &generateOne<glGenRenderbuffers>>))                                        \
    F("_createTexture", JSB_glGenTextures, (Adapted<glGenTextures, &generateOne<glGenTextures>>))             \
    F("_deleteBuffer", JSB_glDeleteBuffers, (Adapted<glDeleteBuffers, &deleteOne<glDeleteBuffers>>))          \
    F("_deleteFramebuffer", JSB_glDeleteFramebuffers,                                                         \
      (Adapted<glDeleteFramebuffers, &deleteOne<glDeleteFramebuffers>>))                                      \
    F("_deleteRenderbuffer", JSB_glDeleteRenderbuffers,                                                       \
      (Adapted<glDeleteRenderbuffers, &deleteOne<glDeleteRenderbuffers>>))                                    \
    F("_deleteTexture", JSB_glDeleteTextures, (Adapted<glDeleteTextures, &deleteOne<glDeleteTextures>>))      \
    F("_getActiveAttrib", JSB_glGetActiveAttrib,                                                              \
      (Adapted<glGetActiveAttrib, &activeVariable<glGetActiveAttrib, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH>>))       \
    F("_getActiveUniform", JSB_glGetActiveUniform,                                                            \
      (Adapted<glGetActiveUniform, &activeVariable<glGetActiveUniform, GL_ACTIVE_UNIFORM_MAX_LENGTH>>))       \
    F("_getAttachedShaders", JSB_glGetAttachedShaders, (Adapted<glGetAttachedShaders, &attachedShaders>))     \
    F("_getProgramInfoLog", JSB_glGetProgramInfoLog,                                                          \
      (Adapted<glGetProgramInfoLog,                                                                           \
               &objectText<glGetProgramiv, GL_INFO_LOG_LENGTH, glGetProgramInfoLog>>))                         \
    F("_getShaderInfoLog", JSB_glGetShaderInfoLog,                                                            \
      (Adapted<glGetShaderInfoLog, &objectText<glGetShaderiv, GL_INFO_LOG_LENGTH, glGetShaderInfoLog>>))      \
    F("_getShaderSource", JSB_glGetShaderSource,                                                              \
      (Adapted<glGetShaderSource, &objectText<glGetShaderiv, GL_SHADER_SOURCE_LENGTH, glGetShaderSource>>))   \
    F("_getProgramParameter", JSB_glGetProgramiv, (Adapted<glGetProgramiv, &objectParameter<glGetProgramiv>>)) \
    F("_getShaderParameter", JSB_glGetShaderiv, (Adapted<glGetShaderiv, &objectParameter<glGetShaderiv>>))    \
    F("getTexParameter", JSB_glGetTexParameterfv, (Adapted<glGetTexParameterfv, &textureParameter, Named>))   \
    F("_getUniform", JSB_glGetUniformfv, (Adapted<glGetUniformfv, &uniformValue, Named>))                    \
    F("_shaderSource", JSB_glShaderSource, (Adapted<glShaderSource, &shaderSourceText>))

#define JSB_GL_MANUAL_NATIVE(scriptName, native, shape) JSB_GL_NATIVE(scriptName, native, shape, manualUnit)
JSB_GL_MANUAL_FUNCTIONS(JSB_GL_MANUAL_NATIVE)

const FunctionRow handWrittenFunctionRows[] = {JSB_GL_MANUAL_FUNCTIONS(JSB_GL_ROW)};
const size_t handWrittenFunctionCount = sizeof handWrittenFunctionRows / sizeof handWrittenFunctionRows[0];

} // namespace jsb::gl
