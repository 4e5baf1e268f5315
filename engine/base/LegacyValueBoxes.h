#pragma once

#include "base/Ref.h"

#include <new>

namespace cocos2d {

// One plain value in an engine object, so that the legacy containers can
// hold it. Each box class is a type of its own, told apart at run time.
template <class Box, class T>
class ValueBox : public Ref {
public:
    // A new autoreleased box, or null when there is no memory for it.
    static Box* create(T value) {
        Box* box = new (std::nothrow) Box(value);
        if (box) box->autorelease();
        return box;
    }

    explicit ValueBox(T value) : value_(value) {}
    T getValue() const { return value_; }

private:
    T value_;
};

class __Double : public ValueBox<__Double, double> {
public:
    using ValueBox::ValueBox;
};

class __Float : public ValueBox<__Float, float> {
public:
    using ValueBox::ValueBox;
};

class __Integer : public ValueBox<__Integer, int> {
public:
    using ValueBox::ValueBox;
};

class __Bool : public ValueBox<__Bool, bool> {
public:
    using ValueBox::ValueBox;
};

} // namespace cocos2d
