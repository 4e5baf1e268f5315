// Loading, caching and running scripts, and the host's log and error output.
#include "ScriptingCore.h"

#include "ByteCodeFile.h"
#include "base/Log.h"
#include "files/FileUtils.h"
#include "files/RegularFile.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <js/CompilationAndEvaluation.h>
#include <js/ErrorReport.h>
#include <js/Exception.h>
#include <js/SourceText.h>
#include <js/Transcoding.h>
#include <mutex>

namespace {

// The longest text in bytes, without the terminator; the buffer is allocated one byte larger.
constexpr size_t scriptLogCapacity = 16384;
// Made on the first log call and shared by all later ones; touched only while scriptLogLock is
// held.
char* scriptLogBuffer = nullptr;
std::mutex scriptLogLock;

// "src/main.js" gives "src/main.jsc", and a name without a dot just gets the ending added.
std::string byteCodePath(const char* path) { return cutPathAtLastDot(path) + ".jsc"; }

std::string fullPathOf(const char* path) { return cocos2d::FileUtils::getInstance()->fullPathForFilename(path); }

std::string byteCodeHeadRefusal(const unsigned char* head, size_t size, unsigned long long fileSize) {
    // The empty string accepts the file; any other text is the reason for refusing it.
    return bytecodefile::headerFits(head, size, fileSize) ? std::string() : "it is no byte code of this program";
}

// A ".jsc" file whose header does not fit is read no further.
constexpr cocos2d::FileHeadCheck byteCodeHead{bytecodefile::headerSize, byteCodeHeadRefusal};

// The compiled form of a ".jsc" file, or null when there is none, it is not
// a file this program wrote (another engine's byte code, damaged data) or it
// does not decode.
already_AddRefed<JS::Stencil> decodeByteCode(JSContext* cx, const std::string& path) {
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    if (!files->isFileExist(path)) return nullptr;
    cocos2d::Data data;
    // The reason for a failed read is not asked for, since the caller falls back to the source
    // file.
    if (!files->readDataFromFile(path, &data, nullptr, bytecodefile::maxFileSize, &byteCodeHead)) return nullptr;
    const bytecodefile::Payload payload = bytecodefile::readPayload(data.getBytes(), data.getSize());
    if (!payload.bytes) return nullptr;
    JS::CompileOptions options(cx);
    options.setFileAndLine(path.c_str(), 1);
    JS::DecodeOptions decodeOptions(options);
    JS::Stencil* stencil = nullptr;
    const JS::TranscodeRange range(payload.bytes, payload.size);
    // A failed decode may leave an exception pending; compileIntoCache deals with it before it
    // compiles the source.
    if (JS::DecodeStencil(cx, decodeOptions, range, &stencil) != JS::TranscodeResult::Ok) return nullptr;
    // The decoder hands over a reference of its own, which is passed on here without counting
    // another.
    return already_AddRefed<JS::Stencil>(stencil);
}

already_AddRefed<JS::Stencil> compileText(JSContext* cx, const char* text, size_t size, const std::string& fileName) {
    JS::CompileOptions options(cx);
    options.setFileAndLine(fileName.c_str(), 1);
    JS::SourceText<mozilla::Utf8Unit> source;
    // The text is borrowed, not copied, so the caller's buffer has to outlive the compilation.
    if (!source.init(cx, text, size, JS::SourceOwnership::Borrowed)) return nullptr;
    return JS::CompileGlobalScriptToStencil(cx, options, source);
}

// The source of a script file by its full path, or its name when no regular
// file answers to it; an empty file is an empty program. Of a file that is
// there but cannot be read, or is larger than a script can be, `readFailure`
// gets the message and nothing is compiled; a missing one compiles nothing
// without a message.
already_AddRefed<JS::Stencil> compileSource(JSContext* cx, const std::string& name, std::string* readFailure) {
    cocos2d::Data data;
    cocos2d::FileReadFailure failure;
    if (!cocos2d::FileUtils::getInstance()->readDataFromFile(name, &data, &failure, maxScriptSourceBytes)) {
        if (!failure.missing) *readFailure = failure.message();
        return nullptr;
    }
    const char* text = data.isNull() ? "" : reinterpret_cast<const char*>(data.getBytes());
    return compileText(cx, text, data.getSize(), name);
}

} // namespace

std::string cutPathAtLastDot(const std::string& path) {
    const size_t dot = path.rfind('.');
    // A dot in first place starts a name and not an ending: "main.js" becomes "main", while ".js"
    // stays whole.
    if (dot == std::string::npos || dot == 0) return path;
    return path.substr(0, dot);
}

bool scriptFileExists(const std::string& path) {
    const cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    return files->isFileExist(byteCodePath(path.c_str())) || files->isFileExist(path);
}

// The script is made in the realm that is current, so the caller enters the right one first. The
// stencil is tied to no global and can serve several times.
bool ScriptingCore::instantiate(CompiledScript& entry, JSContext* cx, JS::MutableHandleScript script) {
    JS::CompileOptions options(cx);
    JS::InstantiateOptions instantiateOptions(options);
    script.set(JS::InstantiateGlobalStencil(cx, instantiateOptions, entry.stencil));
    return script != nullptr;
}

