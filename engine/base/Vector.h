#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

namespace cocos2d {

class Ref;

// A list of engine objects that holds a reference to each element it stores.
template <class T>
class Vector {
    static_assert(std::is_convertible<T, Ref*>::value, "Vector holds pointers to Ref objects");

public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    Vector() = default;
    explicit Vector(size_t capacity) { data_.reserve(capacity); }
    Vector(std::initializer_list<T> items) {
        for (T item : items) pushBack(item);
    }
    Vector(const Vector& other) : data_(other.data_) { retainAll(); }
    Vector(Vector&& other) noexcept : data_(std::move(other.data_)) { other.data_.clear(); }
    ~Vector() { clear(); }

    Vector& operator=(const Vector& other) {
        if (this != &other) {
            Vector copy(other);
            swap(copy);
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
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
    size_t capacity() const { return data_.capacity(); }
    void reserve(size_t n) { data_.reserve(n); }

    T at(size_t index) const { return data_.at(index); }
    T front() const { return data_.front(); }
    T back() const { return data_.back(); }
    const std::vector<T>& asStdVector() const { return data_; }

    bool contains(T object) const { return std::find(data_.begin(), data_.end(), object) != data_.end(); }
    // Index of the object, or -1.
    ptrdiff_t getIndex(T object) const {
        auto found = std::find(data_.begin(), data_.end(), object);
        return found == data_.end() ? -1 : found - data_.begin();
    }
    const_iterator find(T object) const { return std::find(data_.begin(), data_.end(), object); }

    void pushBack(T object) {
        if (!object) return;
        data_.push_back(object);
        object->retain();
    }
    void pushBack(const Vector& other) {
        for (T object : other) pushBack(object);
    }
    void insert(size_t index, T object) {
        if (!object || index > data_.size()) return;
        data_.insert(data_.begin() + static_cast<ptrdiff_t>(index), object);
        object->retain();
    }
    void replace(size_t index, T object) {
        if (!object || index >= data_.size()) return;
        object->retain();
        std::exchange(data_[index], object)->release(); // in place before the old one goes
    }
    void popBack() {
        if (data_.empty()) return;
        T last = data_.back();
        data_.pop_back();
        last->release();
    }
    // Removes the first occurrence (or all occurrences) of the object.
    void eraseObject(T object, bool removeAll = false) {
        for (auto it = data_.begin(); it != data_.end();) {
            if (*it == object) {
                it = data_.erase(it);
                object->release();
                if (!removeAll) return;
            } else {
                ++it;
            }
        }
    }
    iterator erase(iterator position) {
        T object = *position;
        iterator next = data_.erase(position);
        object->release();
        return next;
    }
    void erase(size_t index) {
        if (index < data_.size()) erase(data_.begin() + static_cast<ptrdiff_t>(index));
    }
    void clear() {
        std::vector<T> old;
        old.swap(data_);
        for (T object : old) object->release();
    }
    void swap(Vector& other) { data_.swap(other.data_); }
    void swap(size_t a, size_t b) { std::swap(data_.at(a), data_.at(b)); }
    void reverse() { std::reverse(data_.begin(), data_.end()); }

    bool equals(const Vector& other) const { return data_ == other.data_; }

private:
    void retainAll() {
        for (T object : data_) object->retain();
    }

    std::vector<T> data_;
};

} // namespace cocos2d
