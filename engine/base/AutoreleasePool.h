#pragma once

#include <cstddef>
#include <vector>

namespace cocos2d {

class Ref;

// Objects whose reference the pool holds until the next clear.
class AutoreleasePool {
public:
    AutoreleasePool() = default;
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void addObject(Ref* object);
    // Releases every object added so far (objects added while clearing wait
    // for the next clear).
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// The stack of pools; the director clears the current one once per frame.
class PoolManager {
public:
    static PoolManager* getInstance();
    static void destroyInstance();

    AutoreleasePool* getCurrentPool() const { return pools_.back(); }
    void push(AutoreleasePool* pool) { pools_.push_back(pool); }
    void pop() { pools_.pop_back(); }

private:
    PoolManager();
    ~PoolManager();
    std::vector<AutoreleasePool*> pools_;
};

} // namespace cocos2d
