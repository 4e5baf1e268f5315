/*
 * Wraps an unordered_map of raw pointers and pairs each stored pointer with one retain(), matched
 * by one release() when the entry leaves. Copying a map retains its values again, while moving one
 * hands the references over without touching the counts. Iteration follows the hash table, so its
 * order is unspecified.
 */
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cocos2d {

// A map from keys to engine objects that holds a reference to each value.
template <class K, class V>
class Map {
public:
    using Storage = std::unordered_map<K, V>;
    using iterator = typename Storage::iterator;
    using const_iterator = typename Storage::const_iterator;

    Map() = default;
    Map(const Map& other) : data_(other.data_) { retainAll(); }
    // The references travel with the entries; emptying the source makes sure it does not release
    // them as well.
    Map(Map&& other) noexcept : data_(std::move(other.data_)) { other.data_.clear(); }
    ~Map() { clear(); }

    Map& operator=(const Map& other) {
        if (this != &other) {
            // The copy retains the new values before its destructor releases the old ones, so an
            // object held by both maps keeps a reference throughout.
            Map copy(other);
            data_.swap(copy.data_);
        }
        return *this;
    }
    Map& operator=(Map&& other) noexcept {
        if (this != &other) {
            clear();
            data_.swap(other.data_);
        }
        return *this;
    }

    iterator begin() { return data_.begin(); }
    iterator end() { return data_.end(); }
    const_iterator begin() const { return data_.begin(); }
    const_iterator end() const { return data_.end(); }

    size_t size() const { return data_.size(); }
    bool empty() const { return data_.empty(); }

    std::vector<K> keys() const {
        std::vector<K> result;
        result.reserve(data_.size());
        for (const auto& entry : data_) result.push_back(entry.first);
        return result;
    }

    // The value under the key, or null.
    V at(const K& key) const {
        auto found = data_.find(key);
        return found == data_.end() ? nullptr : found->second;
    }
    const_iterator find(const K& key) const { return data_.find(key); }

    // The new object is in place before the old one goes, whose release may
    // reach back into the map.
    void insert(const K& key, V object) {
        // A null leaves any value already under the key in place.
        if (!object) return;
        object->retain();
        auto found = data_.find(key);
        if (found == data_.end()) {
            data_.emplace(key, object);
            return;
        }
        std::exchange(found->second, object)->release();
    }
    size_t erase(const K& key) {
        auto found = data_.find(key);
        if (found == data_.end()) return 0;
        V object = found->second;
        // The entry goes before the release, which may destroy the object and reach back into this
        // map.
        data_.erase(found);
        object->release();
        return 1;
    }
    void clear() {
        Storage old;
        // With the entries moved out first, a release that reaches back finds an empty map and
        // cannot disturb the loop.
        old.swap(data_);
        for (auto& entry : old) entry.second->release();
    }

private:
    void retainAll() {
        for (auto& entry : data_) entry.second->retain();
    }

    Storage data_;
};

} // namespace cocos2d
