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

// (this objects by place, first place, end, dt, cells, progress cell) -> how
// many places were dealt with. A null place has nothing to call now; at a
// place that holds true the loop hands back, so that the update there goes
// through its wrapper. Strict, so that no update reaches the cells through
// its caller.
constexpr char runnerSource[] =
    "(function (owners, first, end, dt, cells, slot) {\n"
    "  'use strict';\n"
    "  var revision = cells[0];\n"
    "  for (var i = first; i < end; i++) {\n"
    "    var owner = owners[i];\n"
    "    if (owner === null) continue;\n"
    "    if (owner === true) return i - first;\n"
    "    cells[slot] = i;\n"
    "    var update = owner.update;\n"
    "    if (typeof update === 'function') update.call(owner, dt);\n"
    "    if (cells[0] !== revision) return i + 1 - first;\n"
    "  }\n"
    "  return end - first;\n"
    "})";

} // namespace

// Never destroyed: an update may end after the program's static objects.
ScriptUpdateBatcher* ScriptUpdateBatcher::getInstance() {
    static auto* instance = new ScriptUpdateBatcher();
    return instance;
}

// Only notes the place: this may run while the collector finalises.
void ScriptUpdateBatcher::targetChanged(const FrameList& list, size_t place) {
    auto found = kept_.find(&list);
    if (found == kept_.end()) return;
    KeptList& kept = *found->second;
    if (kept.outdated || place >= kept.filled) return; // read afresh when filled
    runsHere(list, place) ? ++kept.running : --kept.running;
    if (kept.running == 0 && !kept.noted) {
        kept.noted = true;
        idleLists_.push_back(&list);
    }
    if (kept.changed.empty()) changedLists_.push_back(&list);
    kept.changed.push_back(place);
    if (kept.changed.size() > kept.filled) {
        kept.outdated = true;
        kept.changed.clear();
    }
}

// The arrays of the lists none of whose places run go now: no next batch
// may come to mend the place of the update that ended (those of lists that
// are gone went with them). This too may run while the collector finalises.
void ScriptUpdateBatcher::updateEnded() {
    std::vector<const FrameList*> lists;
    lists.swap(idleLists_);
    if (!stamp_ || stamp_->isStale()) return; // the next batch forgets them
    for (const FrameList* key : lists) {
        auto found = kept_.find(key);
        if (found == kept_.end()) continue;
        KeptList& kept = *found->second;
        kept.noted = false;
        if (kept.running == 0) empty(kept);
    }
}

// A list the scheduler let go of (made anew, emptied, or with its
// scheduler): its places are no longer told, so its array goes now; the
// entry goes at the next sweep, or when a list takes its address. This too
// may run while the collector finalises.
void ScriptUpdateBatcher::listGone(const FrameList& list) {
    if (!stamp_ || stamp_->isStale()) return; // the next batch forgets them
    auto found = kept_.find(&list);
    if (found != kept_.end()) empty(*found->second);
}

// Lets go of the this objects kept, not of the root (this may run while the
// collector finalises): the list is filled afresh if it runs again.
void ScriptUpdateBatcher::empty(KeptList& kept) {
    kept.owners = nullptr;
    kept.filled = 0;
    kept.changed.clear();
}

void ScriptUpdateBatcher::drop(std::unique_ptr<KeptList>& kept) {
    if (stamp_) stamp_->release(kept->owners);
    kept.reset();
}

// Drops what it kept of a context that is gone, without touching it.
void ScriptUpdateBatcher::forget() {
    forgetHeapCell(runner_);
    forgetHeapCell(cellArray_);
    for (auto& entry : kept_) forgetHeapCell(entry.second->owners);
    kept_.clear();
    changedLists_.clear();
    idleLists_.clear();
    delete stamp_;
    stamp_ = nullptr;
}

