#pragma once

// What the files of the hand-written core natives share: the source path
// that their messages name, and the flags of the functions they define.

#include <jsapi.h>

namespace {

constexpr char unitSourcePath[] = "..\\manual\\cocos2d_specifics.cpp";
constexpr unsigned nativeFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;

} // namespace
