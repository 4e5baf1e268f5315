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
    "    if (update !== undefined) update.call(owner, dt);\n"
    "    if (cells[0] !== revision) return i + 1;\n"
    "  }\n"
    "  return count;\n"
    "})";

} // namespace

ScriptUpdateBatcher* ScriptUpdateBatcher::getInstance() {
    static ScriptUpdateBatcher instance;
    return &instance;
}

ScriptUpdateBatcher::~ScriptUpdateBatcher() {
    forgetHeapCell(runner_);
    forgetHeapCell(cellArray_);
    delete stamp_;
}

// Drops the function and cells of a context that is gone, without touching it.
void ScriptUpdateBatcher::forget() {
    forgetHeapCell(runner_);
    forgetHeapCell(cellArray_);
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
    return true;
}

size_t ScriptUpdateBatcher::runOne(void* target, float dt) {
    static_cast<JSScheduleWrapper*>(target)->update(dt);
    return 1;
}

size_t ScriptUpdateBatcher::runBatch(void* const* targets, size_t count, float dt) {
    ScriptingCore* host = ScriptingCore::getInstance();
    JSContext* cx = host->getContext();
    if (!cx || depth_ >= maxDepth) return runOne(targets[0], dt);
    JS::RootedObject global(cx, host->getGlobal());
    JSAutoRealm realm(cx, global);
    if (!ensureRunner(cx)) return runOne(targets[0], dt);
    // Objects of this global's compartment, up to the first other value;
    // the rest go one by one.
    JS::Compartment* compartment = JS::GetCompartment(global);
    JS::RootedValueVector owners(cx);
    for (size_t i = 0; i < count; ++i) {
        const JS::Value owner = static_cast<JSScheduleWrapper*>(targets[i])->getCallbackThis();
        if (!owner.isObject() || JS::GetCompartment(&owner.toObject()) != compartment || !owners.append(owner)) break;
    }
    if (owners.empty()) return runOne(targets[0], dt);
    JS::RootedObject ownerArray(cx, JS::NewArrayObject(cx, owners));
    if (!ownerArray) {
        JS_ClearPendingException(cx);
        return runOne(targets[0], dt);
    }
    const size_t slot = 1 + depth_;
    cells_[slot] = 0;
    JS::RootedValueArray<5> arguments(cx);
    arguments[0].setObject(*ownerArray);
    arguments[1].setNumber(static_cast<uint32_t>(owners.length()));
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
