// The runtime's search-path functions for scripts: each path a script gives
// is searched in the upload folder and under the project root as well.
#include "Runtime.h"

#include "BindingReport.h"
#include "FileServer.h"
#include "ProxyTables.h"
#include "ScriptingCore.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "base/Log.h"
#include "files/FileUtils.h"
#include "js_manual_conversions.h"
#include "FailedCalls.h"

namespace {

constexpr char runtimeSourcePath[] = "..\\Classes\\runtime\\Runtime.cpp";

// A macro, so that __LINE__ gives the line of the failing check and not that of a shared helper.
#define RUNTIME_REPORT(cx, function, ...) jsbReportError(cx, runtimeSourcePath, __LINE__, function, __VA_ARGS__)

// Finds the native object behind the script's "this". Gives null when "this" is no object, has no
// proxy record or native object, or belongs to another class, so a method borrowed by a foreign
// object is refused.
cocos2d::FileUtils* fileUtilsOfThis(const JS::CallArgs& args) {
    ProxyRecord* record = args.thisv().isObject() ? jsb_find_proxy_by_object(&args.thisv().toObject()) : nullptr;
    return record && record->ref ? dynamic_cast<cocos2d::FileUtils*>(record->ref) : nullptr;
}

} // namespace

bool runtime_FileUtils_addSearchPath(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    cocos2d::FileUtils* files = fileUtilsOfThis(args);
    if (!files) {
        RUNTIME_REPORT(cx, __func__, "cocos2dx_FileUtils_addSearchPath : Invalid Native Object");
        return false;
    }
    if (argc != 1 && argc != 2) {
        jsbRaiseError(cx, "cocos2dx_FileUtils_addSearchPath : wrong number of arguments: %d, was expecting %d",
                      static_cast<int>(argc), 1);
        return false;
    }
    std::string path;
    if (!jsval_to_string(cx, args[0], &path)) {
        RUNTIME_REPORT(cx, __func__, "cocos2dx_FileUtils_addSearchPath : Error processing arguments");
        return false;
    }
    // Any value is accepted by JavaScript truthiness, so even the string "false" means front;
    // without a second argument it is false.
    const bool front = argc == 2 && JS::ToBoolean(args[1]);
    if (!files->isAbsolutePath(path)) {
        // Plain joining works because both prefixes end in "/": "res" becomes "debugruntime/res"
        // below the writable path and "res" below the project root. The root is empty until
        // setUpRuntime has run.
        files->addSearchPath(runtime::FileServer::instance()->writablePath() + path, front);
        files->addSearchPath(runtime::projectRootPath() + path, front);
    }
    args.rval().setUndefined();
    return true;
}

bool runtime_FileUtils_setSearchPaths(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    cocos2d::FileUtils* files = fileUtilsOfThis(args);
    if (!files) {
        RUNTIME_REPORT(cx, __func__, "js_cocos2dx_FileUtils_setSearchPaths : Invalid Native Object");
        return false;
    }
    if (argc != 1) {
        jsbRaiseError(cx, "js_cocos2dx_FileUtils_setSearchPaths : wrong number of arguments: %d, was expecting %d",
                      static_cast<int>(argc), 1);
        return false;
    }
    std::vector<std::string> given;
    if (!jsval_to_string_vector_strict(cx, args[0], &given)) {
        RUNTIME_REPORT(cx, __func__, "js_cocos2dx_FileUtils_setSearchPaths : Error processing arguments");
        return false;
    }
    // The relative paths are gathered first so that each base folder adds its whole group in the
    // given order. From "/data", "a", "b" the list becomes these three, then "a" and "b" under the
    // project root, then both under the upload folder.
    std::vector<std::string> relative;
    for (const std::string& path : given) {
        if (!files->isAbsolutePath(path)) relative.push_back(path);
    }
    std::vector<std::string> paths = given;
    for (const std::string& path : relative) paths.push_back(runtime::projectRootPath() + path);
    for (const std::string& path : relative) paths.push_back(runtime::FileServer::instance()->writablePath() + path);
    files->setSearchPaths(paths);
    args.rval().setUndefined();
    return true;
}

namespace runtime {

void Runtime_registerAll(JSContext* cx, JS::HandleObject global) {
    // The prototype exists only once the core bindings are registered, so this function has to run
    // after them; before that it changes nothing. The root keeps the object valid if defining a
    // function sets off garbage collection.
    JS::RootedObject prototype(cx, js_cocos2dx_FileUtils_prototype.get());
    if (!prototype) return;
    constexpr unsigned attributes = JSPROP_ENUMERATE | JSPROP_PERMANENT;
    // "setSearchPaths" keeps the attributes it was made with (permanent, not
    // enumerable): a permanent property cannot become enumerable.
    if (!JS_DefineFunction(cx, prototype, "addSearchPath", jsb::explained<runtime_FileUtils_addSearchPath>, 1,
                           attributes) ||
        !JS_DefineFunction(cx, prototype, "setSearchPaths", jsb::explained<runtime_FileUtils_setSearchPaths>, 1,
                           JSPROP_PERMANENT)) {
        cocos2d::log("Runtime_registerAll: the search-path functions could not be defined");
        // A failed definition can leave an exception pending, which would otherwise surface in a
        // later, unrelated script call.
        reportOrClearPendingException(cx);
    }
}

} // namespace runtime
