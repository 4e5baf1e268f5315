#include "ScriptUpdateBatcher.h"

#include "JSScheduleWrapper.h"
#include "RootRegistry.h"
#include "ScriptingCore.h"

#include <js/Array.h>
#include <js/ArrayBuffer.h>
#include <js/CompilationAndEvaluation.h>
#include <js/Object.h>
#include <js/SourceText.h>
#include <jsfriendapi.h>

#include <algorithm>

namespace {

// (this objects, how many, dt, cells, progress cell) -> how many were dealt
// with. Strict, so that no update reaches the cells through its caller.
constexpr char runnerSource[] =
    "(function (owners, count, dt, cells, slot) {\n"
    "  'use strict';\n"
    "  var revision = cells[0];\n"
    "  for (var i = 0; i < count; i++) {\n"
    "    cells[slot] = i;\n"
    "    var owner = owners[i];\n"
    "    var update = owner.update;\n"
    "    if (typeof update === 'function') update.call(owner, dt);\n"
    "    if (cells[0] !== revision) return i + 1;\n"
    "  }\n"
    "  return count;\n"
    "})";

} // namespace

// Never destroyed: an update may end after the program's static objects.
ScriptUpdateBatcher* ScriptUpdateBatcher::getInstance() {
    static auto* instance = new ScriptUpdateBatcher();
    return instance;
}

void ScriptUpdateBatcher::forgetKeptRuns() {
    if (!stamp_ || stamp_->isStale()) return; // the next run forgets them
    for (KnownRun& run : knownRuns_) {
        run.owners = nullptr;
        run.targets.clear();
    }
}

// Drops what it kept of a context that is gone, without touching it.
void ScriptUpdateBatcher::forget() {
    forgetHeapCell(runner_);
    forgetHeapCell(cellArray_);
    for (KnownRun& run : knownRuns_) {
        forgetHeapCell(run.owners);
        run.targets.clear();
    }
    delete stamp_;
    stamp_ = nullptr;
}

bool ScriptUpdateBatcher::ensureRunner(JSContext* cx) {
    if (stamp_ && !stamp_->isStale() && runner_) return true;
    if (stamp_) forget();
    JS::CompileOptions options(cx);
    options.setFileAndLine("script update batch", 1);
    JS::SourceText<mozilla::Utf8Unit> source;
    JS::RootedValue runner(cx);
    if (!source.init(cx, runnerSource, sizeof runnerSource - 1, JS::SourceOwnership::Borrowed) ||
        !JS::Evaluate(cx, options, source, &runner) || !runner.isObject()) {
        JS_ClearPendingException(cx);
        return false;
    }
    JS::RootedObject buffer(cx, JS::NewArrayBufferWithUserOwnedContents(cx, sizeof cells_, cells_));
    JS::RootedObject cells(cx, buffer ? JS_NewInt32ArrayWithBuffer(cx, buffer, 0, -1) : nullptr);
    if (!cells) {
        JS_ClearPendingException(cx);
        return false;
    }
    stamp_ = new ScriptContextStamp();
    runner_ = &runner.toObject();
    cellArray_ = cells;
    addNamedObjectRoot(cx, &runner_, "Script update batch");
    addNamedObjectRoot(cx, &cellArray_, "Script update batch cells");
    for (KnownRun& run : knownRuns_) addNamedObjectRoot(cx, &run.owners, "Script update batch owners");
    return true;
}

JSObject* ScriptUpdateBatcher::ownersOf(JSContext* cx, JS::HandleObject global, void* const* targets, size_t count,
                                        uint32_t* taken) {
    const unsigned int deaths = JSScheduleWrapper::deaths();
    for (KnownRun& run : knownRuns_) {
        if (run.deaths != deaths) { // an address may now stand for another wrapper
            run.owners = nullptr;
            run.targets.clear();
        } else if (run.owners && run.targets.size() == count &&
                   std::equal(targets, targets + count, run.targets.begin())) {
            *taken = run.taken;
            return run.owners;
        }
    }
    JS::RootedObject owners(cx, newOwners(cx, global, targets, count, taken));
    if (!owners) return nullptr;
    KnownRun& run = knownRuns_[nextKnownRun_++ % knownRunCount];
    run.targets.assign(targets, targets + count);
    run.owners = owners;
    run.taken = *taken;
    run.deaths = deaths;
    return owners;
}

JSObject* ScriptUpdateBatcher::newOwners(JSContext* cx, JS::HandleObject global, void* const* targets, size_t count,
                                         uint32_t* taken) {
    JS::Compartment* compartment = JS::GetCompartment(global);
    JS::RootedValueVector owners(cx);
    if (!owners.reserve(count)) {
        JS_ClearPendingException(cx);
        return nullptr;
    }
    for (size_t i = 0; i < count; ++i) {
        const JS::Value owner = static_cast<JSScheduleWrapper*>(targets[i])->getCallbackThis();
        if (!owner.isObject() || JS::GetCompartment(&owner.toObject()) != compartment) break;
        owners.infallibleAppend(owner);
    }
    *taken = static_cast<uint32_t>(owners.length());
    if (owners.empty()) return nullptr;
    JSObject* array = JS::NewArrayObject(cx, owners);
    if (!array) JS_ClearPendingException(cx);
    return array;
}

// The wrapper is held through its update, which may end it.
size_t ScriptUpdateBatcher::runOne(void* target, float dt) {
    const cocos2d::RefPtr<JSScheduleWrapper> hold(static_cast<JSScheduleWrapper*>(target));
    hold->update(dt);
    return 1;
}

size_t ScriptUpdateBatcher::runBatch(void* const* targets, size_t count, float dt) {
    ScriptingCore* host = ScriptingCore::getInstance();
    JSContext* cx = host->getContext();
    if (!cx || depth_ >= maxDepth) return runOne(targets[0], dt);
    JS::RootedObject global(cx, host->getGlobal());
    JSAutoRealm realm(cx, global);
    if (!ensureRunner(cx)) return runOne(targets[0], dt);
    // The targets after the first one whose this object is not taken go
    // one by one.
    uint32_t taken = 0;
    JS::RootedObject ownerArray(cx, ownersOf(cx, global, targets, count, &taken));
    if (!ownerArray) return runOne(targets[0], dt);
    const size_t slot = 1 + depth_;
    cells_[slot] = 0;
    JS::RootedValueArray<5> arguments(cx);
    arguments[0].setObject(*ownerArray);
    arguments[1].setNumber(taken);
    arguments[2].setDouble(JS::CanonicalizeNaN(dt));
    arguments[3].setObject(*cellArray_);
    arguments[4].setNumber(static_cast<uint32_t>(slot));
    JS::RootedValue runner(cx, JS::ObjectValue(*runner_));
    JS::RootedValue done(cx);
    ++depth_;
    const bool ok = JS_CallFunctionValue(cx, nullptr, runner, arguments, &done);
    --depth_;
    if (ok && done.isInt32()) return static_cast<size_t>(done.toInt32());
    // An update threw: it is reported, and the batch ends after it.
    reportOrClearPendingException(cx);
    return static_cast<size_t>(cells_[slot]) + 1;
}