void ScriptingCore::compileScriptFile(const char* path, JSObject* global, JSContext* cx) {
    // Without a place for the read failure, an unreadable file is reported as a script error at
    // once.
    compileIntoCache(path, global, cx, nullptr);
}

// Fills the cache and answers nothing; callers look the path up afterwards to learn whether it
// worked. Byte code is tried first, then the source. A path that is already cached returns at
// once, so a changed file is picked up only after cleanCompiledScript.
void ScriptingCore::compileIntoCache(const char* path, JSObject* global, JSContext* cx, std::string* readFailure) {
    if (!path || findCompiledScript(path)) return;
    if (!cx) cx = context_;
    if (!global) global = getGlobal();
    if (!cx || !global) return;
    JS::RootedObject globalRoot(cx, global);
    JSAutoRealm realm(cx, globalRoot);

    // The key tells which form was loaded: the ".jsc" path for byte code, or the full source path
    // set below. This is why lookups and removals try both.
    std::string key = byteCodePath(path);
    RefPtr<JS::Stencil> stencil = decodeByteCode(cx, key);
    if (!stencil) {
        // Decoding may have left an exception, which must not be pending while the source is
        // compiled.
        reportOrClearPendingException(cx);
        key = fullPathOf(path);
        std::string failure;
        stencil = compileSource(cx, key.empty() ? std::string(path) : key, &failure);
        if (!stencil) {
            // A caller that asked for the message raises it itself, in its own realm; otherwise it
            // becomes an exception here and is reported just below.
            if (!failure.empty() && readFailure) *readFailure = failure;
            else if (!failure.empty()) JS_ReportErrorUTF8(cx, "%s", failure.c_str());
            reportOrClearPendingException(cx);
            return;
        }
    }
    auto entry = std::make_unique<CompiledScript>();
    entry->stencil = stencil;
    // The cached instance lives in the host's global; other globals get their
    // own instance from the same compiled form when they run the path.
    JS::RootedObject hostGlobal(cx, getGlobal());
    JSAutoRealm hostRealm(cx, hostGlobal);
    JS::RootedScript script(cx);
    if (!instantiate(*entry, cx, &script)) {
        reportOrClearPendingException(cx);
        return;
    }
    entry->script.init(cx, script);
    compiledScriptCache_.emplace(key, std::move(entry));
}

// Returns a bare pointer that the collector does not know of, so a caller that goes on to use the
// engine must root it. The path must not be null.
JSScript* ScriptingCore::findCompiledScript(const char* path) {
    auto found = compiledScriptCache_.find(byteCodePath(path));
    if (found == compiledScriptCache_.end()) found = compiledScriptCache_.find(fullPathOf(path));
    return found == compiledScriptCache_.end() ? nullptr : found->second->script.get();
}

void ScriptingCore::cleanCompiledScript(const char* path) {
    // The entry may be under either key, and erasing an absent one does nothing.
    compiledScriptCache_.erase(byteCodePath(path));
    compiledScriptCache_.erase(fullPathOf(path));
}

void ScriptingCore::cleanAllCompiledScripts() { compiledScriptCache_.clear(); }

// Compiles without running and returns the bytes of a ".jsc" file, in the wrapping that
// decodeByteCode unpacks. The result is empty when there is no context or the source does not
// compile, and the error has then been reported.
std::vector<uint8_t> ScriptingCore::encodeScript(const std::string& source, const std::string& fileName) {
    if (!context_ || !global_) return {};
    JS::RootedObject global(context_, getGlobal());
    JSAutoRealm realm(context_, global);
    RefPtr<JS::Stencil> stencil = compileText(context_, source.data(), source.size(), fileName);
    JS::TranscodeBuffer buffer;
    if (!stencil || JS::EncodeStencil(context_, stencil, buffer) != JS::TranscodeResult::Ok) {
        reportOrClearPendingException(context_);
        return {};
    }
    return bytecodefile::wrapPayload(buffer.begin(), buffer.length());
}

bool ScriptingCore::runScriptFile(const char* path) {
    if (!context_ || !global_) return false;
    JS::RootedObject global(context_, getGlobal());
    return runScriptFile(path, global, context_);
}

bool ScriptingCore::runScriptFile(const char* path, JS::HandleObject global, JSContext* cx) {
    if (!cx) cx = context_;
    if (!cx || !path || !global) return false;
    const bool ok = executeScriptFile(path, global, cx);
    if (!ok) {
        // The exception was left pending by executeScriptFile, and it is reported in the realm of
        // the script's global.
        JSAutoRealm realm(cx, global);
        reportOrClearPendingException(cx);
    }
    return ok;
}

