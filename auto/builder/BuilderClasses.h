#pragma once

// What the table files of the builder unit share: the unit's source path,
// which their messages name, and the rule for the builder's engine classes
// that have no script class.

#include "auto/jsb_cocos2dx_builder_auto.h"

#include "BindingShapes.h"
#include "studio/builder/CCBAnimationManagerDelegate.h"
#include "studio/builder/CCBSequence.h"
#include "studio/builder/CCBSequenceProperty.h"

namespace {

constexpr char unitSourcePath[] = "..\\auto\\jsb_cocos2dx_builder_auto.cpp";

} // namespace

namespace jsb {

// No script object stands for an engine object of these classes, so no
// argument converts to one: an object without a native is reported as for
// any engine parameter, anything else is a failed conversion.
template <class T>
struct ArgumentWithoutScriptClass {
    using Stored = T*;
    static Converted convert(const CallContext& call, JS::HandleValue value, Stored&) {
        if (!value.isObject()) return Converted::Failed;
        ProxyRecord* record = jsb_find_proxy_by_object(&value.toObject());
        return record && record->native ? Converted::Failed : reportMissingNative(call);
    }
    static T* pass(T* stored) { return stored; }
};

template <>
struct Argument<cocosbuilder::CCBSequence*> : ArgumentWithoutScriptClass<cocosbuilder::CCBSequence> {};
template <>
struct Argument<cocosbuilder::CCBSequenceProperty*> : ArgumentWithoutScriptClass<cocosbuilder::CCBSequenceProperty> {};
template <>
struct Argument<cocosbuilder::CCBAnimationManagerDelegate*>
    : ArgumentWithoutScriptClass<cocosbuilder::CCBAnimationManagerDelegate> {};

} // namespace jsb
