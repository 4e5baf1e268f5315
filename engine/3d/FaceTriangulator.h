#pragma once

#include "math/Vec3.h"

#include <cstdint>
#include <vector>

namespace cocos2d {

// Splits the faces of a model (planar polygons of three or more corners)
// into triangles. A convex face is fanned from its first corner; any other
// face is cut by ear clipping in its own plane, so a U-shaped face or a ring
// (an outline that goes round, crosses a bridge and goes round its hole)
// keeps its notch and its hole. Collinear and repeated corners give
// zero-area triangles. A face of n corners always gives n - 2 triangles,
// each in the face's own winding.
//
// Clipping a face with many reflex corners costs up to the square of its
// corners; the triangulator spends at most its work budget over all the
// faces it cuts, and fans what remains once the budget is gone.
class FaceTriangulator {
public:
    explicit FaceTriangulator(uint64_t workBudget) : workLeft_(workBudget) {}

    // Appends the triangles as corner numbers (0 to corners.size() - 1).
    // False when the budget ran out and part of the face was fanned.
    bool triangulate(const std::vector<Vec3>& corners, std::vector<uint32_t>* triangles);

private:
    uint64_t workLeft_;
};

} // namespace cocos2d
