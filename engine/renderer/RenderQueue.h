#pragma once

#include <cstddef>
#include <vector>

namespace cocos2d {

class RenderCommand;

// The commands of one frame in groups by global z (negative, zero,
// positive), each in the order they arrived, that is visit order; sort()
// orders the negative and positive groups by global z, keeping that order
// among equals. 3D draws of global z 0 form two groups of their own between
// the negative and the zero group: the opaque ones in visit order, then the
// transparent ones from the farthest to the nearest.
class RenderQueue {
public:
    void push_back(RenderCommand* command);
    void sort();
    void clear();
    size_t size() const {
        return negative_.size() + opaque3D_.size() + transparent3D_.size() + zero_.size() + positive_.size();
    }

    template <class F>
    void forEach(F&& visit) const {
        for (const auto* group : {&negative_, &opaque3D_, &transparent3D_, &zero_, &positive_}) {
            for (RenderCommand* command : *group) visit(command);
        }
    }

private:
    std::vector<RenderCommand*> negative_;
    std::vector<RenderCommand*> opaque3D_;
    std::vector<RenderCommand*> transparent3D_;
    std::vector<RenderCommand*> zero_;
    std::vector<RenderCommand*> positive_;
};

} // namespace cocos2d
