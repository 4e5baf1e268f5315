#include "3d/FaceTriangulator.h"

#include <cmath>

namespace cocos2d {

namespace {

struct FlatCorner {
    double x;
    double y;
    bool operator==(const FlatCorner& o) const { return x == o.x && y == o.y; }
};

// Twice the signed area of a, b, c: above 0 when they turn left.
double turn(const FlatCorner& a, const FlatCorner& b, const FlatCorner& c) {
    return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}

// Inside the triangle a, b, c (counter-clockwise) or on its edges.
bool insideOrOn(const FlatCorner& a, const FlatCorner& b, const FlatCorner& c, const FlatCorner& p) {
    return turn(a, b, p) >= 0.0 && turn(b, c, p) >= 0.0 && turn(c, a, p) >= 0.0;
}

// The corners in the face's plane, counter-clockwise: the face's normal by
// Newell's sums decides the axis to drop and the direction. Empty when the
// face has no area to give it a plane.
std::vector<FlatCorner> planeCorners(const std::vector<Vec3>& corners) {
    double nx = 0.0, ny = 0.0, nz = 0.0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec3& p = corners[i];
        const Vec3& q = corners[(i + 1) % corners.size()];
        nx += (double(p.y) - q.y) * (double(p.z) + q.z);
        ny += (double(p.z) - q.z) * (double(p.x) + q.x);
        nz += (double(p.x) - q.x) * (double(p.y) + q.y);
    }
    const double ax = std::fabs(nx), ay = std::fabs(ny), az = std::fabs(nz);
    if (!(ax > 0.0 || ay > 0.0 || az > 0.0)) return {};
    std::vector<FlatCorner> points;
    points.reserve(corners.size());
    for (const Vec3& c : corners) {
        FlatCorner p{0.0, 0.0};
        if (az >= ax && az >= ay) p = nz > 0.0 ? FlatCorner{c.x, c.y} : FlatCorner{c.y, c.x};
        else if (ax >= ay) p = nx > 0.0 ? FlatCorner{c.y, c.z} : FlatCorner{c.z, c.y};
        else p = ny > 0.0 ? FlatCorner{c.z, c.x} : FlatCorner{c.x, c.z};
        points.push_back(p);
    }
    return points;
}

bool convex(const std::vector<FlatCorner>& points) {
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        if (turn(points[(i + n - 1) % n], points[i], points[(i + 1) % n]) < 0.0) return false;
    }
    return true;
}

void fan(const std::vector<uint32_t>& corners, std::vector<uint32_t>* triangles) {
    for (size_t i = 1; i + 1 < corners.size(); ++i)
        triangles->insert(triangles->end(), {corners[0], corners[i], corners[i + 1]});
}

std::vector<uint32_t> cornerNumbers(size_t count) {
    std::vector<uint32_t> numbers(count);
    for (size_t i = 0; i < count; ++i) numbers[i] = static_cast<uint32_t>(i);
    return numbers;
}

// Ear clipping over a ring of corners. Only reflex (and flat) corners can
// lie inside a candidate ear of a simple polygon, so only they are tested;
// a corner at the same place as one of the ear's corners (the two ends of a
// bridge) never blocks it.
class EarClipper {
public:
    EarClipper(const std::vector<FlatCorner>& points, uint64_t* workLeft)
        : points_(points), workLeft_(workLeft), next_(points.size()), prev_(points.size()),
          reflex_(points.size(), false), listed_(points.size(), false), removed_(points.size(), false) {
        const uint32_t n = static_cast<uint32_t>(points.size());
        for (uint32_t i = 0; i < n; ++i) {
            next_[i] = (i + 1) % n;
            prev_[i] = (i + n - 1) % n;
        }
        for (uint32_t i = 0; i < n; ++i) classify(i);
    }

