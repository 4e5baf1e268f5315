#pragma once

// A pointer that does not keep its object alive and reads null once the
// object is gone. The armature's parts point back at their owners this way
// (a skin at its bone, a bone at its armature): a script may hold a part
// longer than its owner, or point it at any owner.
//
// A tracked class derives from LiveTracked<T>; each object gets a serial
// number that no later object reuses, so an address taken by a new object
// never revives an old pointer. Main thread only.

#include <cstdint>
#include <unordered_map>

namespace cocostudio {

template <class T>
class LiveTracked {
public:
    LiveTracked() : serial_(++lastSerial()) { table()[this] = serial_; }
    ~LiveTracked() { table().erase(this); }
    LiveTracked(const LiveTracked&) = delete;
    LiveTracked& operator=(const LiveTracked&) = delete;

    // The serial of a live object at the address, or 0.
    static uint64_t serialAt(const LiveTracked* object) {
        auto found = table().find(object);
        return found == table().end() ? 0 : found->second;
    }
    uint64_t serial() const { return serial_; }

private:
    static std::unordered_map<const LiveTracked*, uint64_t>& table() {
        static std::unordered_map<const LiveTracked*, uint64_t> live;
        return live;
    }
    static uint64_t& lastSerial() {
        static uint64_t serial = 0;
        return serial;
    }

    uint64_t serial_;
};

template <class T>
class LivePtr {
public:
    LivePtr() = default;
    LivePtr(T* object) { *this = object; } // NOLINT: implicit, as a raw pointer converts
    LivePtr& operator=(T* object) {
        object_ = object;
        serial_ = object ? static_cast<const LiveTracked<T>*>(object)->serial() : 0;
        return *this;
    }
    T* get() const {
        if (!object_) return nullptr;
        return LiveTracked<T>::serialAt(static_cast<const LiveTracked<T>*>(object_)) == serial_ ? object_ : nullptr;
    }
    operator T*() const { return get(); } // NOLINT: reads as the pointer it stands for
    T* operator->() const { return get(); }

private:
    T* object_ = nullptr;
    uint64_t serial_ = 0;
};

} // namespace cocostudio
