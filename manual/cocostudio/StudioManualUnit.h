#pragma once

// The source path that the studio manual unit's log lines name.

namespace {

constexpr char unitSourcePath[] = "..\\manual\\cocostudio\\jsb_cocos2dx_studio_manual.cpp";

} // namespace
