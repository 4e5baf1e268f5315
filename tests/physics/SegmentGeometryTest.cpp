// A space's segment queries against geometry worked out here, on every
// index. Each kind of shape (a circle, segment shapes with a radius, without
// one and of no length, polygons with a radius and without, a box) lies in
// the space, on the static body or on a turned body of its own, and segments
// meet it in every way: through it, ending in it, starting in it, grazing it,
// and passing 0.05 into it or beside it up to 1e12 long. Every shape that
// `cpSpaceSegmentQuery` reports, with its fraction and normal, and the shape,
// point and normal of `cpSpaceSegmentQueryFirst`, are the geometry's.
#include "physics/Chipmunk62.h"

#include <chipmunk/chipmunk_unsafe.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace c62 = chipmunk62;

namespace {

// ---- the geometry ----

using Real = long double;

struct Point {
    Real x;
    Real y;
};
Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(Point a, Real k) { return {a.x * k, a.y * k}; }
Real dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
Real cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
Real length(Point a) { return std::sqrt(dot(a, a)); }
Point unit(Point a) { return a * (1 / length(a)); }
Point lerp(Point a, Point b, Real t) { return a + (b - a) * t; }

// The point of the segment from a to b nearest p.
Point nearestOn(Point p, Point a, Point b) {
    const Point d = b - a;
    const Real span = dot(d, d);
    return lerp(a, b, span > 0 ? std::clamp(dot(p - a, d) / span, Real(0), Real(1)) : 0);
}

// A shape as the geometry sees it: a core (a circle's centre, a segment
// shape's two ends, a polygon's corners counter-clockwise) and the radius
// around it.
struct Solid {
    std::vector<Point> core;
    Real radius;

