/*
 * Delays the release of objects until their pool is cleared or destroyed, and keeps a stack of
 * such pools that starts with one.
 */
#include "base/AutoreleasePool.h"

#include "base/Ref.h"

#include <algorithm>

namespace cocos2d {

AutoreleasePool::~AutoreleasePool() { clear(); }

void AutoreleasePool::addObject(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::clear() {
    std::vector<Ref*> releasing;
    // A release may run a destructor that adds objects here; emptying the list first keeps the
    // loop's iterators valid.
    releasing.swap(objects_);
    for (Ref* object : releasing) {
        object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

namespace {
PoolManager* poolManager = nullptr;
}

PoolManager* PoolManager::getInstance() {
    if (!poolManager) {
        poolManager = new PoolManager();
    }
    return poolManager;
}

void PoolManager::destroyInstance() {
    delete poolManager;
    poolManager = nullptr;
}

PoolManager::PoolManager() { pools_.push_back(new AutoreleasePool()); }

PoolManager::~PoolManager() {
    // Pools still on the stack belong to the manager, which deletes them from the top down.
    while (!pools_.empty()) {
        delete pools_.back();
        pools_.pop_back();
    }
}

} // namespace cocos2d
