// Times a million script calls of a wrapped member (node.setTag(i), then
// node.getPosition()) beside a million calls of an empty native, in one run,
// and prints the ratios. The target: a wrapped call within 2.5 times the
// empty native call; the empty native under the rule of failed calls
// (jsb::explained, as the hand-written natives are registered) within 1.2
// times the bare one. The physics wrappers likewise: body.getPos() beside a
// minimal native that returns a fresh {x, y} (target 1.5 times), and
// body.setAngVel(i) beside the empty native (target 2.5 times). The "gl"
// functions with the headless context current: gl.uniform4f and
// gl.uniform4fv on a program in use, beside the same GL calls from C++; the
// script call's cost beyond the GL call within 2.5 times the empty native.
#include "BenchMode.h"
#include "FailedCalls.h"
#include "HeadlessGLCalls.h"
#include "ScriptingCore.h"
#include "TargetVerdict.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "chipmunk/js_bindings_chipmunk_registration.h"
#include "jsb_opengl_manual.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

bool emptyNative(JSContext*, unsigned argc, JS::Value* vp) {
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    return true;
}

// The least a native can do to return a new {x, y}.
bool pointNative(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::RootedObject point(cx, JS_NewPlainObject(cx));
    JS::RootedValue number(cx, JS::DoubleValue(1.5));
    if (!point || !JS_DefineProperty(cx, point, "x", number, JSPROP_ENUMERATE) ||
        !JS_DefineProperty(cx, point, "y", number, JSPROP_ENUMERATE))
        return false;
    JS::CallArgsFromVp(argc, vp).rval().setObject(*point);
    return true;
}

void defineEmptyNative(JSContext* cx, JS::HandleObject global) {
    JS_DefineFunction(cx, global, "emptyNative", emptyNative, 1, 0);
    JS_DefineFunction(cx, global, "explainedEmptyNative", jsb::explained<emptyNative>, 1, 0);
    JS_DefineFunction(cx, global, "pointNative", pointNative, 0, 0);
}

// Seconds the script takes, best of three runs.
double timeScript(ScriptingCore* host, const std::string& source) {
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        host->evalString(source.c_str());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds < best) best = seconds;
    }
    return best;
}

// A program of one vec4 uniform "u", in use; the script's "u" is its
// location, which is returned.
GLint useUniformProgram(ScriptingCore* host) {
    host->evalString("var glProgram = gl._createProgram();"
                     "[[0x8B31, 'attribute vec4 a; void main() { gl_Position = a; }'],"
                     " [0x8B30, 'uniform vec4 u; void main() { gl_FragColor = u; }']].forEach(function (s) {"
                     "  var shader = gl._createShader(s[0]); gl._shaderSource(shader, s[1]);"
                     "  gl._compileShader(shader); gl._attachShader(glProgram, shader); });"
                     "gl._linkProgram(glProgram); gl._useProgram(glProgram); var vector = new Float32Array(4);");
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    const GLint location = glGetUniformLocation(static_cast<GLuint>(program), "u");
    host->evalString(("var u = " + std::to_string(location) + ";").c_str());
    return location;
}

// gl.uniform4f and gl.uniform4fv beside the same GL calls from C++: the
// script call's cost beyond the GL work, as a multiple of the empty native.
void printGLFigures(ScriptingCore* host, int calls, double empty, TargetVerdict& verdict) {
    const double nanosPerCall = 1e9 / calls;
    const std::string loop = "for (var i = 0; i < " + std::to_string(calls) + "; i++) ";
    const GLint location = useUniformProgram(host);
    const double script4f = timeScript(host, loop + "gl.uniform4f(u, i, 1, 2, 3);");
    const double script4fv = timeScript(host, loop + "gl.uniform4fv(u, 1, vector);");
    const double plain4f = headlessgl::timeUniform4f(location, calls);
    const double plain4fv = headlessgl::timeUniform4fv(location, calls);
    std::printf("gl.uniform4f           %8.1f ns per call, C++ %.1f ns  ratio %.2f (target <= 2.5)\n",
                script4f * nanosPerCall, plain4f * nanosPerCall, (script4f - plain4f) / empty);
    std::printf("gl.uniform4fv          %8.1f ns per call, C++ %.1f ns  ratio %.2f (target <= 2.5)\n",
                script4fv * nanosPerCall, plain4fv * nanosPerCall, (script4fv - plain4fv) / empty);
    verdict.atMost((script4f - plain4f) / empty, 2.5);
    verdict.atMost((script4fv - plain4fv) / empty, 2.5);
}

} // namespace