    bool polygon() const { return core.size() > 2; }
    Point centre() const {
        Point sum{0, 0};
        for (const Point p : core) sum = sum + p * (Real(1) / core.size());
        return sum;
    }
    // How far the shape reaches from its centre.
    Real reach() const {
        Real most = 0;
        for (const Point p : core) most = std::max(most, length(p - centre()));
        return most + radius;
    }
    size_t sides() const { return core.size() == 1 ? 0 : polygon() ? core.size() : 1; }
    Point from(size_t side) const { return core[side]; }
    Point to(size_t side) const { return core[(side + 1) % core.size()]; }
};

// The point of the core's outline nearest p, and the side it lies on.
struct OnOutline {
    Point point;
    size_t side;
};

OnOutline nearestOnOutline(const Solid& solid, Point p) {
    OnOutline best{solid.core[0], 0};
    Real least = INFINITY;
    for (size_t side = 0; side < solid.sides(); ++side) {
        const Point q = nearestOn(p, solid.from(side), solid.to(side));
        if (length(p - q) < least) {
            least = length(p - q);
            best = {q, side};
        }
    }
    return best;
}

bool insideCore(const Solid& solid, Point p) {
    if (!solid.polygon()) return false;
    for (size_t side = 0; side < solid.sides(); ++side) {
        if (cross(solid.to(side) - solid.from(side), p - solid.from(side)) < 0) return false;
    }
    return true;
}

// How far p lies outside the shape; negative inside.
Real outside(const Solid& solid, Point p) {
    const Real toOutline = length(p - nearestOnOutline(solid, p).point);
    return (insideCore(solid, p) ? -toOutline : toOutline) - solid.radius;
}

// A side's normal, out of a polygon (to the right of a counter-clockwise side).
Point sideNormal(const Solid& solid, size_t side) {
    const Point along = solid.to(side) - solid.from(side);
    return unit({along.y, -along.x});
}

// The direction out of the shape at a point of its outline, for a segment
// that comes from `start`: a shape without a radius is met on the side that
// faces the start.
Point normalAt(const Solid& solid, Point p, Point start) {
    const OnOutline nearest = nearestOnOutline(solid, p);
    if (solid.radius > 0) return unit(p - nearest.point);
    const Point n = sideNormal(solid, nearest.side);
    return dot(n, start - p) < 0 ? n * -1 : n;
}

// The direction out of the shape at a point inside it, and whether another
// direction is as near (the point on a segment shape's line, or as near two
// sides of a polygon).
struct Outward {
    Point direction;
    bool clear;
};

Outward outwardFrom(const Solid& solid, Point p, Real blur) {
    const OnOutline nearest = nearestOnOutline(solid, p);
    if (!insideCore(solid, p)) return {unit(p - nearest.point), length(p - nearest.point) > blur};
    const Real depth = length(p - nearest.point);
    for (size_t side = 0; side < solid.sides(); ++side) {
        const Real other =
            cross(solid.to(side) - solid.from(side), p - solid.from(side)) / length(solid.to(side) - solid.from(side));
        if (side != nearest.side && other - depth <= blur) return {sideNormal(solid, nearest.side), false};
    }
    return {sideNormal(solid, nearest.side), true};
}

// Where a segment meets a shape: whether it does, the fraction of the segment
// and the normal there. Unclear where rounding decides: where the segment
// starts or comes nearest within `blur` of the outline.
struct Meeting {
    bool met = false;
    bool clear = true;
    Real t = 1;
    Point normal{0, 0};
};

// A segment shape without a radius is met where the segment crosses it.
Meeting crossing(const Solid& solid, Point a, Point b, Real blur) {
    const Point c = solid.core[0];
    const Point e = solid.core[1] - c;
    // How far the segment's ends lie from the shape's line, on either side.
    const Real fromA = cross(e, a - c) / length(e);
    const Real fromB = cross(e, b - c) / length(e);
    Meeting meeting;
    if (fromA * fromB > 0) {
        meeting.clear = std::min(std::fabs(fromA), std::fabs(fromB)) > blur;
        return meeting;
    }
    const Real t = fromA / (fromA - fromB);
    const Real along = dot(lerp(a, b, t) - c, e) / length(e);
    meeting.clear = std::fabs(fromA) > blur && std::fabs(fromB) > blur && std::fabs(along) > blur &&
                    std::fabs(along - length(e)) > blur;
    if (!meeting.clear || along < 0 || along > length(e)) return meeting;
    meeting.met = true;
    meeting.t = t;
    meeting.normal = normalAt(solid, lerp(a, b, t), a);
    return meeting;
}

Meeting meet(const Solid& solid, Point a, Point b, Real blur) {
    Meeting meeting;
    if (length(solid.centre() - nearestOn(solid.centre(), a, b)) > solid.reach() + 1) return meeting;
    const Real start = outside(solid, a);
    if (std::fabs(start) <= blur) {
        meeting.clear = false;
        return meeting;
    }
    // Begun inside: met at once, with the normal into the shape.
    if (start < 0) {
        const Outward out = outwardFrom(solid, a, blur);
        return Meeting{true, out.clear, 0, out.direction * -1};
    }
    if (solid.radius == 0 && !solid.polygon()) return crossing(solid, a, b, blur);
    // How far outside the segment runs is convex along it: the nearest
    // approach first, then where it first comes within the shape.
    Real low = 0;
    Real high = 1;
    for (int i = 0; i < 160; ++i) {
        const Real left = low + (high - low) / 3;
        const Real right = high - (high - low) / 3;
        if (outside(solid, lerp(a, b, left)) < outside(solid, lerp(a, b, right))) {
            high = right;
        } else {
            low = left;
        }
    }
    const Real least = outside(solid, lerp(a, b, low));
    meeting.clear = std::fabs(least) > blur;
    if (least > 0) return meeting;
    Real before = 0;
    Real after = low;
    for (int i = 0; i < 100; ++i) {
        const Real middle = (before + after) / 2;
        (outside(solid, lerp(a, b, middle)) > 0 ? before : after) = middle;
    }
    meeting.met = true;
    meeting.t = after;
    meeting.normal = normalAt(solid, lerp(a, b, after), a);
    return meeting;
}

// ---- the shapes ----

enum class Form { Circle, Segment, Polygon, Box };

// A kind of shape: its form, its core in its body's frame (counter-clockwise
// for a polygon) and its radius; and segments, in the same frame, that the
// space's queries once got wrong.
struct Kind {
    const char* name;
    Form form;
    std::vector<Point> core;
    Real radius;
    std::vector<std::pair<Point, Point>> known;
};

const Kind kinds[] = {
    {"circle", Form::Circle, {{0.5, -0.25}}, 3, {}},
    // Entered at 0.40177 (the space gave where it leaves), and ending in it
    // (the space found nothing).
    {"segment shape of radius 3",
     Form::Segment,
     {{0, 0}, {10, 0}},
     3,
     {{{52, -5.3}, {-46, 11.5}}, {{20, -3}, {11.5, 1.5}}}},
    {"segment shape of radius 0.5", Form::Segment, {{-4, -3}, {4, 3}}, 0.5, {}},
    {"segment shape of radius 0", Form::Segment, {{-5, 2}, {5, -2}}, 0, {}},
    {"segment shape of no length", Form::Segment, {{1, 1}, {1, 1}}, 2, {}},
    {"polygon", Form::Polygon, {{-3, -2}, {2, -3}, {4, 0}, {1, 3}, {-2, 2}}, 0, {}},
    // No script makes a polygon with a radius, but the queries take one.
    {"polygon of radius 1", Form::Polygon, {{-2, -1}, {3, -1}, {0, 3}}, 1, {}},
    {"box", Form::Box, {{-3, -2}, {3, -2}, {3, 2}, {-3, 2}}, 0, {}},
};

cpVect vec(Point p) { return cpv(static_cast<cpFloat>(p.x), static_cast<cpFloat>(p.y)); }

// The kind's shape on the body, its core moved by the offset.
cpShape* make(const Kind& kind, cpBody* body, cpVect offset) {
    const Point by{offset.x, offset.y};
    const cpFloat radius = static_cast<cpFloat>(kind.radius);
    switch (kind.form) {
    case Form::Circle: return c62::cpCircleShapeNew(body, radius, vec(kind.core[0] + by));
    case Form::Segment: return c62::cpSegmentShapeNew(body, vec(kind.core[0] + by), vec(kind.core[1] + by), radius);
    case Form::Box:
        // On the static body by its sides, on a body of its own by its size.
        if (offset.x != 0 || offset.y != 0) {
            return c62::cpBoxShapeNew2(body, cpBBNew(offset.x - 3, offset.y - 2, offset.x + 3, offset.y + 2));
        }
        return c62::cpBoxShapeNew(body, 6, 4);
    case Form::Polygon: {
        std::vector<cpVect> clockwise;
        for (auto corner = kind.core.rbegin(); corner != kind.core.rend(); ++corner) clockwise.push_back(vec(*corner));
        cpShape* shape = c62::cpPolyShapeNew(body, static_cast<int>(clockwise.size()), clockwise.data(), offset);
        ::cpPolyShapeSetRadius(shape, radius);
        return shape;
    }
    }
    return nullptr;
}

// Where the shape of a kind lies in a row: on the static body, moved by
// `at`; on a body of its own, at `at` and turned. Every shape lies below
// y = 0, a line between cells of every hash.
struct Place {
    Point at;
    Real angle;

