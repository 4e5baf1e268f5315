#pragma once

#include "base/LegacyArray.h"

#include <jsapi.h>
#include <functional>
#include <memory>
#include <vector>

class JSScheduleWrapper;

// Lists of schedule wrappers under a script value: the target object a
// schedule was made for, or the function it calls. The lists retain their
// wrappers. Each key is rooted while its entry lives, so an object that the
// collector moves is still found; the host empties the table before its
// context goes.
class ScheduleWrapperTable {
public:
    ScheduleWrapperTable() = default;
    ScheduleWrapperTable(const ScheduleWrapperTable&) = delete;
    ScheduleWrapperTable& operator=(const ScheduleWrapperTable&) = delete;

    // The key's list (owned by the table), or null.
    cocos2d::__Array* find(const JS::Value& key) const;
    // Appends the wrapper to the key's list, making the list when absent.
    void add(const JS::Value& key, JSScheduleWrapper* wrapper);
    // Takes the key's entry out of the table and hands its list to the
    // caller, who releases it; null when the key has none.
    cocos2d::__Array* take(const JS::Value& key);
    // Removes each of the wrappers from every list; a list left empty goes
    // with its entry.
    void removeFromAllLists(const cocos2d::__Array& wrappers);
    // Removes the wrapper from the key's list; false when it is not there.
    bool remove(const JS::Value& key, JSScheduleWrapper* wrapper);
    // Removes the wrapper from the first list that holds it.
    void removeFromFirstList(JSScheduleWrapper* wrapper);
    // Removes from every list each wrapper that the test picks.
    void removeWhere(const std::function<bool(JSScheduleWrapper*)>& picked);
    void clear();
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        JS::Heap<JS::Value> key;
        cocos2d::__Array* wrappers = nullptr;
    };

    std::vector<std::unique_ptr<Entry>>::const_iterator findEntry(const JS::Value& key) const;
    // Unroots the key and releases the list.
    static void dispose(Entry& entry);
    // Takes out the entries whose lists were emptied.
    void dropEmptied();

    std::vector<std::unique_ptr<Entry>> entries_;
};
