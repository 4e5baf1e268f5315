#include "chipmunk/PhysicsMemory.h"

#include "AssociatedMemory.h"
#include "chipmunk/PhysicsClass.h"

namespace jsb::physics {

namespace {

constexpr JS::MemoryUse physicsMemory = JS::MemoryUse::Embedding1;

// Measured with Debian's Chipmunk 7 (glibc's count of bytes in use, before
// and after): a space that has stepped holds 330 to 345 KiB whatever its few
// members, as its bounding-box trees and its arbiter and contact pools grow
// in blocks of 32 KiB and stay until the space is freed (an empty space that
// never stepped, 7 KiB). A body is 272 bytes, a shape 232 (circle) to 600
// (polygon, its vertices apart) with its tree leaf and its share of the
// contact pairs, a joint 216 to 248; the adapter's record of each adds about
// 120.
constexpr std::size_t spaceBytes = 320 * 1024;
constexpr std::size_t bodyBytes = 512;
constexpr std::size_t shapeBytes = 1024;
constexpr std::size_t constraintBytes = 512;

// The family of a class: the class under Base that it descends from (Space,
// Body, Shape, Constraint, Arbiter); null for the classes outside Base.
const PhysicsClass* familyOf(const PhysicsClass& cls) {
    for (const PhysicsClass* each = &cls; each->parent; each = each->parent) {
        if (each->parent == &JSB_cpBase_class) return each;
    }
    return nullptr;
}

} // namespace

std::size_t ownedBytes(const PhysicsClass& cls) {
    const PhysicsClass* family = familyOf(cls);
    if (family == &JSB_cpSpace_class) return spaceBytes;
    if (family == &JSB_cpBody_class) return bodyBytes;
    if (family == &JSB_cpShape_class) return shapeBytes;
    if (family == &JSB_cpConstraint_class) return constraintBytes;
    return 0;
}

void countOwnedMemory(JSObject* object, const PhysicsClass& cls) {
    associatedmemory::add(object, ownedBytes(cls), physicsMemory);
}

void uncountOwnedMemory(JSObject* object, const PhysicsClass& cls) {
    associatedmemory::remove(object, ownedBytes(cls), physicsMemory);
}

} // namespace jsb::physics