    Place(size_t kind, bool onBody)
        : at{40.0L * kind, onBody ? -15.0L : -20.0L}, angle(onBody ? 0.5L + 0.7L * kind : 0) {}
    Point operator()(Point p) const {
        return Point{p.x * std::cos(angle) - p.y * std::sin(angle), p.x * std::sin(angle) + p.y * std::cos(angle)} + at;
    }
};

// Every kind of shape in a row, 40 apart: on the static body, or each on a
// turned body of its own.
class Row {
public:
    Row(cpFloat cellSize, bool onBodies) : space_(c62::cpSpaceNew()) {
        if (cellSize > 0) c62::cpSpaceUseSpatialHash(space_, cellSize, 1000);
        c62::cpSpaceSetGravity(space_, cpvzero);
        for (size_t i = 0; i < std::size(kinds); ++i) {
            const Place place(i, onBodies);
            cpBody* body = c62::cpSpaceGetStaticBody(space_);
            if (onBodies) {
                body = c62::cpSpaceAddBody(space_, c62::cpBodyNew(1, 10));
                c62::cpBodySetPos(body, vec(place.at));
                c62::cpBodySetAngle(body, static_cast<cpFloat>(place.angle));
                bodies_.push_back(body);
            }
            cpShape* shape = make(kinds[i], body, onBodies ? cpvzero : vec(place.at));
            shapes_.push_back(c62::cpSpaceAddShape(space_, shape));
            Solid solid{{}, kinds[i].radius};
            for (const Point p : kinds[i].core) solid.core.push_back(place(p));
            solids_.push_back(solid);
        }
        EXPECT_TRUE(c62::cpSpaceStep(space_, 1.0 / 60));
    }
    ~Row() {
        c62::disposeSpace(space_);
        for (cpShape* shape : shapes_) c62::disposeShape(shape);
        for (cpBody* body : bodies_) c62::disposeBody(body);
    }
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;

