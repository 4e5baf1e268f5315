#pragma once

// What every table file of the core unit shares: the core prototypes, and the
// unit's source path, which the messages of its wrappers name.

#include "auto/jsb_cocos2dx_auto.h"

namespace {

constexpr char unitSourcePath[] = "..\\auto\\jsb_cocos2dx_auto.cpp";

// The getter of a value that has no script form (a callback handed to the
// engine, raw pixel data): it gives null.
template <class T>
T* noScriptForm(T*) {
    return nullptr;
}

} // namespace
