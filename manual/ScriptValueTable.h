#pragma once

#include "RootRegistry.h"
#include "ScriptingCore.h"
#include "StableObjectHash.h"

#include <jsapi.h>
#include <memory>
#include <unordered_map>
#include <utility>

// Items of native code under script values (script objects, functions or
// any other value), each found at the same cost however many there are:
// objects by their stable hash, then by identity; every other value by its
// bits. Each key is rooted while its entry lives, so an object that the
// collector moves is still found; the owner empties the table before the
// context goes. An item leaves the table before it is destroyed, so what
// its destruction sets off finds the table in order.
template <class Item>
class ScriptValueTable {
public:
    // An entry stays where it is while it lives: callers may keep it.
    struct Entry {
        JS::Heap<JS::Value> key;
        uint32_t hash = 0;
        Item item;
    };

    // `label` names the keys' roots.
    explicit ScriptValueTable(const char* label) : label_(label) {}
    ScriptValueTable(const ScriptValueTable&) = delete;
    ScriptValueTable& operator=(const ScriptValueTable&) = delete;

    // The key's entry, or null.
    Entry* find(const JS::Value& key) const {
        auto found = locate(key);
        return found == entries_.end() ? nullptr : found->second.get();
    }

    // The key's entry, made with an empty item when the key has none.
    Entry& findOrAdd(const JS::Value& key) {
        if (Entry* entry = find(key)) return *entry;
        auto entry = std::make_unique<Entry>();
        entry->key = key;
        entry->hash = jsb::stableHashOf(key);
        addNamedValueRoot(context(), &entry->key, label_);
        return *entries_.emplace(entry->hash, std::move(entry))->second;
    }

    // Takes the key's entry out of the table and hands over its item;
    // false when the key has none.
    bool take(const JS::Value& key, Item* out) {
        auto found = locate(key);
        if (found == entries_.end()) return false;
        *out = std::move(found->second->item);
        erase(found);
        return true;
    }

    void erase(const JS::Value& key) {
        auto found = locate(key);
        if (found != entries_.end()) erase(found);
    }

    void erase(const Entry& entry) {
        auto range = entries_.equal_range(entry.hash);
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second.get() == &entry) {
                erase(it);
                return;
            }
        }
    }

    // Visits every entry; those whose visit answers true go.
    template <class Visit>
    void eraseIf(Visit visit) {
        for (auto it = entries_.begin(); it != entries_.end();) it = visit(*it->second) ? erase(it) : std::next(it);
    }

    void clear() {
        Entries leaving;
        leaving.swap(entries_);
        for (auto& entry : leaving) removeValueRoot(context(), &entry.second->key);
    }

private:
    using Entries = std::unordered_multimap<uint32_t, std::unique_ptr<Entry>>;

    static JSContext* context() { return ScriptingCore::getInstance()->getContext(); }

    typename Entries::const_iterator locate(const JS::Value& key) const {
        uint32_t hash = 0;
        if (!jsb::findStableHash(key, &hash)) return entries_.end();
        auto range = entries_.equal_range(hash);
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second->key.get() == key) return it;
        }
        return entries_.end();
    }

    typename Entries::iterator erase(typename Entries::const_iterator entry) {
        const Item leaving = std::move(entry->second->item);
        removeValueRoot(context(), &entry->second->key);
        return entries_.erase(entry);
    }

    const char* label_;
    Entries entries_;
};
