#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace cocos2d {

// The triangles of one terrain chunk over the height map's grid of samples
// (the vertex of sample (x, y) is y * samplesWide + x), every one facing up
// (+y, counter-clockwise seen from above).
//
// A chunk samples its grid every `step` samples (its last row and column
// end on the chunk's border). Each of its four sides may take a coarser
// step than the chunk: the side then has only the vertices a neighbour of
// that step has on the shared border, and the ring of cells along it is
// stitched to the finer inside, so the two chunks meet without T-junctions
// (no crack opens between levels of detail).
class TerrainChunkIndices {
public:
    // The sides of a chunk by the sample coordinate they lie on.
    enum Side { LOW_Y = 0, HIGH_X = 1, HIGH_Y = 2, LOW_X = 3 };

    // A chunk's samples, both ends included (x0 < x1, y0 < y1).
    struct Span {
        int x0, y0, x1, y1;
    };

    // The chunk's triangles at `step` with the given step per side (a side
    // step below `step` counts as `step`).
    static std::vector<uint32_t> build(const Span& span, int samplesWide, int step, const std::array<int, 4>& sideSteps);

    // Adds walls hanging from the chunk's sides at `step` down to the skirt
    // vertices (skirtBase + the sample's grid vertex), both windings, so that
    // they hide the cracks between levels from either side.
    static void appendSkirts(const Span& span, int samplesWide, int step, uint32_t skirtBase,
                             std::vector<uint32_t>& indices);

    // The sample positions from `from` to `to` every `step`, both ends included.
    static std::vector<int> steppedRange(int from, int to, int step);

    // A sample of the grid, and samples along a line.
    struct Sample {
        int x, y;
    };
    using SampleLine = std::vector<Sample>;

private:
    // The samples of a side every `step`, from its low end.
    static SampleLine sideLine(const Span& span, Side side, int step);
};

} // namespace cocos2d
