#include "ScriptingCore.h"

#include "ByteCodeFile.h"
#include "CProxyTables.h"
#include "ClassTypeMap.h"
#include "CollectionPacer.h"
#include "CollectionReport.h"
#include "DebugServer.h"
#include "DeferredFrees.h"
#include "EventListenerNatives.h"
#include "HostGlobal.h"
#include "JSScheduleWrapper.h"
#include "PausedScriptTargets.h"
#include "ProxyTables.h"
#include "app/Application.h"
#include "app/Director.h"
#include "app/ServiceUpdates.h"
#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "extension/AssetsManagerEx.h"
#include "network/HttpClient.h"
#include "storage/LocalStorage.h"
#include "ThreadStack.h"

#include <js/BuildId.h>
#include <js/ContextOptions.h>
#include <js/Initialization.h>
#include <jsfriendapi.h>

namespace {

ScriptingCore* instance = nullptr;

// SpiderMonkey can be initialised once per process and shut down once.
enum class EngineState { Fresh, Running, ShutDown };
EngineState engineState = EngineState::Fresh;

constexpr uint32_t initialHeapBytes = 8 * 1024 * 1024;

// The script engine may take the thread's stack but for this room, which the
// native code under the deepest script call takes: the engine's walks within
// their depth limits (drawing nests 4,000 nodes deep), unchecked by the
// script engine, with the sanitizers' larger frames.
constexpr size_t nativeRoomBytes = size_t{16} << 20;

// A stack too small to keep that room gives the script engine half of it;
// one that cannot be told (or a main thread's without a limit), half the
// usual 8 MiB.
size_t nativeStackQuota() {
    constexpr size_t usualStack = size_t{8} << 20;
    const size_t stack = platform::currentStackSize();
    if (stack == 0 || stack > (size_t{1} << 30)) return usualStack / 2;
    return stack > 2 * nativeRoomBytes ? stack - nativeRoomBytes : stack / 2;
}

// Encoded scripts carry this id; only scripts encoded by the same build decode.
bool buildId(JS::BuildIdCharVector* id) {
    const std::string& text = bytecodefile::engineBuildId();
    return id->append(text.data(), text.size());
}

bool initialiseEngine() {
    if (engineState == EngineState::Running) return true;
    if (engineState == EngineState::ShutDown || !JS_Init()) return false;
    JS::SetProcessBuildIdOp(buildId);
    engineState = EngineState::Running;
    return true;
}

// Runs promise reactions and other engine callbacks in the host's global and
// reports what they throw, as a top-level script run does.
class HostEnvironmentPreparer final : public js::ScriptEnvironmentPreparer {
public:
    void invoke(JS::HandleObject global, Closure& closure) override {
        JSContext* cx = ScriptingCore::getInstance()->getContext();
        JSAutoRealm realm(cx, global);
        if (!closure(cx)) reportOrClearPendingException(cx);
    }
};

HostEnvironmentPreparer environmentPreparer;

} // namespace

ScriptingCore* ScriptingCore::getInstance() {
    if (!instance) {
        instance = new ScriptingCore();
    }
    return instance;
}

ScriptingCore::ScriptingCore() {
    addRegisterFunction(registerHostNatives);
    runLoop_ = new SimpleRunLoop();
}

ScriptingCore::~ScriptingCore() {
    // The holders that the runtime's last collection frees still reach this
    // host and find their context alive. Natives that die after it (engine
    // objects freed at exit) must not reach a freed host: the next
    // getInstance makes an empty one, with no context.
    shutdownRuntime();
    if (instance == this) instance = nullptr;
    debugGlobal_.reset();
    global_.reset();
    if (runLoop_) runLoop_->release();
    DebugServer::getInstance().stop();
    if (engineState == EngineState::Running) {
        JS_ShutDown();
        engineState = EngineState::ShutDown;
    }
}

void ScriptingCore::addRegisterFunction(RegistrationFunction function) { registrationList_.push_back(function); }

void ScriptingCore::startHost() { createRuntimeAndGlobal(); }

