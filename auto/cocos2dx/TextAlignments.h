#pragma once

// The alignments that the text tables pass as default arguments.

#include "base/FontDefinition.h"

namespace {

constexpr cocos2d::TextHAlignment left = cocos2d::TextHAlignment::LEFT;
constexpr cocos2d::TextHAlignment centre = cocos2d::TextHAlignment::CENTER;
constexpr cocos2d::TextVAlignment top = cocos2d::TextVAlignment::TOP;

} // namespace