    cpSpace* space() const { return space_; }
    const std::vector<Solid>& solids() const { return solids_; }
    size_t indexOf(cpShape* shape) const {
        return static_cast<size_t>(std::find(shapes_.begin(), shapes_.end(), shape) - shapes_.begin());
    }

private:
    cpSpace* space_;
    std::vector<cpBody*> bodies_;
    std::vector<cpShape*> shapes_;
    std::vector<Solid> solids_;
};

// ---- the segments ----

struct Segment {
    std::string name;
    Point a;
    Point b;
};

class Segments {
public:
    Segments(const Solid& solid, unsigned seed) : solid_(solid), random_(seed) {}

    // Lines through the shape, ending in it and starting in it, at lengths
    // from just past it to 1e12.
    void acrossAndInto(std::vector<Segment>& out, int count) {
        for (int i = 0; i < count; ++i) {
            const Point q = within();
            const Point u = direction();
            const Point before = q - u * far();
            const Point after = q + u * far();
            out.push_back({"through", before, after});
            if (solid_.radius == 0 && !solid_.polygon()) continue;
            out.push_back({"ending inside", before, q});
            out.push_back({"starting inside", q, after});
        }
    }

    // Lines through the shape from a line between cells (y = 0 for every
    // hash, and x a multiple of 50 right of the shape for cells of 0.5 to
    // 50) toward lower coordinates.
    void fromCellLines(std::vector<Segment>& out, int count) {
        const Real right = 50 * std::ceil((solid_.centre().x + solid_.reach() + 1) / 50);
        for (int i = 0; i < count; ++i) {
            const Point q = within();
            const Point onRow{q.x + uniform(-20, 20), 0};
            out.push_back({"from y = 0", onRow, q + (q - onRow) * uniform(0, 2)});
            const Point onColumn{right, q.y + uniform(-20, 20)};
            out.push_back({"from x = 50 k", onColumn, q + (q - onColumn) * uniform(0, 2)});
        }
    }

    // Lines 1e-6 beside the shape and 1e-6 into it, as long as it.
    void grazing(std::vector<Segment>& out, int count) {
        for (int i = 0; i < count; ++i) {
            const Point u = direction();
            const Real by = i % 2 ? 1e-6L : -1e-6L;
            const Point on = besideBy(u, by) + u * uniform(-5, 5);
            out.push_back({by > 0 ? "grazing beside" : "grazing into", on - u * near(), on + u * near()});
        }
    }

    // Lines 0.05 beside the shape and 0.05 into it, up to 1e12 long.
    void longBeside(std::vector<Segment>& out, int count) {
        for (int i = 0; i < count; ++i) {
            const Point u = direction();
            for (const Real by : {0.05L, -0.05L}) {
                for (const Real length : {1e3L, 1e6L, 1e9L, 1e12L}) {
                    const Point on = besideBy(u, by);
                    out.push_back({by > 0 ? "long beside" : "long into", on - u * length, on + u * length});
                }
            }
        }
    }

private:
    Real uniform(Real low, Real high) { return std::uniform_real_distribution<Real>(low, high)(random_); }
    Point direction() {
        const Real angle = uniform(0, 2 * Real(M_PI));
        return {std::cos(angle), std::sin(angle)};
    }
    // Past the shape from any point of it: mostly near it, at times very far.
    Real near() { return solid_.reach() * 2 + uniform(0.5, 40); }
    Real far() { return random_() % 8 ? near() : std::pow(Real(10), uniform(2, 12)); }

