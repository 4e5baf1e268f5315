#pragma once

#include "renderer/QueuedTriangles.h"

#include <cstddef>
#include <vector>

namespace cocos2d {

class RenderCommand;

// The commands of one frame in groups by global z (negative, zero,
// positive), each in the order they arrived, that is visit order; sort()
// orders the negative and positive groups by global z, keeping that order
// among equals. 3D draws of global z 0 form two groups of their own between
// the negative and the zero group: the opaque ones in visit order, then the
// transparent ones from the farthest to the nearest. Quads and triangles
// are copied as they arrive (see QueuedTriangles): the render draws the
// copies, and the commands they came from are free again at once.
class RenderQueue {
public:
    struct Entry {
        RenderCommand* command; // null for quads and triangles, drawn from their copy
        size_t triangles;       // the copy's draw
        float globalOrder;
    };

    void push_back(RenderCommand* command);
    void sort();
    void clear();
    size_t size() const {
        return negative_.size() + opaque3D_.size() + transparent3D_.size() + zero_.size() + positive_.size();
    }
    const QueuedTriangles& triangles() const { return triangles_; }

    template <class F>
    void forEach(F&& visit) const {
        for (const auto* group : {&negative_, &opaque3D_, &transparent3D_, &zero_, &positive_}) {
            for (const Entry& entry : *group) visit(entry);
        }
    }

private:
    std::vector<Entry> negative_;
    std::vector<Entry> opaque3D_;
    std::vector<Entry> transparent3D_;
    std::vector<Entry> zero_;
    std::vector<Entry> positive_;
    QueuedTriangles triangles_;
};

} // namespace cocos2d