    // False when the work ran out; the rest is then fanned.
    bool clip(std::vector<uint32_t>* triangles) {
        size_t remaining = points_.size();
        uint32_t cursor = 1 % remaining;
        while (remaining > 3) {
            bool found = false;
            for (size_t looked = 0; looked < remaining && !found; ++looked) {
                if (!spend(1)) return fanRest(cursor, triangles);
                found = isEar(cursor);
                if (!found) cursor = next_[cursor];
            }
            if (!found) {
                if (!spend(remaining)) return fanRest(cursor, triangles);
                cursor = fallbackCorner(cursor);
            }
            cursor = cut(cursor, triangles);
            --remaining;
        }
        triangles->insert(triangles->end(), {prev_[cursor], cursor, next_[cursor]});
        return true;
    }

private:
    bool spend(uint64_t work) {
        if (*workLeft_ < work) {
            *workLeft_ = 0;
            return false;
        }
        *workLeft_ -= work;
        return true;
    }

    double turnAt(uint32_t i) const { return turn(points_[prev_[i]], points_[i], points_[next_[i]]); }

    void classify(uint32_t i) {
        reflex_[i] = turnAt(i) <= 0.0;
        if (reflex_[i] && !listed_[i]) {
            listed_[i] = true;
            reflexList_.push_back(i);
        }
    }

    bool isEar(uint32_t b) {
        const uint32_t a = prev_[b];
        const uint32_t c = next_[b];
        if (turnAt(b) <= 0.0) return false;
        const FlatCorner& pa = points_[a];
        const FlatCorner& pb = points_[b];
        const FlatCorner& pc = points_[c];
        size_t stale = 0;
        bool blocked = false;
        for (size_t i = 0; i < reflexList_.size() && !blocked; ++i) {
            const uint32_t r = reflexList_[i];
            if (!spend(1)) return false;
            if (removed_[r] || !reflex_[r]) {
                ++stale;
                continue;
            }
            if (r == a || r == b || r == c) continue;
            const FlatCorner& p = points_[r];
            blocked = !(p == pa || p == pb || p == pc) && insideOrOn(pa, pb, pc, p);
        }
        if (stale * 2 > reflexList_.size()) dropStaleReflexCorners();
        return !blocked;
    }

    void dropStaleReflexCorners() {
        size_t kept = 0;
        for (uint32_t r : reflexList_) {
            if (removed_[r] || !reflex_[r]) {
                listed_[r] = false;
                continue;
            }
            reflexList_[kept++] = r;
        }
        reflexList_.resize(kept);
    }

    // No ear (rounding, or a face that crosses itself): a flat corner,
    // whose triangle has no area, else a convex one, else any.
    uint32_t fallbackCorner(uint32_t start) const {
        uint32_t convexCorner = start;
        bool anyConvex = false;
        uint32_t i = start;
        do {
            const double t = turnAt(i);
            if (t == 0.0) return i;
            if (t > 0.0 && !anyConvex) {
                convexCorner = i;
                anyConvex = true;
            }
            i = next_[i];
        } while (i != start);
        return convexCorner;
    }

    // Emits the corner's triangle, takes it out and answers the corner after it.
    uint32_t cut(uint32_t b, std::vector<uint32_t>* triangles) {
        const uint32_t a = prev_[b];
        const uint32_t c = next_[b];
        triangles->insert(triangles->end(), {a, b, c});
        next_[a] = c;
        prev_[c] = a;
        removed_[b] = true;
        classify(a);
        classify(c);
        return c;
    }

    bool fanRest(uint32_t from, std::vector<uint32_t>* triangles) const {
        for (uint32_t b = next_[from]; next_[b] != from; b = next_[b])
            triangles->insert(triangles->end(), {from, b, next_[b]});
        return false;
    }

    const std::vector<FlatCorner>& points_;
    uint64_t* workLeft_;
    std::vector<uint32_t> next_;
    std::vector<uint32_t> prev_;
    std::vector<bool> reflex_;
    std::vector<bool> listed_;
    std::vector<bool> removed_;
    std::vector<uint32_t> reflexList_;
};

} // namespace

bool FaceTriangulator::triangulate(const std::vector<Vec3>& corners, std::vector<uint32_t>* triangles) {
    if (corners.size() < 3) return true;
    const std::vector<FlatCorner> points = planeCorners(corners);
    if (corners.size() == 3 || points.empty() || convex(points)) {
        fan(cornerNumbers(corners.size()), triangles);
        return true;
    }
    return EarClipper(points, &workLeft_).clip(triangles);
}

} // namespace cocos2d
