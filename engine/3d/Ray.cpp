#include "3d/Ray.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cocos2d {

namespace {

constexpr float parallelLimit = 1e-6f;

// Narrows [near, far] to where the ray is between the two planes of one
// slab; false when it never is.
bool clipBySlab(float origin, float direction, float halfSize, float* near, float* far) {
    if (std::fabs(direction) < parallelLimit) return origin >= -halfSize && origin <= halfSize;
    float t1 = (-halfSize - origin) / direction;
    float t2 = (halfSize - origin) / direction;
    if (t1 > t2) std::swap(t1, t2);
    *near = std::max(*near, t1);
    *far = std::min(*far, t2);
    return *near <= *far;
}

} // namespace

bool Ray::intersects(const OBB& box, float* distance) const {
    const Vec3 offset = _origin - box._center;
    const Vec3 axes[3] = {box._xAxis, box._yAxis, box._zAxis};
    const float halfSizes[3] = {box._extents.x, box._extents.y, box._extents.z};
    float near = 0.0f;
    float far = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        if (!clipBySlab(offset.dot(axes[i]), _direction.dot(axes[i]), halfSizes[i], &near, &far)) return false;
    }
    if (distance) *distance = near;
    return true;
}

} // namespace cocos2d
