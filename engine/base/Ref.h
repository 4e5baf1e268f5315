#pragma once

namespace cocos2d {

// Base of every reference-counted engine object. A new object holds one
// reference; autorelease hands that reference to the current autorelease pool,
// which gives it back at the end of the frame. When an object dies it tells
// the installed script engine, so that any script object tied to it lets go.
//
// An object lives on the engine's thread alone: it is made, retained,
// released and destroyed there (builds with assertions check it). Other
// threads get plain data and hand their results back the same way.
class Ref {
public:
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

protected:
    Ref();
    Ref(const Ref&);
    Ref& operator=(const Ref&) { return *this; }

private:
    unsigned int referenceCount_ = 1;
};

using SEL_SCHEDULE = void (Ref::*)(float);
using SEL_CallFunc = void (Ref::*)();
#define CC_SCHEDULE_SELECTOR(selector) static_cast<cocos2d::SEL_SCHEDULE>(&selector)

} // namespace cocos2d
