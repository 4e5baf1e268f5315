#pragma once

// A pointer that does not keep its object alive and reads null once the
// object is gone. The armature's parts point back at their owners this way
// (a skin at its bone, a bone at its armature): a script may hold a part
// longer than its owner, or point it at any owner.
//
// A tracked class derives from LiveTracked<T>; each object owns a flag that
// it clears when it dies and that its pointers share, so a pointer never
// reads an object that is gone, and an address taken by a new object never
// revives an old pointer. Reading a pointer costs one load and a test (the
// bone tweens read their bone every frame). Main thread only.

#include <memory>

namespace cocostudio {

template <class T>
class LiveTracked {
public:
    LiveTracked() : alive_(std::make_shared<bool>(true)) {}
    ~LiveTracked() { *alive_ = false; }
    LiveTracked(const LiveTracked&) = delete;
    LiveTracked& operator=(const LiveTracked&) = delete;

    // True while the object lives; shared with the pointers to it.
    const std::shared_ptr<bool>& aliveFlag() const { return alive_; }

private:
    std::shared_ptr<bool> alive_;
};

template <class T>
class LivePtr {
public:
    LivePtr() = default;
    LivePtr(T* object) { *this = object; } // NOLINT: implicit, as a raw pointer converts
    LivePtr& operator=(T* object) {
        object_ = object;
        if (object) {
            alive_ = static_cast<const LiveTracked<T>*>(object)->aliveFlag();
        } else {
            alive_.reset();
        }
        return *this;
    }
    T* get() const { return alive_ && *alive_ ? object_ : nullptr; }
    // Whether it was last set to this object, alive or not (no read of the
    // liveness flag).
    bool pointsAt(const T* object) const { return object_ == object; }
    operator T*() const { return get(); } // NOLINT: reads as the pointer it stands for
    T* operator->() const { return get(); }

private:
    T* object_ = nullptr;
    std::shared_ptr<bool> alive_;
};

} // namespace cocostudio
