#include "ScheduleWrapperTable.h"

#include "JSScheduleWrapper.h"
#include "RootRegistry.h"
#include "ScriptingCore.h"

#include <algorithm>

std::vector<std::unique_ptr<ScheduleWrapperTable::Entry>>::const_iterator ScheduleWrapperTable::findEntry(
    const JS::Value& key) const {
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
        wrappers->retain();
        auto entry = std::make_unique<Entry>();
        entry->key = key;
        entry->wrappers = wrappers;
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
        if (entry->wrappers->count() == 0) dispose(*entry);
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::unique_ptr<Entry>& entry) { return !entry->wrappers; }),
                   entries_.end());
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
