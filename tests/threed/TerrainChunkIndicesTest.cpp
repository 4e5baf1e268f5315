// The triangles of a terrain chunk over its grid: whatever the chunk's step
// and the steps of its four sides, they face up, cover the chunk exactly
// once, and a side has exactly the vertices its step gives (the ones a
// neighbour of that step has on the shared border).
#include "3d/TerrainChunkIndices.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

using namespace cocos2d;

namespace {

constexpr int chunkTestSamplesWide = 40;

struct ChunkShapeCase {
    TerrainChunkIndices::Span span;
    int step;
    std::array<int, 4> sideSteps; // low y, high x, high y, low x
};

std::string describeShape(const ChunkShapeCase& shape) {
    std::ostringstream out;
    out << "span " << shape.span.x0 << "," << shape.span.y0 << " to " << shape.span.x1 << "," << shape.span.y1
        << " step " << shape.step << " sides " << shape.sideSteps[0] << "," << shape.sideSteps[1] << ","
        << shape.sideSteps[2] << "," << shape.sideSteps[3];
    return out.str();
}

struct GridPlace {
    long long x, y;
};

GridPlace placeOf(uint32_t index) { return {index % chunkTestSamplesWide, index / chunkTestSamplesWide}; }

// The positions along a side that the chunk's triangles use.
std::vector<int> usedAlongSide(const std::vector<uint32_t>& indices, const ChunkShapeCase& shape,
                               TerrainChunkIndices::Side side) {
    std::set<int> used;
    for (uint32_t index : indices) {
        const GridPlace p = placeOf(index);
        switch (side) {
        case TerrainChunkIndices::LOW_Y: if (p.y == shape.span.y0) used.insert(static_cast<int>(p.x)); break;
        case TerrainChunkIndices::HIGH_Y: if (p.y == shape.span.y1) used.insert(static_cast<int>(p.x)); break;
        case TerrainChunkIndices::LOW_X: if (p.x == shape.span.x0) used.insert(static_cast<int>(p.y)); break;
        case TerrainChunkIndices::HIGH_X: if (p.x == shape.span.x1) used.insert(static_cast<int>(p.y)); break;
        }
    }
    return std::vector<int>(used.begin(), used.end());
}

} // namespace

TEST(TerrainChunkIndicesTest, ChunksAreCoveredOnceWithTheirSidesVertices) {
    const std::vector<ChunkShapeCase> shapes = {
        {{0, 0, 8, 8}, 1, {1, 1, 1, 1}},      // every side as the chunk
        {{0, 0, 8, 8}, 1, {2, 1, 1, 1}},      // one coarser neighbour
        {{8, 8, 16, 16}, 1, {2, 4, 8, 2}},    // four, of three levels
        {{8, 0, 16, 8}, 2, {8, 8, 4, 2}},     // two coarser sides meeting at a corner
        {{0, 8, 8, 16}, 1, {8, 1, 8, 1}},     // the step of a whole side: a single edge
        {{0, 0, 9, 7}, 2, {4, 8, 4, 8}},      // sides that end in a shorter step
        {{0, 0, 8, 1}, 1, {2, 1, 4, 1}},      // a chunk one cell thick
        {{0, 0, 1, 8}, 1, {1, 2, 1, 8}},      // the same across
        {{0, 0, 8, 8}, 8, {8, 8, 8, 8}},      // one cell
        {{0, 0, 4, 4}, 8, {1, 1, 1, 1}},      // a step past the chunk; finer sides count as the chunk's
        {{3, 5, 6, 7}, 1, {2, 2, 2, 2}},      // a small chunk off the origin
    };
    for (const ChunkShapeCase& shape : shapes) {
        SCOPED_TRACE(describeShape(shape));
        const std::vector<uint32_t> indices =
            TerrainChunkIndices::build(shape.span, chunkTestSamplesWide, shape.step, shape.sideSteps);
        ASSERT_EQ(indices.size() % 3, 0u);
        long long doubledArea = 0;
        for (size_t t = 0; t < indices.size(); t += 3) {
            const GridPlace a = placeOf(indices[t]);
            const GridPlace b = placeOf(indices[t + 1]);
            const GridPlace c = placeOf(indices[t + 2]);
            for (const GridPlace& p : {a, b, c}) {
                EXPECT_TRUE(p.x >= shape.span.x0 && p.x <= shape.span.x1 && p.y >= shape.span.y0 && p.y <= shape.span.y1);
            }
            // Counter-clockwise seen from above (+y): x to the right, the
            // grid's y (the terrain's z) towards the viewer.
            const long long turn = (b.y - a.y) * (c.x - a.x) - (b.x - a.x) * (c.y - a.y);
            EXPECT_GT(turn, 0) << "triangle " << t / 3 << " faces down or is flat";
            doubledArea += turn;
        }
        EXPECT_EQ(doubledArea, 2LL * (shape.span.x1 - shape.span.x0) * (shape.span.y1 - shape.span.y0))
            << "the triangles leave holes or overlap";
        for (int side = 0; side < 4; ++side) {
            const auto which = static_cast<TerrainChunkIndices::Side>(side);
            const bool alongX = which == TerrainChunkIndices::LOW_Y || which == TerrainChunkIndices::HIGH_Y;
            const int step = std::max(shape.sideSteps[static_cast<size_t>(side)], shape.step);
            const std::vector<int> expected = alongX ? TerrainChunkIndices::steppedRange(shape.span.x0, shape.span.x1, step)
                                                     : TerrainChunkIndices::steppedRange(shape.span.y0, shape.span.y1, step);
            EXPECT_EQ(usedAlongSide(indices, shape, which), expected) << "side " << side;
        }
    }
}

TEST(TerrainChunkIndicesTest, SkirtsHangBelowEverySideBothWays) {
    const TerrainChunkIndices::Span span{0, 0, 4, 2};
    std::vector<uint32_t> indices;
    TerrainChunkIndices::appendSkirts(span, chunkTestSamplesWide, 2, 1000, indices);
    // Sides of 2 and 1 steps, long and short: 2 + 2 + 1 + 1 walls of four triangles.
    EXPECT_EQ(indices.size(), 6u * 12u);
    for (size_t t = 0; t < indices.size(); t += 3) {
        int below = 0;
        for (size_t k = 0; k < 3; ++k) below += indices[t + k] >= 1000 ? 1 : 0;
        EXPECT_TRUE(below == 1 || below == 2) << "a wall joins the side to its skirt";
    }
}
