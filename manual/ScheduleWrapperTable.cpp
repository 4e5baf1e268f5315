/*
 * Keeps entries that each pair a rooted script value with a retained array of wrappers, and finds
 * a key by linear search. add makes an entry only when the search fails, so a key has one entry at
 * most. An entry leaves through dispose, which unroots the key and nulls the list pointer; except
 * in take and clear, that null then marks the entry for dropEmptied to erase. Disposing has to
 * come before erasing, because the root refers to the key inside the entry.
 */
#include "ScheduleWrapperTable.h"

#include "JSScheduleWrapper.h"
#include "RootRegistry.h"
#include "ScriptingCore.h"

#include <algorithm>

namespace {

bool holds(const cocos2d::__Array& wrappers, const cocos2d::Ref* wrapper) {
    for (size_t i = 0; i < wrappers.count(); ++i) {
        if (wrappers.getObjectAtIndex(i) == wrapper) return true;
    }
    return false;
}

} // namespace

std::vector<std::unique_ptr<ScheduleWrapperTable::Entry>>::const_iterator ScheduleWrapperTable::findEntry(
    const JS::Value& key) const {
    // Values are compared as they are, so an object key matches that same object and not one with
    // equal contents.
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const std::unique_ptr<Entry>& entry) { return entry->key.get() == key; });
}

cocos2d::__Array* ScheduleWrapperTable::find(const JS::Value& key) const {
    auto found = findEntry(key);
    return found == entries_.end() ? nullptr : (*found)->wrappers;
}

void ScheduleWrapperTable::add(const JS::Value& key, JSScheduleWrapper* wrapper) {
    cocos2d::__Array* wrappers = find(key);
    if (!wrappers) {
        wrappers = cocos2d::__Array::create();
        if (!wrappers) return;
        // create returns an autoreleased array; this reference keeps it alive until dispose
        // releases it.
        wrappers->retain();
        auto entry = std::make_unique<Entry>();
        entry->key = key;
        entry->wrappers = wrappers;
        // The root holds the key's address. The entry is its own heap object, so the address stays
        // the same when entries_ grows.
        addNamedValueRoot(ScriptingCore::getInstance()->getContext(), &entry->key, "schedule wrapper table key");
        entries_.push_back(std::move(entry));
    }
    wrappers->addObject(wrapper);
}

cocos2d::__Array* ScheduleWrapperTable::take(const JS::Value& key) {
    auto found = findEntry(key);
    if (found == entries_.end()) return nullptr;
    cocos2d::__Array* wrappers = (*found)->wrappers;
    wrappers->retain(); // the caller's reference, beyond the one dispose gives back
    dispose(**found);
    entries_.erase(found);
    return wrappers;
}

void ScheduleWrapperTable::removeFromAllLists(const cocos2d::__Array& wrappers) {
    for (auto& entry : entries_) {
        for (size_t i = 0; i < wrappers.count(); ++i) entry->wrappers->removeObject(wrappers.getObjectAtIndex(i));
        // The entry stays in the vector until the loop is done, since erasing here would
        // invalidate the iteration.
        if (entry->wrappers->count() == 0) dispose(*entry);
    }
    dropEmptied();
}

void ScheduleWrapperTable::dropEmptied() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::unique_ptr<Entry>& entry) { return !entry->wrappers; }),
                   entries_.end());
}

bool ScheduleWrapperTable::remove(const JS::Value& key, JSScheduleWrapper* wrapper) {
    auto found = findEntry(key);
    if (found == entries_.end() || !holds(*(*found)->wrappers, wrapper)) return false;
    (*found)->wrappers->removeObject(wrapper);
    if ((*found)->wrappers->count() == 0) {
        dispose(**found);
        dropEmptied();
    }
    return true;
}

void ScheduleWrapperTable::removeFromFirstList(JSScheduleWrapper* wrapper) {
    for (auto& entry : entries_) {
        if (holds(*entry->wrappers, wrapper)) {
            // remove may erase from the vector this loop walks, so the loop must end right after
            // it.
            remove(entry->key.get(), wrapper);
            return;
        }
    }
}

void ScheduleWrapperTable::removeWhere(const std::function<bool(JSScheduleWrapper*)>& picked) {
    for (auto& entry : entries_) {
        cocos2d::__Array* wrappers = entry->wrappers;
        // Picked wrappers are gathered first, because removing shifts the rest down: with A, B, C,
        // taking out A at index 0 moves B there, and index 1 would go on to C without testing B.
        std::vector<cocos2d::Ref*> leaving;
        for (size_t i = 0; i < wrappers->count(); ++i) {
            auto* wrapper = static_cast<JSScheduleWrapper*>(wrappers->getObjectAtIndex(i));
            if (wrapper && picked(wrapper)) leaving.push_back(wrapper);
        }
        for (cocos2d::Ref* wrapper : leaving) wrappers->removeObject(wrapper);
        if (wrappers->count() == 0) dispose(*entry);
    }
    dropEmptied();
}

void ScheduleWrapperTable::clear() {
    // Released lists release wrappers, whose destructors may come back here.
    std::vector<std::unique_ptr<Entry>> leaving;
    leaving.swap(entries_);
    for (auto& entry : leaving) dispose(*entry);
}

void ScheduleWrapperTable::dispose(Entry& entry) {
    removeValueRoot(ScriptingCore::getInstance()->getContext(), &entry.key);
    cocos2d::__Array* wrappers = entry.wrappers;
    entry.wrappers = nullptr;
    if (wrappers) wrappers->release();
}