// Lets go of what it kept of lists that are gone, once every so many batches
// (as many as it keeps lists), so that a batch costs the same however many
// lists there are.
void ScriptUpdateBatcher::sweepEnded() {
    if (++batchesSinceSweep_ <= kept_.size()) return;
    batchesSinceSweep_ = 0;
    for (auto entry = kept_.begin(); entry != kept_.end();) {
        if (entry->second->list.expired()) {
            drop(entry->second);
            entry = kept_.erase(entry);
        } else {
            ++entry;
        }
    }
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

// What the loop finds at the place: only places of this batcher whose
// update runs hold a this object.
bool ScriptUpdateBatcher::runsHere(const FrameList& list, size_t place) const {
    return list.batcher(place) == this && list.target(place);
}

JS::Value ScriptUpdateBatcher::ownerAt(const FrameList& list, size_t place, JS::Compartment* compartment) const {
    if (!runsHere(list, place)) return JS::NullValue();
    const JS::Value owner = static_cast<JSScheduleWrapper*>(list.target(place))->getCallbackThis();
    if (!owner.isObject()) return JS::NullValue(); // its update calls nothing
    if (JS::GetCompartment(&owner.toObject()) != compartment) return JS::TrueValue();
    return owner;
}

// The places changed in every list kept, each read from its list as it is
// now; what is kept of a list that is gone goes.
void ScriptUpdateBatcher::mendChanged(JSContext* cx, JS::HandleObject global) {
    std::vector<const FrameList*> lists;
    lists.swap(changedLists_);
    JS::Compartment* compartment = JS::GetCompartment(global);
    JS::RootedObject owners(cx);
    JS::RootedValue owner(cx);
    for (const FrameList* key : lists) {
        auto found = kept_.find(key);
        if (found == kept_.end() || found->second->changed.empty()) continue;
        KeptList& kept = *found->second;
        const std::shared_ptr<const FrameList> list = kept.list.lock();
        if (!list) {
            drop(found->second);
            kept_.erase(found);
            continue;
        }
        owners = kept.owners;
        for (size_t place : kept.changed) {
            owner = ownerAt(*list, place, compartment);
            if (!JS_SetElement(cx, owners, static_cast<uint32_t>(place), owner)) {
                JS_ClearPendingException(cx);
                kept.outdated = true;
                break;
            }
        }
        kept.changed.clear();
    }
}

// Adds the places the list gained since it was last filled: all of them
// into a new array at first.
bool ScriptUpdateBatcher::fill(JSContext* cx, JS::HandleObject global, KeptList& kept, const FrameList& list) {
    JS::Compartment* compartment = JS::GetCompartment(global);
    if (kept.filled == 0) {
        JS::RootedValueVector owners(cx);
        if (!owners.reserve(list.size())) return false;
        size_t running = 0;
        for (size_t place = 0; place < list.size(); ++place) {
            owners.infallibleAppend(ownerAt(list, place, compartment));
            running += runsHere(list, place);
        }
        JSObject* array = JS::NewArrayObject(cx, owners);
        if (!array) return false;
        kept.owners = array;
        kept.filled = list.size();
        kept.running = running;
        return true;
    }
    JS::RootedObject owners(cx, kept.owners);
    JS::RootedValue owner(cx);
    for (; kept.filled < list.size(); ++kept.filled) {
        kept.running += runsHere(list, kept.filled);
        owner = ownerAt(list, kept.filled, compartment);
        if (!JS_SetElement(cx, owners, static_cast<uint32_t>(kept.filled), owner)) return false;
    }
    return true;
}

// What is kept of the list, made or completed as needed; null when the
// script engine could not make it.
ScriptUpdateBatcher::KeptList* ScriptUpdateBatcher::keptFor(JSContext* cx, JS::HandleObject global,
                                                             const FrameList& list) {
    std::unique_ptr<KeptList>& kept = kept_[&list];
    if (kept && (kept->outdated || kept->list.lock().get() != &list)) drop(kept);
    if (!kept) {
        kept = std::make_unique<KeptList>();
        kept->list = list.weak_from_this();
        list.watch(this);
        addNamedObjectRoot(cx, &kept->owners, "Script update batch owners");
    }
    if (!fill(cx, global, *kept, list)) {
        JS_ClearPendingException(cx);
        drop(kept);
        kept_.erase(&list);
        return nullptr;
    }
    return kept.get();
}

// The place a batch under way calls is in its progress cell: the loop
// writes it before each call.
bool ScriptUpdateBatcher::isCalling(const FrameList& list, size_t place) const {
    for (const auto& [batchList, at] : calling_) {
        if (batchList == &list && static_cast<size_t>(*at) == place) return true;
    }
    return false;
}

// The first place that runs, through its wrapper, which is held through its
// update, which may end it.
size_t ScriptUpdateBatcher::runAlone(const FrameList& list, size_t first, size_t end, float dt) {
    for (size_t place = first; place < end; ++place) {
        if (void* target = list.target(place)) {
            const cocos2d::RefPtr<JSScheduleWrapper> hold(static_cast<JSScheduleWrapper*>(target));
            const int32_t at = static_cast<int32_t>(place);
            calling_.emplace_back(&list, &at);
            hold->update(dt);
            calling_.pop_back();
            return place + 1 - first;
        }
    }
    return end - first;
}

size_t ScriptUpdateBatcher::runBatch(const FrameList& list, size_t first, size_t end, float dt) {
    ScriptingCore* host = ScriptingCore::getInstance();
    JSContext* cx = host->getContext();
    if (!cx || depth_ >= maxDepth) return runAlone(list, first, end, dt);
    JS::RootedObject global(cx, host->getGlobal());
    JSAutoRealm realm(cx, global);
    if (!ensureRunner(cx)) return runAlone(list, first, end, dt);
    mendChanged(cx, global);
    sweepEnded();
    const KeptList* kept = keptFor(cx, global, list);
    if (!kept) return runAlone(list, first, end, dt);
    const size_t slot = 1 + depth_;
    cells_[slot] = static_cast<int32_t>(first);
    JS::RootedValueArray<6> arguments(cx);
    arguments[0].setObject(*kept->owners); // kept in the arguments: a nested batch may drop it
    arguments[1].setNumber(static_cast<double>(first));
    arguments[2].setNumber(static_cast<double>(end));
    arguments[3].setDouble(JS::CanonicalizeNaN(dt));
    arguments[4].setObject(*cellArray_);
    arguments[5].setNumber(static_cast<uint32_t>(slot));
    JS::RootedValue runner(cx, JS::ObjectValue(*runner_));
    JS::RootedValue done(cx);
    ++depth_;
    calling_.emplace_back(&list, &cells_[slot]);
    const bool ok = JS_CallFunctionValue(cx, nullptr, runner, arguments, &done);
    calling_.pop_back();
    --depth_;
    if (!ok) {
        // An update threw: it is reported, and the batch ends after it.
        reportOrClearPendingException(cx);
        return static_cast<size_t>(cells_[slot]) + 1 - first;
    }
    const size_t dealt = done.isInt32() ? static_cast<size_t>(done.toInt32()) : end - first;
    return dealt > 0 ? dealt : runAlone(list, first, end, dt);
}
