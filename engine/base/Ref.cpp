#include "base/Ref.h"

#include "base/AutoreleasePool.h"
#include "script/ScriptSupport.h"

#include <cassert>

#ifndef NDEBUG
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#endif

namespace cocos2d {

namespace {

#ifndef NDEBUG
// The engine's thread: the one that made the first engine object. Builds
// with assertions (the test builds) stop the program when an object is made,
// retained, released or destroyed on another: a worker hands plain data to
// this thread instead, and a reference count or the script engine's tables
// touched from two threads at once is a fault even when a run survives it.
std::atomic<std::thread::id> engineThread;

void checkEngineThread(const char* what) {
    const std::thread::id self = std::this_thread::get_id();
    std::thread::id owner;
    if (engineThread.compare_exchange_strong(owner, self) || owner == self) return;
    std::fprintf(stderr, "Ref: an engine object %s off the engine's thread\n", what);
    std::abort();
}
#else
void checkEngineThread(const char*) {}
#endif

} // namespace

Ref::Ref() { checkEngineThread("made"); }

Ref::Ref(const Ref&) : Ref() {}

Ref::~Ref() {
    checkEngineThread("destroyed");
    if (ScriptEngineProtocol* engine = ScriptEngineManager::installedEngine()) {
        engine->unbindNativeObject(this);
    }
}

void Ref::retain() {
    checkEngineThread("retained");
    assert(referenceCount_ > 0 && "retain of a released object");
    ++referenceCount_;
}

void Ref::release() {
    checkEngineThread("released");
    assert(referenceCount_ > 0 && "release of a released object");
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    PoolManager::getInstance()->getCurrentPool()->addObject(this);
    return this;
}

} // namespace cocos2d