    // A point well inside the shape; on a segment shape without a radius, a
    // point of it away from its ends.
    Point within() {
        if (solid_.polygon()) {
            Point sum{0, 0};
            Real total = 0;
            for (const Point p : solid_.core) {
                const Real weight = uniform(0.05, 1);
                sum = sum + p * weight;
                total += weight;
            }
            return sum * (1 / total) + direction() * (0.9L * solid_.radius * uniform(0, 1));
        }
        const Point on = solid_.sides() ? lerp(solid_.core[0], solid_.core[1], uniform(0.05, 0.95)) : solid_.core[0];
        return on + direction() * (0.9L * solid_.radius * uniform(0.02, 1));
    }

    // A point of the line along u that lies `by` beyond the shape's outline
    // (inside it where negative), level with its centre.
    Point besideBy(Point u, Real by) {
        const Point n{-u.y, u.x};
        Real support = -INFINITY;
        for (const Point p : solid_.core) support = std::max(support, dot(p, n));
        return n * (support + solid_.radius + by) + u * dot(solid_.centre(), u);
    }

    const Solid& solid_;
    std::mt19937_64 random_;
};

// Every segment of the table for the shapes of a row.
std::vector<Segment> table(const std::vector<Solid>& solids, bool onBodies) {
    std::vector<Segment> out;
    for (size_t i = 0; i < solids.size(); ++i) {
        Segments segments(solids[i], static_cast<unsigned>(i + 1));
        segments.acrossAndInto(out, 150);
        segments.fromCellLines(out, 20);
        segments.grazing(out, 60);
        segments.longBeside(out, 4);
        const Place place(i, onBodies);
        for (const auto& [a, b] : kinds[i].known) out.push_back({"once wrong", place(a), place(b)});
    }
    return out;
}

// ---- the comparison ----

struct Met {
    Real t;
    Point normal;
};

void metBy(cpShape* shape, cpFloat t, cpVect n, void* data) {
    (*static_cast<std::map<cpShape*, Met>*>(data))[shape] = Met{t, {n.x, n.y}};
}

// What the geometry gives of a segment, every shape of the row in order.
std::vector<Meeting> geometry(const std::vector<Solid>& solids, const Segment& segment, Real blur) {
    std::vector<Meeting> meetings;
    for (const Solid& solid : solids) meetings.push_back(meet(solid, segment.a, segment.b, blur));
    return meetings;
}

std::string text(Point p) { return "(" + std::to_string(double(p.x)) + ", " + std::to_string(double(p.y)) + ")"; }

// The wrong answers of a row, counted by shape kind and kind of segment,
// with the first of each.
class Tally {
public:
    void wrong(const std::string& where, const std::string& what) {
        if (wrong_[where]++ == 0) first_[where] = what;
    }
    std::string report() const {
        std::string out;
        for (const auto& [where, count] : wrong_) {
            out += where + ": " + std::to_string(count) + " wrong, the first " + first_.at(where) + "\n";
        }
        return out;
    }

private:
    std::map<std::string, int> wrong_;
    std::map<std::string, std::string> first_;
};

// How far the answers may lie from the geometry: rounding at the size of
// the segment's ends.
Real roundingAt(const Segment& segment) {
    const Real farthest =
        std::max({std::fabs(segment.a.x), std::fabs(segment.a.y), std::fabs(segment.b.x), std::fabs(segment.b.y)});
    return 1e-9L + 1e-14L * farthest;
}

std::string answer(Real t, Point normal) { return "t " + std::to_string(double(t)) + " normal " + text(normal); }
std::string answer(const Meeting& meeting) { return meeting.met ? answer(meeting.t, meeting.normal) : "none"; }

// Whether a space's answer is the geometry's: the same point met, and the
// same normal.
bool agrees(const Segment& segment, Real t, Point normal, const Meeting& meeting) {
    const Real rounding = roundingAt(segment);
    return length(lerp(segment.a, segment.b, t) - lerp(segment.a, segment.b, meeting.t)) <= rounding &&
           length(normal - meeting.normal) <= 4 * rounding;
}

std::string named(const Segment& segment) { return text(segment.a) + " to " + text(segment.b); }

// Each shape the full query reports, or leaves out, against the geometry,
// where that is clear.
void compareAll(const Row& row, const Segment& segment, const std::vector<Meeting>& expected, Tally& tally) {
    std::map<cpShape*, Met> all;
    c62::cpSpaceSegmentQuery(row.space(), vec(segment.a), vec(segment.b), c62::CP_ALL_LAYERS, 0, metBy, &all);
    for (size_t i = 0; i < expected.size(); ++i) {
        if (!expected[i].clear) continue;
        const auto found =
            std::find_if(all.begin(), all.end(), [&](const auto& hit) { return row.indexOf(hit.first) == i; });
        const bool right = found == all.end()
                               ? !expected[i].met
                               : expected[i].met && agrees(segment, found->second.t, found->second.normal, expected[i]);
        if (right) continue;
        const std::string given = found == all.end() ? "none" : answer(found->second.t, found->second.normal);
        tally.wrong(std::string(kinds[i].name) + ", " + segment.name,
                    named(segment) + ": " + given + ", wanted " + answer(expected[i]));
    }
}

// The first shape met before the segment's end, against the geometry, where
// every shape's meeting is clear.
void compareFirst(const Row& row, const Segment& segment, const std::vector<Meeting>& expected, Tally& tally) {
    if (std::any_of(expected.begin(), expected.end(), [](const Meeting& meeting) { return !meeting.clear; })) return;
    size_t first = expected.size();
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i].met && expected[i].t < 1 && (first == expected.size() || expected[i].t < expected[first].t))
            first = i;
    }
    c62::cpSegmentQueryInfo info{};
    cpShape* shape =
        c62::cpSpaceSegmentQueryFirst(row.space(), vec(segment.a), vec(segment.b), c62::CP_ALL_LAYERS, 0, &info);
    const bool right = first == expected.size() ? shape == nullptr
                                                : shape != nullptr && row.indexOf(shape) == first &&
                                                      agrees(segment, info.t, {info.n.x, info.n.y}, expected[first]);
    if (right) return;
    const std::string given =
        shape ? std::string(kinds[row.indexOf(shape)].name) + " " + answer(info.t, {info.n.x, info.n.y}) : "none";
    const std::string wanted =
        first == expected.size() ? "none" : std::string(kinds[first].name) + " " + answer(expected[first]);
    tally.wrong("first, " + segment.name, named(segment) + ": " + given + ", wanted " + wanted);
}

const cpFloat cellSizes[] = {0, 0.001, 0.5, 5, 50, 1e6};

TEST(SegmentQueries, EveryShapeIsMetWhereTheSegmentEntersItOnEveryIndex) {
    for (const bool onBodies : {false, true}) {
        std::vector<Segment> segments;
        std::vector<std::vector<Meeting>> expected;
        {
            const Row row(0, onBodies);
            segments = table(row.solids(), onBodies);
            for (const Segment& segment : segments) {
                expected.push_back(geometry(row.solids(), segment, roundingAt(segment)));
            }
        }
        for (const cpFloat cellSize : cellSizes) {
            SCOPED_TRACE(std::string(onBodies ? "on bodies" : "static") + ", cells of " + std::to_string(cellSize));
            const Row row(cellSize, onBodies);
            Tally tally;
            for (size_t i = 0; i < segments.size(); ++i) {
                compareAll(row, segments[i], expected[i], tally);
                compareFirst(row, segments[i], expected[i], tally);
            }
            EXPECT_EQ(tally.report(), "");
        }
    }
}

} // namespace
