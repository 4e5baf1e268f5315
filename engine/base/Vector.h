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
// Erasing the first element costs the same however long the list is (its
// place is left behind until such places are half the storage), so that a
// list emptied from the front costs in its length alone.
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
    Vector(const Vector& other) : data_(other.begin(), other.end()) { retainAll(); }
    Vector(Vector&& other) noexcept : data_(std::move(other.data_)), front_(std::exchange(other.front_, 0)) {
        other.data_.clear();
    }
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
            swap(other);
        }
        return *this;
    }

    iterator begin() { return data_.begin() + static_cast<std::ptrdiff_t>(front_); }
    iterator end() { return data_.end(); }
    const_iterator begin() const { return data_.begin() + static_cast<std::ptrdiff_t>(front_); }
    const_iterator end() const { return data_.end(); }

    size_t size() const { return data_.size() - front_; }
    bool empty() const { return size() == 0; }
    size_t capacity() const { return data_.capacity() - front_; }
    void reserve(size_t n) { data_.reserve(front_ + n); }

    T at(size_t index) const { return data_.at(front_ + index); }
    T front() const { return data_[front_]; }
    T back() const { return data_.back(); }
    // The elements as a standard vector: the places erased at the front are
    // closed up first.
    const std::vector<T>& asStdVector() const {
        closeFront();
        return data_;
    }

    bool contains(T object) const { return std::find(begin(), end(), object) != end(); }
    // Index of the object, or -1.
    ptrdiff_t getIndex(T object) const {
        auto found = std::find(begin(), end(), object);
        return found == end() ? -1 : found - begin();
    }
    const_iterator find(T object) const { return std::find(begin(), end(), object); }

    void pushBack(T object) {
        if (!object) return;
        data_.push_back(object);
        object->retain();
    }
    void pushBack(const Vector& other) {
        for (T object : other) pushBack(object);
    }
    void insert(size_t index, T object) {
        if (!object || index > size()) return;
        data_.insert(begin() + static_cast<ptrdiff_t>(index), object);
        object->retain();
    }
    void replace(size_t index, T object) {
        if (!object || index >= size()) return;
        object->retain();
        std::exchange(data_[front_ + index], object)->release(); // in place before the old one goes
    }
    void popBack() {
        if (empty()) return;
        T last = data_.back();
        data_.pop_back();
        last->release();
    }
    // Removes the first occurrence (or all occurrences) of the object.
    void eraseObject(T object, bool removeAll = false) {
        for (auto it = begin(); it != end();) {
            if (*it == object) {
                it = take(it);
                object->release();
                if (!removeAll) return;
            } else {
                ++it;
            }
        }
    }
    iterator erase(iterator position) {
        T object = *position;
        iterator next = take(position);
        object->release();
        return next;
    }
    void erase(size_t index) {
        if (index < size()) erase(begin() + static_cast<ptrdiff_t>(index));
    }
    void clear() {
        std::vector<T> old;
        old.swap(data_);
        const size_t first = std::exchange(front_, 0);
        for (size_t i = first; i < old.size(); ++i) old[i]->release();
    }
    void swap(Vector& other) {
        data_.swap(other.data_);
        std::swap(front_, other.front_);
    }
    void swap(size_t a, size_t b) { std::swap(data_.at(front_ + a), data_.at(front_ + b)); }
    // Puts in place of the list's elements those `inOrder` walks, each held
    // as it was: it must walk every element the list still holds, each as
    // often. The list's other places, whose objects the list's owner let go
    // of already, are dropped without a release.
    template <class Range>
    void arrange(const Range& inOrder) {
        data_.assign(inOrder.begin(), inOrder.end());
        front_ = 0;
    }
    void reverse() { std::reverse(begin(), end()); }

    bool equals(const Vector& other) const { return std::equal(begin(), end(), other.begin(), other.end()); }

private:
    void retainAll() {
        for (T object : data_) object->retain();
    }

    // Takes the element out of the list, without releasing it; the first is
    // passed over rather than moved down over.
    iterator take(iterator position) {
        if (position != begin()) return data_.erase(position);
        ++front_;
        if (front_ * 2 < data_.size()) return begin();
        closeFront();
        return begin();
    }

    void closeFront() const {
        data_.erase(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(front_));
        front_ = 0;
    }

    mutable std::vector<T> data_;
    mutable size_t front_ = 0; // places at the start of data_ already erased
};

} // namespace cocos2d
