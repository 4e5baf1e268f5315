#pragma once

#include "2d/Node.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"

#include <chrono>
#include <vector>

namespace orderbench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A z order among eight layers, spread over the children as they come.
inline int layerOf(int i) { return static_cast<int>((static_cast<unsigned>(i) * 2654435761u) >> 29) - 3; }

// A running stage with one parent of the kind measured (made by its
// create(), or the one given) and its children.
template <class Parent>
class Scene {
public:
    Scene() : Scene(Parent::create()) {}
    explicit Scene(Parent* parent) : stage_(cocos2d::Node::create()), parent_(parent) {
        stage_->onEnter();
        stage_->addChild(parent_.get());
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene() {
        stage_->onExit();
        stage_->cleanup();
        stage_ = nullptr;
        parent_ = nullptr;
        children_.clear();
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    Parent* parent() { return parent_.get(); }
    const std::vector<cocos2d::RefPtr<cocos2d::Node>>& children() const { return children_; }
    void makeChildren(int count) {
        makeChildren(count, [] { return cocos2d::Node::create(); });
    }
    // Children made by `make`, held by the scene.
    template <class Make>
    void makeChildren(int count, Make make) {
        children_.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) children_.emplace_back(make());
    }

private:
    cocos2d::RefPtr<cocos2d::Node> stage_;
    cocos2d::RefPtr<Parent> parent_;
    std::vector<cocos2d::RefPtr<cocos2d::Node>> children_;
};

} // namespace orderbench
