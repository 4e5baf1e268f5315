#pragma once

#include "renderer/CustomCommand.h"
#include "renderer/MeshCommand.h"
#include "renderer/QueuedTriangles.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <iterator>
#include <vector>

namespace cocos2d {

class RenderCommand;

// The commands of one frame in groups by global z (negative, zero,
// positive), each in the order they arrived, that is visit order; sort()
// orders the negative and positive groups by global z, keeping that order
// among equals. 3D draws of global z 0 form two groups of their own between
// the negative and the zero group: the opaque ones in visit order, then the
// transparent ones from the farthest to the nearest. Every command is copied
// as it arrives: quads and triangles with what they draw (see
// QueuedTriangles), custom and mesh commands with their functions (which
// hold what they read), groups as the queue they stand for. The render runs
// the copies, so the command a node queued is free again at once and a
// queued command is run as it was queued, whatever its owner does before the
// render.
class RenderQueue {
public:
    enum class Kind { TRIANGLES, CUSTOM, MESH, GROUP };
    struct Entry {
        Kind kind;
        size_t copy; // the copy's number among those of its kind; a group's queue
        float globalOrder;
    };

    void push_back(const RenderCommand* command);
    void sort();
    void clear();
    size_t size() const {
        return negative_.size() + opaque3D_.size() + transparent3D_.size() + zero_.size() + positive_.size();
    }
    const QueuedTriangles& triangles() const { return triangles_; }
    const CustomCommand& custom(size_t copy) const { return customs_[copy]; }
    const MeshCommand& mesh(size_t copy) const { return meshes_[copy]; }
    // Whether a queued draw (quads, triangles, a mesh) binds the texture name.
    bool bindsTexture(GLuint texture) const;

    // A place among the entries, in the order the render runs them
    // (negative, 3D, zero, positive).
    struct Place {
        size_t group = 0;
        size_t index = 0;
    };
    // The entry at the place, moving the place past it; null past the last.
    const Entry* next(Place& place) const {
        const std::vector<Entry>* const groups[] = {&negative_, &opaque3D_, &transparent3D_, &zero_, &positive_};
        for (; place.group < std::size(groups); ++place.group, place.index = 0) {
            if (place.index < groups[place.group]->size()) return &(*groups[place.group])[place.index++];
        }
        return nullptr;
    }

private:
    // The entry of a copy kept, or false when the command draws nothing.
    bool copy(const RenderCommand& command, Entry* entry);

    std::vector<Entry> negative_;
    std::vector<Entry> opaque3D_;
    std::vector<Entry> transparent3D_;
    std::vector<Entry> zero_;
    std::vector<Entry> positive_;
    QueuedTriangles triangles_;
    std::vector<CustomCommand> customs_;
    std::vector<MeshCommand> meshes_;
};

} // namespace cocos2d
