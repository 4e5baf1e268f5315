#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

// Reads fixed-size values one after another from a block of bytes and never
// past its end: a value that does not fit in what is left is not read.
class FishByteCursor {
public:
    FishByteCursor(const unsigned char* bytes, size_t size) : bytes_(bytes), size_(bytes ? size : 0) {}

    // Copies the next sizeof(T) bytes into out; false (out and the cursor
    // unchanged) when fewer are left.
    template <class T>
    bool read(T& out) {
        static_assert(std::is_trivially_copyable<T>::value, "records are copied byte for byte");
        if (remaining() < sizeof(T)) return false;
        std::memcpy(&out, bytes_ + offset_, sizeof(T));
        offset_ += sizeof(T);
        return true;
    }

    // Moves past count bytes; false (cursor unchanged) when fewer are left.
    bool skip(size_t count) {
        if (remaining() < count) return false;
        offset_ += count;
        return true;
    }

    size_t remaining() const { return size_ - offset_; }

private:
    const unsigned char* bytes_;
    size_t size_;
    size_t offset_ = 0;
};
