#pragma once

#include <memory_resource>

namespace cocos2d {

// The memory of the entries the engine keeps per object in an index (child
// lists and their files, a batch's drawing order, where renderers stand):
// one pool for each kind of index, packed apart from the objects and from
// other indices, so that a walk of a long index reads few cache lines. For
// the engine's thread only. Never destroyed: indices may outlive the
// program's static objects.
template <class Index>
std::pmr::memory_resource* entryPool() {
    static auto* const pool = new std::pmr::unsynchronized_pool_resource();
    return pool;
}

} // namespace cocos2d
