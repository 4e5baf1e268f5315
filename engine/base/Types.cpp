/*
 * Defines the shared colour and blend constants; their initialisers are constant expressions, so
 * they hold their values before any dynamic initialiser runs.
 */
#include "base/Types.h"

namespace cocos2d {

// OpenGL blending factors, spelt out so this header needs no GL include.
namespace {
constexpr uint32_t glZero = 0;
constexpr uint32_t glOne = 1;
constexpr uint32_t glSrcAlpha = 0x0302;
constexpr uint32_t glOneMinusSrcAlpha = 0x0303;
} // namespace

const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::BLUE(0, 0, 255);
const Color4B Color4B::WHITE(255, 255, 255, 255);
const Color4B Color4B::BLACK(0, 0, 0, 255);
const Color4F Color4F::WHITE(1.0f, 1.0f, 1.0f, 1.0f);
const Color4F Color4F::BLACK(0.0f, 0.0f, 0.0f, 1.0f);

const BlendFunc BlendFunc::DISABLE = {glOne, glZero};
// The colour was already multiplied by its alpha, so the source factor is one; using source alpha
// here would darken translucent pixels twice.
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED = {glOne, glOneMinusSrcAlpha};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED = {glSrcAlpha, glOneMinusSrcAlpha};
const BlendFunc BlendFunc::ADDITIVE = {glSrcAlpha, glOne};

} // namespace cocos2d