// Runs the script but leaves an exception of the run pending, for the caller to report or pass on.
// False can also come with none pending: the file is missing, or its compile error was already
// reported while filling the cache.
bool ScriptingCore::executeScriptFile(const char* path, JS::HandleObject global, JSContext* cx) {
    std::string readFailure;
    compileIntoCache(path, global, cx, &readFailure);
    JS::RootedScript script(cx, findCompiledScript(path));
    if (!script) {
        // Raised in the caller's realm, for the caller to catch.
        if (!readFailure.empty()) JS_ReportErrorUTF8(cx, "%s", readFailure.c_str());
        return false;
    }

    JSAutoRealm realm(cx, global);
    // The cached instance belongs to the host's global, so another global needs one of its own.
    // The entry is sure to be found, as findCompiledScript has just succeeded with the same two
    // keys.
    if (global != getGlobal()) {
        auto found = compiledScriptCache_.find(byteCodePath(path));
        if (found == compiledScriptCache_.end()) found = compiledScriptCache_.find(fullPathOf(path));
        if (!instantiate(*found->second, cx, &script)) return false;
    }
    JS::RootedValue completion(cx);
    const bool ok = JS_ExecuteScript(cx, script, &completion);
    if (!ok) cocos2d::log("(evaluatedOK == JS_FALSE) path=%s", path);
    return ok;
}

bool ScriptingCore::evalString(const char* source, JSContext* cx, JSObject* global) {
    if (!cx) cx = context_;
    if (!global) global = getGlobal();
    if (!cx || !global || !source) return false;
    JS::RootedObject globalRoot(cx, global);
    JSAutoRealm realm(cx, globalRoot);
    JS::CompileOptions options(cx);
    // This name stands for the file in error messages, as the source has none.
    options.setFileAndLine("ScriptingCore::evalString", 1);
    JS::SourceText<mozilla::Utf8Unit> text;
    if (!text.init(cx, source, std::strlen(source), JS::SourceOwnership::Borrowed)) return false;
    JS::RootedValue ignored(cx);
    const bool ok = JS::Evaluate(cx, options, text, &ignored);
    if (!ok) reportOrClearPendingException(cx);
    return ok;
}

void ScriptingCore::reportScriptError(JSContext*, const char* message, JSErrorReport* report) {
    const char* file = report && report->filename ? report->filename : "<no filename=\"filename\">";
    const unsigned int line = report ? report->lineno : 0;
    scriptLog("%s:%u:%s\n", file, line, message ? message : "");
}

void reportOrClearPendingException(JSContext* cx) {
    if (!JS_IsExceptionPending(cx)) return;
    JS::ExceptionStack exception(cx);
    // The exception is taken out of the context first, because building the report may run script
    // code, such as the thrown object's toString.
    if (!JS::StealPendingExceptionStack(cx, &exception)) {
        JS_ClearPendingException(cx);
        return;
    }
    JS::ErrorReportBuilder report(cx);
    if (!report.init(cx, exception, JS::ErrorReportBuilder::WithSideEffects)) {
        JS_ClearPendingException(cx);
        return;
    }
    ScriptingCore::reportScriptError(cx, report.toStringResult().c_str(), report.report());
    // Drops whatever was raised while the report was being made, so the context is left with
    // nothing pending.
    JS_ClearPendingException(cx);
}

void scriptLog(const char* format, ...) {
    std::lock_guard<std::mutex> guard(scriptLogLock);
    if (!scriptLogBuffer) {
        scriptLogBuffer = static_cast<char*>(std::calloc(scriptLogCapacity + 1, 1));
        if (!scriptLogBuffer) return;
    }
    va_list args;
    va_start(args, format);
    // The count is the length the whole text needs, even when it was cut: 16384 fits exactly, and
    // 16385 is refused below. An empty text or a format error gives less than 1.
    const int count = std::vsnprintf(scriptLogBuffer, scriptLogCapacity + 1, format, args);
    va_end(args);
    // A text that does not fit is dropped whole, not cut.
    if (count < 1 || static_cast<size_t>(count) > scriptLogCapacity) return;
    std::printf("JS: %s\n", scriptLogBuffer);
    std::fflush(stdout);
}

void freeScriptLogBuffer() {
    std::lock_guard<std::mutex> guard(scriptLogLock);
    std::free(scriptLogBuffer);
    // The null makes the next scriptLog call allocate a new buffer, so logging still works after
    // this.
    scriptLogBuffer = nullptr;
}

// Prints null, false, strings and numbers; true, undefined and objects print nothing.
void logScriptValue(JS::HandleValue value) {
    if (value.isNull()) {
        scriptLog("val : (JSVAL_IS_NULL(val)");
    } else if (value.isBoolean() && !value.toBoolean()) {
        scriptLog("val : (return value is false");
    } else if (value.isString()) {
        JSContext* cx = ScriptingCore::getInstance()->getContext();
        // Encoding allocates and may collect, so the string is rooted first.
        JS::RootedString text(cx, value.toString());
        JS::UniqueChars utf8 = JS_EncodeStringToUTF8(cx, text);
        if (utf8) {
            scriptLog("val : return string =\n%s\n", utf8.get());
        } else {
            scriptLog("val : return string is NULL");
        }
    } else if (value.isNumber()) {
        scriptLog("val : return number =\n%f", value.toNumber());
    }
}
