// The 3D group of a render queue: after the negative global z, opaque
// draws in visit order, then transparent ones from the farthest to the
// nearest, then the rest.
#include "renderer/CustomCommand.h"
#include "renderer/MeshCommand.h"
#include "renderer/RenderQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

TEST(MeshQueueTest, OpaqueFirstThenTransparentBackToFront) {
    CustomCommand before;
    before.init(-1.0f);
    CustomCommand flat;
    flat.init(0.0f);
    MeshCommand opaqueA, opaqueB, nearGlass, farGlass, middleGlass;
    opaqueA.init(0.0f, false, 5.0f);
    opaqueB.init(0.0f, false, 50.0f);
    nearGlass.init(0.0f, true, 2.0f);
    farGlass.init(0.0f, true, 40.0f);
    middleGlass.init(0.0f, true, 10.0f);
    RenderQueue queue;
    for (RenderCommand* command : std::vector<RenderCommand*>{&flat, &nearGlass, &opaqueA, &farGlass, &before,
                                                              &middleGlass, &opaqueB}) {
        queue.push_back(command);
    }
    queue.sort();
    // Each entry by what its copy is: custom commands by global z, meshes by kind and depth.
    std::vector<std::string> order;
    RenderQueue::Place place;
    while (const RenderQueue::Entry* entry = queue.next(place)) {
        if (entry->kind == RenderQueue::Kind::CUSTOM) {
            order.push_back("custom " + std::to_string(static_cast<int>(entry->globalOrder)));
            continue;
        }
        const MeshCommand& mesh = queue.mesh(entry->copy);
        order.push_back((mesh.isTransparent() ? "glass " : "opaque ") + std::to_string(static_cast<int>(mesh.getDepth())));
    }
    const std::vector<std::string> expected{"custom -1", "opaque 5", "opaque 50", "glass 40", "glass 10", "glass 2",
                                            "custom 0"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(queue.size(), 7u);
}

TEST(MeshQueueTest, DepthWritesByKind) {
    MeshCommand opaque, glass, forced, sky;
    opaque.init(0.0f, false, 1.0f);
    glass.init(0.0f, true, 1.0f);
    forced.init(0.0f, true, 1.0f);
    forced.setForceDepthWrite(true);
    sky.init(0.0f, false, 0.0f);
    sky.setOpaqueDepthWrite(false);
    EXPECT_TRUE(opaque.writesDepth());
    EXPECT_FALSE(glass.writesDepth());
    EXPECT_TRUE(forced.writesDepth());
    EXPECT_FALSE(sky.writesDepth());
}
