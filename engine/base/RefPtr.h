#pragma once

#include "base/Ref.h"

#include <type_traits>
#include <utility>

namespace cocos2d {

// Holds one reference to an engine object for as long as it lives, so that
// code which calls out (into a script, say) can still touch the object
// afterwards: whatever the call did, the object outlives the holder.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) { // NOLINT: implicit, as a raw pointer converts
        if (object_) counted(object_)->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    // Lets go of the object (which may then die).
    void reset() {
        if (T* object = std::exchange(object_, nullptr)) counted(object)->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    // The count of a const object changes too: holding it is not a change of the object.
    static std::remove_const_t<T>* counted(T* object) { return const_cast<std::remove_const_t<T>*>(object); }

    T* object_ = nullptr;
};

} // namespace cocos2d
