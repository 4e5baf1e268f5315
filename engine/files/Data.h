/*
 * Wraps a byte vector in which empty and null are one state: after copying zero bytes, isNull is
 * true and getBytes returns null.
 */
#pragma once

#include <cstddef>
#include <vector>

namespace cocos2d {

// A block of bytes that owns its memory.
class Data {
public:
    static const Data Null;

    Data() = default;

    const unsigned char* getBytes() const { return bytes_.empty() ? nullptr : bytes_.data(); }
    unsigned char* getBytes() { return bytes_.empty() ? nullptr : bytes_.data(); }
    size_t getSize() const { return bytes_.size(); }
    bool isNull() const { return bytes_.empty(); }

    // The source must not lie inside this block, whose storage assign may overwrite.
    void copy(const unsigned char* bytes, size_t size) { bytes_.assign(bytes, bytes + size); }
    void assign(std::vector<unsigned char>&& bytes) { bytes_ = std::move(bytes); }
    void clear() { bytes_.clear(); }

private:
    std::vector<unsigned char> bytes_;
};

} // namespace cocos2d