int main() {
    const bool withGL = headlessgl::makeCurrentContext();
    ScriptingCore* host = ScriptingCore::getInstance();
    host->addRegisterFunction(jsb_cocos2dx_auto_registerAll);
    host->addRegisterFunction(defineEmptyNative);
    host->addRegisterFunction(cp_registerAll);
    host->addRegisterFunction(gl_registerAll);
    host->startHost();
    host->evalString("var node = new cc.Node(); var empty = { call: emptyNative };"
                     "var explained = { call: explainedEmptyNative }; var point = { call: pointNative };"
                     "var body = new cp.Body(1, 1); var handle = body.getHandle();");

    const int calls = benchmode::count(1000000, 1000);
    const double nanosPerCall = 1e9 / calls;
    const std::string loop = "for (var i = 0; i < " + std::to_string(calls) + "; i++) ";
    const double empty = timeScript(host, loop + "empty.call(i);");
    const double explained = timeScript(host, loop + "explained.call(i);");
    const double setTag = timeScript(host, loop + "node.setTag(i);");
    const double getPosition = timeScript(host, loop + "node.getPosition();");
    const double minimalPoint = timeScript(host, loop + "point.call();");
    const double getPos = timeScript(host, loop + "body.getPos();");
    const double setAngVel = timeScript(host, loop + "body.setAngVel(i);");
    const double bodyGetPos = timeScript(host, loop + "cp.bodyGetPos(handle);");

    std::printf("empty native call      %8.1f ns per call\n", empty * nanosPerCall);
    std::printf("the same under the rule %7.1f ns per call  ratio %.2f (target <= 1.2)\n", explained * nanosPerCall,
                explained / empty);
    std::printf("node.setTag(i)         %8.1f ns per call  ratio %.2f (target <= 2.5)\n", setTag * nanosPerCall,
                setTag / empty);
    std::printf("node.getPosition()     %8.1f ns per call  ratio %.2f (target <= 2.5)\n", getPosition * nanosPerCall,
                getPosition / empty);
    std::printf("minimal {x, y} native   %8.1f ns per call\n", minimalPoint * 1000.0);
    std::printf("body.getPos()          %8.1f ns per call  ratio %.2f to the {x, y} native (target <= 1.5)\n",
                getPos * 1000.0, getPos / minimalPoint);
    std::printf("body.setAngVel(i)      %8.1f ns per call  ratio %.2f (target <= 2.5)\n", setAngVel * 1000.0,
                setAngVel / empty);
    std::printf("cp.bodyGetPos(handle)  %8.1f ns per call  ratio %.2f to the {x, y} native\n", bodyGetPos * 1000.0,
                bodyGetPos / minimalPoint);
    TargetVerdict verdict;
    verdict.atMost(explained / empty, 1.2);
    verdict.atMost(setTag / empty, 2.5);
    verdict.atMost(getPosition / empty, 2.5);
    verdict.atMost(getPos / minimalPoint, 1.5);
    verdict.atMost(setAngVel / empty, 2.5);
    if (withGL) {
        printGLFigures(host, calls, empty, verdict);
    } else {
        std::printf("gl calls: no GL context\n");
    }
    delete host; // ends the script engine before the process's own exit
    headlessgl::endContext();
    verdict.print();
    return 0;
}
