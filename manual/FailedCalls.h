#pragma once

// The one rule of every native a script can call: a call that fails leaves an
// exception, so that the script's try/catch sees it and an uncaught one is
// reported with file, line and message. A native that returns false with no
// exception pending would stop the script where it stands, unreported; the
// natives are registered through these guards, which give such a failure an
// exception that names the call, as a last resort. The success path costs
// one test of the result.
//
// Builds with assertions (the test builds) check the rule where the guards
// see a native return: a native that fails without an exception of its own,
// other than those that fail without a message by design (the list in
// FailedCalls.cpp), or that succeeds with an exception pending, prints
//   jsb: FAULT: <owner>.<name> failed without an exception
//   jsb: FAULT: <owner>.<name> returned with an exception pending
// on the standard error, which fails every script test.

#include <jsapi.h>
#include <string>

namespace jsb {

// Raises "<owner>.<name>: the call failed (<n> arguments given)" unless an
// exception is pending, the owner read from the call's this value (the class
// of an instance, the class of a static function, the namespace of a
// namespace function). Returns false, the failed call's result.
bool explainFailedCall(JSContext* cx, const char* name, const JS::Value* vp, unsigned argc);

// The same for a native that knows its function object only: the name is the
// function's own.
bool explainFailedCallOf(JSContext* cx, JS::HandleObject callee, const JS::Value* vp, unsigned argc);

// The check of a native that succeeded: true, after printing the fault line
// in the test builds when an exception is pending.
#ifndef NDEBUG
bool checkSucceededCall(JSContext* cx, const char* name, const JS::Value* vp);
bool checkSucceededCallOf(JSContext* cx, JS::HandleObject callee, const JS::Value* vp);
#else
inline bool checkSucceededCall(JSContext*, const char*, const JS::Value*) { return true; }
inline bool checkSucceededCallOf(JSContext*, JS::HandleObject, const JS::Value*) { return true; }
#endif

// A hand-written native under the rule, for the registration tables:
// JS_FN("load", jsb::explained<readerLoad>, 2, flags). The callee is read
// before the call, since a native may put its result in its place.
template <JSNative Native>
bool explained(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::RootedObject callee(cx, &vp[0].toObject());
    if (Native(cx, argc, vp)) return checkSucceededCallOf(cx, callee, vp);
    return explainFailedCallOf(cx, callee, vp, argc);
}


// Raises "<Class> cannot be made with new: use <what makes one>" for the
// constructor of a class that scripts may not construct: its "getInstance",
// else its "create", else its static functions, else a subclass.
void refuseConstruction(JSContext* cx, JS::HandleObject constructor);

// "<namespace>.<name>" of a function that a namespace object of the global
// holds (cc.Director), else its own name.
std::string scriptPathOf(JSContext* cx, JS::HandleObject function);

} // namespace jsb
