/*
 * Takes hashes from the engine's movable-cell hasher. The find forms ask hasHash first, so a
 * lookup never creates an id for an object.
 */
#include "StableObjectHash.h"

namespace jsb {

namespace {

using ObjectHasher = js::MovableCellHasher<JSObject*>;

// Numbers, strings and undefined all collide here, leaving a table's own comparison to separate
// them.
constexpr uint32_t otherValuesHash = 0;

} // namespace

uint32_t stableHashOf(JSObject* object) { return ObjectHasher::hash(object); }

bool findStableHash(JSObject* object, uint32_t* hash) {
    if (!ObjectHasher::hasHash(object)) return false;
    *hash = ObjectHasher::hash(object);
    return true;
}

uint32_t stableHashOf(const JS::Value& value) {
    return value.isObject() ? stableHashOf(&value.toObject()) : otherValuesHash;
}

bool findStableHash(const JS::Value& value, uint32_t* hash) {
    if (value.isObject()) return findStableHash(&value.toObject(), hash);
    *hash = otherValuesHash;
    return true;
}

} // namespace jsb