bool ScriptingCore::createContext() {
    context_ = JS_NewContext(initialHeapBytes);
    if (!context_) return false;
    JS_SetGCParameter(context_, JSGC_MAX_BYTES, 0xFFFFFFFF);
    collectionpacer::configure(context_);
    JS_SetNativeStackQuota(context_, nativeStackQuota());
    // The internal job queue has to be chosen before the self-hosted code loads.
    if (!js::UseInternalJobQueues(context_) || !JS::InitSelfHostedCode(context_)) {
        JS_DestroyContext(context_);
        context_ = nullptr;
        return false;
    }
    installHostSecurity(context_);
    JS_SetGlobalJitCompilerOption(context_, JSJITCOMPILER_ION_ENABLE, 1);
    JS_SetGlobalJitCompilerOption(context_, JSJITCOMPILER_BASELINE_ENABLE, 1);
    js::SetScriptEnvironmentPreparer(context_, &environmentPreparer);
    roots_.attach(context_);
    collectionreport::attach(context_);
    ++contextGeneration_;
    return true;
}

void ScriptingCore::destroyContext() {
    if (!context_) return;
    collectionreport::detach(context_);
    // The tables below leave the collector's lists: no collection may be
    // half done then.
    if (JS::IsIncrementalGCInProgress(context_)) JS::FinishIncrementalGC(context_, JS::GCReason::API);
    // Everything that roots script things of this context goes before it.
    detachDebugger();
    jsb_proxy_tables_detach(context_);
    dropHostNativeRoots();
    JSScheduleWrapper::clearWrapperTables();
    detachAllTouchDelegates();
    compiledScriptCache_.clear();
    classTypeMap.clear();
    jsb_c_handles_detach(context_);
    PausedScriptTargets::detach(context_);
    roots_.detach(context_);
    debugGlobal_.reset();
    global_.reset();
    JS_DestroyContext(context_);
    context_ = nullptr;
    // What the context's last collection finalized is freed with it.
    deferredfrees::runAll();
}

void ScriptingCore::createRuntimeAndGlobal() {
    if (context_) {
        destroyContext();
    }
    if (!initialiseEngine()) {
        cocos2d::log("ScriptingCore: the JavaScript engine cannot be initialised");
        return;
    }
    if (!createContext()) {
        cocos2d::log("ScriptingCore: the JavaScript context cannot be created");
        return;
    }
    JS::RootedObject global(context_, makeGlobalObject(context_, false));
    if (!global) {
        cocos2d::log("ScriptingCore: the global object cannot be created");
        destroyContext();
        return;
    }
    global_.emplace(context_, global);
    jsb_proxy_tables_attach(context_, global);
    jsb_c_handles_attach(context_, global);
    PausedScriptTargets::attach(context_, global);

    JSAutoRealm realm(context_, global);
    for (RegistrationFunction function : registrationList_) {
        function(context_, global);
    }
    roots_.settle(context_, global);
    scheduleJobPump();
}

void ScriptingCore::scheduleJobPump() {
    cocos2d::ServiceUpdates::schedule(
        this,
        [this](float) {
            runPendingJobs();
            if (context_) settleAndCollect();
        },
        cocos2d::Scheduler::PRIORITY_SYSTEM);
}

void ScriptingCore::settleAndCollect() {
    JS::RootedObject global(context_, getGlobal());
    if (global) roots_.settle(context_, global);
    // Between a collection's slices, the objects it found dead are told as
    // the tables meet them, and by their finalizers.
    if (!JS::IsIncrementalGCInProgress(context_)) {
        jsb_c_handles_settle();
        PausedScriptTargets::settle();
    }
    collectionpacer::onFrame(context_);
}

void ScriptingCore::runPendingJobs() {
    if (!context_ || !global_) return;
    JSAutoRealm realm(context_, global_->get());
    js::RunJobs(context_);
}

void ScriptingCore::shutdownRuntime() {
    cocos2d::ServiceUpdates::unschedule(this);
    destroyContext();
    localStorageFree();
    freeScriptLogBuffer();
    registrationList_.clear();
}

void ScriptingCore::rebootHost() {
    shutdownRuntime();
    // The sounds of the old scripts stop with them; the new ones start with
    // the engines as a launch finds them, their ids counting afresh.
    CocosDenshion::SimpleAudioEngine::end();
    cocos2d::experimental::AudioEngine::end();
    // So do their HTTP transfers (requests, remote pictures, updates), whose
    // connections close before the new scripts send theirs, and their
    // updates, kept or not: the storage folders are free for the new scripts.
    cocos2d::network::HttpClient::destroyInstance();
    cocos2d::extension::AssetsManagerEx::endAll();
    addRegisterFunction(registerHostNatives);
    if (runLoop_) runLoop_->release();
    runLoop_ = new SimpleRunLoop();
    if (cocos2d::Application* app = cocos2d::Application::getInstance()) {
        app->onLaunch();
    }
}

void ScriptingCore::requestRestart() { cocos2d::Director::getInstance()->restart(); }
