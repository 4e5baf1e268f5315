#pragma once

#include <jsapi.h>

#include <cstdint>

// A hash of a script object that stays the same for the object's whole
// life, wherever the collector moves it (it comes from the engine's unique
// id of the object, never from its address). Native tables key script
// objects by it and compare the objects themselves, which they keep traced.
namespace jsb {

// The object's hash, made on first use.
uint32_t stableHashOf(JSObject* object);
// The object's hash when one was made; false otherwise, when no table keyed
// by these hashes can hold the object.
bool findStableHash(JSObject* object, uint32_t* hash);

// The same for a value: an object's own hash; every other value shares one.
uint32_t stableHashOf(const JS::Value& value);
bool findStableHash(const JS::Value& value, uint32_t* hash);

} // namespace jsb
