// The 3D group of a render queue: after the negative global z, opaque
// draws in visit order, then transparent ones from the farthest to the
// nearest, then the rest.
#include "renderer/CustomCommand.h"
#include "renderer/MeshCommand.h"
#include "renderer/RenderQueue.h"

#include <gtest/gtest.h>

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
    std::vector<RenderCommand*> order;
    queue.forEach([&order](const RenderQueue::Entry& entry) { order.push_back(entry.command); });
    const std::vector<RenderCommand*> expected{&before, &opaqueA, &opaqueB, &farGlass, &middleGlass, &nearGlass, &flat};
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
