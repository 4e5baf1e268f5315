#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace cocos2d {

// A growing block of bytes from malloc whose memory can be handed on whole
// to an owner that frees it with free() (a script engine's buffer, for one),
// so that bytes gathered on one side need not be copied to reach the other.
class MallocBuffer {
public:
    MallocBuffer() = default;
    // Takes memory from malloc that has room for that many bytes, to fill
    // from the start.
    MallocBuffer(char* memory, std::size_t capacity) : bytes_(memory), capacity_(capacity) {}
    ~MallocBuffer() { std::free(bytes_); }
    MallocBuffer(MallocBuffer&& other) noexcept { *this = std::move(other); }
    MallocBuffer& operator=(MallocBuffer&& other) noexcept {
        std::swap(bytes_, other.bytes_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
        return *this;
    }
    MallocBuffer(const MallocBuffer&) = delete;
    MallocBuffer& operator=(const MallocBuffer&) = delete;

    char* data() { return bytes_; }
    const char* data() const { return bytes_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }

    // Makes room for at least that many bytes in all, growing the room at
    // least twofold, so that many small additions cost little; throws
    // std::bad_alloc when there is no memory for them.
    void reserve(std::size_t capacity) {
        if (capacity <= capacity_) return;
        if (capacity < 2 * capacity_) capacity = 2 * capacity_;
        void* grown = std::realloc(bytes_, capacity);
        if (!grown) throw std::bad_alloc();
        bytes_ = static_cast<char*>(grown);
        capacity_ = capacity;
    }

    void append(const void* bytes, std::size_t length) {
        if (length == 0) return;
        reserve(size_ + length);
        std::memcpy(bytes_ + size_, bytes, length);
        size_ += length;
    }

    void clear() { size_ = 0; }

    // Gives up the bytes to the caller, who frees them with free(); the
    // buffer is empty after.
    char* release() {
        char* bytes = bytes_;
        bytes_ = nullptr;
        size_ = capacity_ = 0;
        return bytes;
    }

private:
    char* bytes_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace cocos2d
