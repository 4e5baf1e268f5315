#pragma once

#include <cstddef>
#include <vector>

namespace cocos2d {

class RenderCommand;

// The commands of one frame in three groups by global z (negative, zero,
// positive), each in the order they arrived, that is visit order; sort()
// orders the negative and positive groups by global z, keeping that order
// among equals.
class RenderQueue {
public:
    void push_back(RenderCommand* command);
    void sort();
    void clear();
    size_t size() const { return negative_.size() + zero_.size() + positive_.size(); }

    template <class F>
    void forEach(F&& visit) const {
        for (const auto* group : {&negative_, &zero_, &positive_}) {
            for (RenderCommand* command : *group) visit(command);
        }
    }

private:
    std::vector<RenderCommand*> negative_;
    std::vector<RenderCommand*> zero_;
    std::vector<RenderCommand*> positive_;
};

} // namespace cocos2d
