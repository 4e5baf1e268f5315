// Spaces on the spatial hash holding shapes far away or over a great many
// cells, queried at the ends of the number line: every call returns, and
// finds what the same space on Chipmunk's default index finds. A regression
// hangs; ctest's time limit for this program turns that into a failure.
// Shapes their index has not caught up with, and bodies at NaN or an
// infinity, on either index: found and paired as on the default index, and
// hiding no other shape.
#include "physics/Chipmunk62.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace chipmunk62;
namespace c62 = chipmunk62;

namespace {

const cpVect clockwiseSquare[] = {cpv(-1, -1), cpv(-1, 1), cpv(1, 1), cpv(1, -1)};

// The shape kinds, each of about one unit around the offset.
struct ShapeKind {
    const char* name;
    cpShape* (*make)(cpBody* body, cpVect offset);
};
const ShapeKind shapeKinds[] = {
    {"circle", [](cpBody* body, cpVect offset) { return c62::cpCircleShapeNew(body, 1, offset); }},
    {"segment",
     [](cpBody* body, cpVect offset) {
         return c62::cpSegmentShapeNew(body, cpvadd(offset, cpv(-1, 0)), cpvadd(offset, cpv(1, 0)), 1);
     }},
    {"polygon", [](cpBody* body, cpVect offset) { return c62::cpPolyShapeNew(body, 4, clockwiseSquare, offset); }},
};

// A space with a static ground and a ball resting on it, and what a case
// adds. Shapes are known by the order they were added in; every pair of
// shapes that begins to touch is noted.
class World {
public:
    // A cell size of 0 keeps Chipmunk's default index.
    explicit World(cpFloat cellSize) : space_(c62::cpSpaceNew()), cellSize_(cellSize) {
        c62::cpSpaceSetGravity(space_, cpv(0, -100));
        c62::cpSpaceSetDefaultCollisionHandler(space_, begin, nullptr, nullptr, nullptr, this);
        addStatic(c62::cpSegmentShapeNew(staticBody(), cpv(-100, 0), cpv(100, 0), 1));
        addShape(c62::cpCircleShapeNew(addBody(cpv(0, 6)), 5, cpvzero));
    }
    ~World() {
        c62::disposeSpace(space_);
        for (cpShape* shape : shapes_) c62::disposeShape(shape);
        for (cpBody* body : bodies_) c62::disposeBody(body);
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    cpSpace* space() const { return space_; }
    cpBody* staticBody() const { return c62::cpSpaceGetStaticBody(space_); }
    void useHash() {
        if (cellSize_ > 0) c62::cpSpaceUseSpatialHash(space_, cellSize_, 1000);
    }

    cpBody* addBody(cpVect position) {
        cpBody* body = c62::cpSpaceAddBody(space_, c62::cpBodyNew(1, 10));
        c62::cpBodySetPos(body, position);
        bodies_.push_back(body);
        return body;
    }
    cpShape* addShape(cpShape* shape) {
        shapes_.push_back(c62::cpSpaceAddShape(space_, shape));
        return shape;
    }
    cpShape* addStatic(cpShape* shape) {
        shapes_.push_back(c62::cpSpaceAddStaticShape(space_, shape));
        return shape;
    }

    cpShape* shape(int id) const { return shapes_[static_cast<size_t>(id)]; }
    int idOf(cpShape* shape) const {
        return static_cast<int>(std::find(shapes_.begin(), shapes_.end(), shape) - shapes_.begin());
    }
    std::string pairsBegun() const {
        std::string text;
        for (const auto& [a, b] : begun_) text += std::to_string(a) + "-" + std::to_string(b) + " ";
        return text;
    }

private:
    static cpBool begin(cpArbiter* arbiter, cpSpace*, void* data) {
        auto* world = static_cast<World*>(data);
        cpShape* a = nullptr;
        cpShape* b = nullptr;
        c62::cpArbiterGetShapes(arbiter, &a, &b);
        world->begun_.insert(std::minmax(world->idOf(a), world->idOf(b)));
        return cpTrue;
    }

    cpSpace* space_;
    cpFloat cellSize_;
    std::vector<cpBody*> bodies_;
    std::vector<cpShape*> shapes_;
    std::set<std::pair<int, int>> begun_;
};

// What a world answers, as text to compare between the two indexes.
class Transcript {
public:
    explicit Transcript(World& world) : world_(world) {}

    void note(const std::string& line) { lines_.push_back(line); }
    void steps(int count) {
        for (int i = 0; i < count; ++i) EXPECT_TRUE(c62::cpSpaceStep(world_.space(), 1.0 / 60));
        note("begun " + world_.pairsBegun());
    }
    void queries(cpVect far) {
        cpSpace* space = world_.space();
        for (const cpVect point : {far, cpv(-1e300, 0), cpv(0, 0)}) {
            Found inside;
            c62::cpSpacePointQuery(space, point, CP_ALL_LAYERS, 0, pointFound, &inside);
            note("point " + ids(inside));
            note("first " + among(c62::cpSpacePointQueryFirst(space, point, CP_ALL_LAYERS, 0), inside));
            for (const cpFloat distance : {10.0, 1e301, cpFloat(INFINITY)}) {
                Found near;
                c62::cpSpaceNearestPointQuery(space, point, distance, CP_ALL_LAYERS, 0, nearestFound, &near);
                note("nearest " + ids(near));
                note("nearest first " +
                     among(c62::cpSpaceNearestPointQueryNearest(space, point, distance, CP_ALL_LAYERS, 0, nullptr),
                           near));
            }
        }
        const cpBB boxes[] = {cpBBNew(-INFINITY, -1, -INFINITY, 1), cpBBNew(-INFINITY, -INFINITY, INFINITY, INFINITY),
                              cpBBNew(far.x - 5, far.y - 5, far.x + 5, far.y + 5), cpBBNew(-1e9, -1e9, 1e9, 1e9),
                              cpBBNew(-10, -10, 10, 10)};
        for (const cpBB& box : boxes) {
            note("box " + found([&](Found& f) { c62::cpSpaceBBQuery(space, box, CP_ALL_LAYERS, 0, pointFound, &f); }));
        }
        // What a segment from -1e300 to 1e300 meets is rounding, whatever the
        // index: such a query has only to return.
        Found rounding;
        c62::cpSpaceSegmentQuery(space, cpv(-1e300, 0), cpv(1e300, 0), CP_ALL_LAYERS, 0, segmentFound, &rounding);
        c62::cpSpaceSegmentQueryFirst(space, cpv(-1e300, 0), cpv(1e300, 0), CP_ALL_LAYERS, 0, nullptr);
        const std::pair<cpVect, cpVect> segments[] = {{cpvadd(far, cpv(-5, 0)), cpvadd(far, cpv(5, 0))},
                                                      {cpv(0, 50), cpv(0, -50)},
                                                      {cpv(-INFINITY, far.y), cpv(INFINITY, far.y)}};
        for (const auto& [a, b] : segments) {
            Found crossed;
            c62::cpSpaceSegmentQuery(space, a, b, CP_ALL_LAYERS, 0, segmentFound, &crossed);
            note("segment " + ids(crossed));
            note("segment first " +
                 among(c62::cpSpaceSegmentQueryFirst(space, a, b, CP_ALL_LAYERS, 0, nullptr), crossed));
        }
    }
    // Every kind of query at each region, as one line.
    struct Regions {
        std::vector<cpVect> points;
        std::vector<std::pair<cpVect, cpFloat>> nearPoints;
        std::vector<std::pair<cpVect, cpVect>> segments;
        std::vector<cpBB> boxes;
    };
    std::string answers(const Regions& regions) const {
        cpSpace* space = world_.space();
        std::string text;
        for (const cpVect point : regions.points) {
            Found inside;
            c62::cpSpacePointQuery(space, point, CP_ALL_LAYERS, 0, pointFound, &inside);
            text += "point " + ids(inside) + "first " +
                    among(c62::cpSpacePointQueryFirst(space, point, CP_ALL_LAYERS, 0), inside) + "; ";
        }
        for (const auto& [point, distance] : regions.nearPoints) {
            Found near;
            c62::cpSpaceNearestPointQuery(space, point, distance, CP_ALL_LAYERS, 0, nearestFound, &near);
            text += "nearest " + ids(near) + "first " +
                    among(c62::cpSpaceNearestPointQueryNearest(space, point, distance, CP_ALL_LAYERS, 0, nullptr),
                          near) +
                    "; ";
        }
        for (const auto& [a, b] : regions.segments) {
            Found crossed;
            c62::cpSpaceSegmentQuery(space, a, b, CP_ALL_LAYERS, 0, segmentFound, &crossed);
            text += "segment " + ids(crossed) + "first " +
                    among(c62::cpSpaceSegmentQueryFirst(space, a, b, CP_ALL_LAYERS, 0, nullptr), crossed) + "; ";
        }
        for (const cpBB& box : regions.boxes) {
            text += "box " +
                    found([&](Found& f) { c62::cpSpaceBBQuery(space, box, CP_ALL_LAYERS, 0, pointFound, &f); }) +
                    "; ";
        }
        return text;
    }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    struct Found {
        std::set<cpShape*> shapes;
    };
    static void pointFound(cpShape* shape, void* data) { static_cast<Found*>(data)->shapes.insert(shape); }
    static void nearestFound(cpShape* shape, cpFloat, cpVect, void* data) { pointFound(shape, data); }
    static void segmentFound(cpShape* shape, cpFloat, cpVect, void* data) { pointFound(shape, data); }

    // The shapes found, by their ids in order.
    std::string ids(const Found& f) const {
        std::vector<int> found;
        for (cpShape* shape : f.shapes) found.push_back(world_.idOf(shape));
        std::sort(found.begin(), found.end());
        std::string text;
        for (const int i : found) text += std::to_string(i) + " ";
        return text;
    }
    std::string found(const std::function<void(Found&)>& query) const {
        Found f;
        query(f);
        return ids(f);
    }
    // The shape a "first" query gives, of those its full query found (which
    // of several equally near the index meets first is its own order). It is
    // always one of them.
    static std::string among(cpShape* first, const Found& all) {
        if (!first) return "none";
        EXPECT_EQ(all.shapes.count(first), 1u) << "a first shape that the full query does not find";
        return all.shapes.count(first) ? "one of them" : "another";
    }

    World& world_;
    std::vector<std::string> lines_;
};

// How a case puts a shape of the kind far away: on a body it adds (the
// body is returned), or on the static body (null).
struct Placement {
    const char* name;
    cpFloat cellSize;
    cpVect far;
    cpBody* (*place)(World& world, const ShapeKind& kind);
};

// Two bodies, so that a pair begins far away too.
cpBody* movedTo(World& world, const ShapeKind& kind, cpVect position) {
    cpBody* body = nullptr;
    for (int i = 0; i < 2; ++i) {
        body = world.addBody(cpv(0, 50 + 10 * i));
        world.addShape(kind.make(body, cpvzero));
        c62::cpBodySetPos(body, cpvadd(position, cpv(0.5 * i, 0)));
    }
    return body;
}

const Placement placements[] = {
    {"a body moved to -1e12", 100, cpv(-1e12, 0),
     [](World& world, const ShapeKind& kind) { return movedTo(world, kind, cpv(-1e12, 0)); }},
    {"a body moved to +1e12", 100, cpv(1e12, 0),
     [](World& world, const ShapeKind& kind) { return movedTo(world, kind, cpv(1e12, 0)); }},
    {"a body moved to y = -1e12", 100, cpv(0, -1e12),
     [](World& world, const ShapeKind& kind) { return movedTo(world, kind, cpv(0, -1e12)); }},
    {"a body given a velocity of -1e12", 100, cpv(-1e12 / 60, 50),
     [](World& world, const ShapeKind& kind) {
         cpBody* body = world.addBody(cpv(0, 50));
         world.addShape(kind.make(body, cpvzero));
         c62::cpBodySetVel(body, cpv(-1e12, 0));
         return body;
     }},
    {"a body moved to NaN", 5, cpv(0, 0),
     [](World& world, const ShapeKind& kind) { return movedTo(world, kind, cpv(NAN, NAN)); }},
    {"a body moved to x = -Infinity", 5, cpv(0, 6),
     [](World& world, const ShapeKind& kind) { return movedTo(world, kind, cpv(-INFINITY, 6)); }},
    {"a static shape at offset -1e9 in cells of 0.1, a body on it", 0.1, cpv(-1e9 + 2, 0),
     [](World& world, const ShapeKind& kind) {
         world.addStatic(kind.make(world.staticBody(), cpv(-1e9 + 2, 0)));
         return movedTo(world, kind, cpv(-1e9 + 2, 0.5));
     }},
};

// Everything a script can do to a hashed space holding such a shape, on the
// hash and on the default index.
std::vector<std::string> runCase(const Placement& placement, const ShapeKind& kind, bool hashed, bool hashFirst) {
    World world(hashed ? placement.cellSize : 0);
    if (hashFirst) world.useHash();
    cpBody* body = placement.place(world, kind);
    if (!hashFirst) world.useHash();
    Transcript transcript(world);
    transcript.steps(3);
    transcript.queries(placement.far);

    cpShape* farShape = nullptr;
    c62::cpBodyEachShape(body, [](cpBody*, cpShape* shape, void* data) { *static_cast<cpShape**>(data) = shape; },
                         &farShape);
    c62::cpSpaceActivateShapesTouchingShape(world.space(), farShape);
    EXPECT_TRUE(c62::cpSpaceReindexShape(world.space(), farShape));
    EXPECT_TRUE(c62::cpSpaceReindexShapesForBody(world.space(), body));
    EXPECT_TRUE(c62::cpSpaceReindexStatic(world.space()));
    world.useHash();
    transcript.steps(2);

    // Asleep, its shapes are the static index's.
    c62::cpSpaceSetSleepTimeThreshold(world.space(), 1000);
    EXPECT_TRUE(c62::cpBodySleep(body));
    transcript.queries(c62::cpBodyGetPos(body));
    transcript.steps(1);
    c62::cpBodyActivate(body);

    // Back near the ground, it lands on it.
    c62::cpBodySetVel(body, cpvzero);
    c62::cpBodySetPos(body, cpv(40, 3));
    transcript.steps(10);
    transcript.note("back at " + std::to_string(std::lround(c62::cpBodyGetPos(body).x)));

    EXPECT_TRUE(c62::cpSpaceRemoveShape(world.space(), farShape));
    EXPECT_TRUE(c62::cpSpaceRemoveBody(world.space(), body));
    transcript.steps(1);
    transcript.queries(placement.far);
    return transcript.lines();
}

// The first line where the hashed space answered otherwise.
void expectSame(const std::vector<std::string>& hashed, const std::vector<std::string>& unhashed) {
    ASSERT_EQ(hashed.size(), unhashed.size());
    for (size_t i = 0; i < hashed.size(); ++i) {
        ASSERT_EQ(hashed[i], unhashed[i]) << "line " << i;
    }
}

TEST(SpatialHash, ShapesFarAwayKeepSteppingAndAreFoundAsWithoutTheHash) {
    for (const Placement& placement : placements) {
        for (const ShapeKind& kind : shapeKinds) {
            for (const bool hashFirst : {true, false}) {
                SCOPED_TRACE(std::string(placement.name) + ", " + kind.name +
                             (hashFirst ? ", hash first" : ", hash after"));
                expectSame(runCase(placement, kind, true, hashFirst), runCase(placement, kind, false, hashFirst));
            }
        }
    }
}

// Shapes and queries over more cells than a walk should take: a static
// segment 2e9 long in cells of 0.1 under a box that rests on it.
TEST(SpatialHash, AShapeOverAGreatManyCellsIsPairedAndFound) {
    auto run = [](bool hashed) {
        World world(hashed ? 0.1 : 0);
        world.useHash();
        world.addStatic(c62::cpSegmentShapeNew(world.staticBody(), cpv(-1e9, -20), cpv(1e9, -20), 1));
        world.addShape(c62::cpPolyShapeNew(world.addBody(cpv(500, -18)), 4, clockwiseSquare, cpvzero));
        Transcript transcript(world);
        transcript.steps(3);
        transcript.queries(cpv(5e8, -20));
        return transcript.lines();
    };
    const std::vector<std::string> hashed = run(true);
    expectSame(hashed, run(false));
    EXPECT_NE(hashed.front().find("2-3"), std::string::npos) << hashed.front();
}


// ---- queries at NaN and far away ----

const cpFloat nan = std::nan("");

// Regions around the scene of a world, none of them near a shape's edge,
// and regions at NaN and far away.
Transcript::Regions regionsAround() {
    Transcript::Regions regions;
    regions.points = {cpv(0, 6), cpv(-50, 0), cpv(nan, 0), cpv(0, nan), cpv(-1e12, 1000)};
    regions.nearPoints = {{cpv(0, 30), 22}, {cpv(nan, 0), 5}, {cpv(0, nan), 5}, {cpv(-1e12, 1000), 5}};
    regions.segments = {{cpv(-100, 6), cpv(100, 6)}, {cpv(nan, 0), cpv(0, 0)}, {cpv(0, 0), cpv(0, nan)},
                        {cpv(-1e9, 6), cpv(1e9, 6)}};
    regions.boxes = {cpBBNew(-100, -10, 100, 20), cpBBNew(-1, -1, 1, 1), cpBBNew(nan, 0, 1, 1),
                     cpBBNew(-1, -1, nan, nan)};
    return regions;
}

// Segments from far away that stop short of the scene: from each side,
// along lines near it.
Transcript::Regions segmentsFromFarAway() {
    Transcript::Regions regions;
    for (const cpFloat far : {1e6, 1e9, 1e12, 3e12, 1e13}) {
        for (const cpFloat line : {20.0, 100.0, 1000.0}) {
            regions.segments.push_back({cpv(-far, line), cpv(-200, line)});
            regions.segments.push_back({cpv(far, line), cpv(200, line)});
            regions.segments.push_back({cpv(line, -far), cpv(line, -200)});
            regions.segments.push_back({cpv(-line, far), cpv(-line, 200)});
        }
    }
    return regions;
}

TEST(SpatialHash, QueriesAtNaNOrFromFarAwayFindWhatTheDefaultIndexFinds) {
    for (const cpFloat cellSize : {5.0, 50.0, 1e6}) {
        SCOPED_TRACE("cells of " + std::to_string(cellSize));
        auto run = [&](bool hashed) {
            World world(hashed ? cellSize : 0);
            world.useHash();
            world.addStatic(c62::cpCircleShapeNew(world.staticBody(), 10, cpvzero));
            world.addShape(c62::cpBoxShapeNew(world.addBody(cpv(50, 20)), 10, 10));
            Transcript transcript(world);
            transcript.note(transcript.answers(regionsAround()));
            transcript.note(transcript.answers(segmentsFromFarAway()));
            return transcript.lines();
        };
        const std::vector<std::string> unhashed = run(false);
        expectSame(run(true), unhashed);
        EXPECT_EQ(unhashed.front().rfind("point 1 2 first one of them", 0), 0u) << unhashed.front();
    }
}

// A long segment along the ball's middle, over the ground and under a
// segment above, with one static shape or two: found as on the default
// index, whatever the number of shapes an index holds.
TEST(SpatialHash, ALongSegmentOverShapesFindsWhatTheDefaultIndexFinds) {
    for (const int shapes : {1, 2}) {
        for (const cpFloat cellSize : {0.5, 5.0, 1e6}) {
            SCOPED_TRACE(std::to_string(shapes) + " static shapes, cells of " + std::to_string(cellSize));
            auto run = [&](bool hashed) {
                World world(hashed ? cellSize : 0);
                world.useHash();
                if (shapes == 2) world.addStatic(c62::cpSegmentShapeNew(world.staticBody(), cpv(-50, 40), cpv(50, 40), 1));
                Transcript transcript(world);
                Transcript::Regions regions;
                for (const cpFloat far : {1e3, 1e6, 1e9, 1e12})
                    regions.segments.push_back({cpv(-far, 6), cpv(far, 6)});
                transcript.note(transcript.answers(regions));
                return transcript.lines();
            };
            expectSame(run(true), run(false));
        }
    }
}

// ---- queries made while the space calls out ----

// Where a query is made: in a collision call-out of each phase, in a
// post-step call put off by a pre-solve call-out, or in the function of
// another query.
enum class Caller { Begin, PreSolve, PostSolve, Separate, PostStep, QueryFunction, BetweenSteps };
const std::pair<Caller, const char*> callers[] = {
    {Caller::Begin, "begin"},
    {Caller::PreSolve, "preSolve"},
    {Caller::PostSolve, "postSolve"},
    {Caller::Separate, "separate"},
    {Caller::PostStep, "a post-step call"},
    {Caller::QueryFunction, "a query's function"},
};

const char* nameOf(Caller phase) {
    for (const auto& [caller, name] : callers) {
        if (caller == phase) return name;
    }
    return "";
}

// The four collision call-outs of a default handler whose data is an Owner,
// each handed to the owner's heard() with its phase.
template <class Owner>
struct CalloutsTo {
    static void install(cpSpace* space, Owner* owner) {
        c62::cpSpaceSetDefaultCollisionHandler(space, begin, preSolve, postSolve, separate, owner);
    }
    static cpBool begin(cpArbiter* arbiter, cpSpace*, void* data) { return of(data).heard(Caller::Begin, arbiter); }
    static cpBool preSolve(cpArbiter* arbiter, cpSpace*, void* data) {
        return of(data).heard(Caller::PreSolve, arbiter);
    }
    static void postSolve(cpArbiter* arbiter, cpSpace*, void* data) { of(data).heard(Caller::PostSolve, arbiter); }
    static void separate(cpArbiter* arbiter, cpSpace*, void* data) { of(data).heard(Caller::Separate, arbiter); }
    static Owner& of(void* data) { return *static_cast<Owner*>(data); }
};

// Three balls on two overlapping static segments (the ground of a world and
// a shorter one), one of which is lifted away after a few steps. Each step
// is one line: the call-outs heard, each with its pair, and what the
// queries made by the caller found.
class Callouts {
public:
    Callouts(cpFloat cellSize, Caller caller, bool sensors) : world_(cellSize), transcript_(world_), caller_(caller) {
        world_.useHash();
        world_.addStatic(c62::cpSegmentShapeNew(world_.staticBody(), cpv(-60, 0), cpv(40, 0), 1));
        for (const cpFloat x : {-20.0, 20.0})
            world_.addShape(c62::cpCircleShapeNew(world_.addBody(cpv(x, 6)), 5, cpvzero));
        for (int id = 1; id < 5; ++id) {
            if (id != 2) c62::cpShapeSetSensor(world_.shape(id), sensors);
        }
        CalloutsTo<Callouts>::install(world_.space(), this);
    }

    std::vector<std::string> run() {
        for (int i = 0; i < 10; ++i) {
            if (i == 6) c62::cpBodySetPos(c62::cpShapeGetBody(world_.shape(1)), cpv(0, 200));
            EXPECT_TRUE(c62::cpSpaceStep(world_.space(), 1.0 / 60));
            if (caller_ == Caller::QueryFunction)
                c62::cpSpaceBBQuery(world_.space(), cpBBNew(-100, -10, 100, 20), CP_ALL_LAYERS, 0, queryFunction, this);
            std::sort(heard_.begin(), heard_.end());
            std::string line;
            for (const std::string& callout : heard_) line += callout + "\n";
            transcript_.note(line);
            heard_.clear();
        }
        return transcript_.lines();
    }

private:
    friend struct CalloutsTo<Callouts>;
    static Callouts& of(void* data) { return *static_cast<Callouts*>(data); }
    static void postStep(cpSpace*, void*, void* data) { of(data).asked("post-step"); }
    static void queryFunction(cpShape* shape, void* data) {
        of(data).asked("query met " + std::to_string(of(data).world_.idOf(shape)));
    }

    cpBool heard(Caller phase, cpArbiter* arbiter) {
        cpShape* a = nullptr;
        cpShape* b = nullptr;
        c62::cpArbiterGetShapes(arbiter, &a, &b);
        const int idA = world_.idOf(a);
        const int idB = world_.idOf(b);
        const std::string callout = std::string(nameOf(phase)) + " " + std::to_string(std::min(idA, idB)) + "-" +
                                    std::to_string(std::max(idA, idB));
        if (phase == caller_) {
            asked(callout);
        } else {
            heard_.push_back(callout);
        }
        if (phase == Caller::PreSolve && caller_ == Caller::PostStep)
            c62::cpSpaceAddPostStepCallback(world_.space(), postStep, this, this);
        return cpTrue;
    }
    void asked(const std::string& callout) { heard_.push_back(callout + ": " + transcript_.answers(regionsAround())); }

    World world_;
    Transcript transcript_;
    Caller caller_;
    std::vector<std::string> heard_;
};

// A query may change what the hash's walk around it has met, or meet cells
// that a search for pairs has not filled yet: pairs would be heard again (a
// contact solved twice ends the process in Chipmunk's contact graph) and
// queries would miss shapes.
TEST(SpatialHash, QueriesMadeWhileTheSpaceCallsOutFindWhatTheDefaultIndexFinds) {
    for (const auto& [caller, name] : callers) {
        for (const bool sensors : {false, true}) {
            SCOPED_TRACE(std::string("queries from ") + name + (sensors ? ", sensor balls" : ", solid balls"));
            const std::vector<std::string> unhashed = Callouts(0, caller, sensors).run();
            expectSame(Callouts(5, caller, sensors).run(), unhashed);
            // Sensors are not solved: no postSolve call-outs.
            const bool asked = std::any_of(unhashed.begin(), unhashed.end(), [](const std::string& line) {
                return line.find(": point ") != std::string::npos && line.find("box 0 ") != std::string::npos;
            });
            EXPECT_EQ(asked, !(sensors && caller == Caller::PostSolve));
        }
    }
}



// ---- shapes whose box the index has not caught up with ----

// The indexes compared: Chipmunk's default (0) and hashes of cells from far
// smaller than a shape (where it is in no cell) to far larger than the scene.
const cpFloat cellSizes[] = {0, 0.001, 0.5, 5, 50, 1e6};

// The places a case compares: where a shape was when its space indexed it,
// and where it is now.
const cpVect oldPlace = cpv(-35, 30);
const cpVect newPlace = cpv(35, 30);

// Every kind of query at a place, and at the edge of a shape moved up by
// a little (beyond its old box, within its new one).
Transcript::Regions regionsAt(cpVect place) {
    Transcript::Regions regions;
    regions.points = {place, cpvadd(place, cpv(0, 2))};
    regions.nearPoints = {{place, 0.5}, {cpvadd(place, cpv(0, 4)), 2}, {cpvadd(place, cpv(0, 50)), 100}};
    regions.segments = {{cpvadd(place, cpv(0, -10)), cpvadd(place, cpv(0, 10))},
                        {cpvadd(place, cpv(-10, 2.2)), cpvadd(place, cpv(10, 2.2))}};
    regions.boxes = {cpBBNew(place.x - 6, place.y - 2, place.x + 6, place.y + 2),
                     cpBBNew(place.x - 1, place.y + 2.1, place.x + 1, place.y + 2.3),
                     cpBBNew(-1e9, 20, 1e9, 40)};
    return regions;
}

// How a case leaves a shape (id 2) that its space indexed at the old place:
// it makes the shape there, puts it where the case has it, and then adds a
// ball (id 3) on the shape's new place.
struct Move {
    const char* name;
    void (*place)(World& world);
};

cpShape* segmentAt(World& world, cpBody* body, cpVect offset) {
    return c62::cpSegmentShapeNew(body, cpvadd(offset, cpv(-5, 0)), cpvadd(offset, cpv(5, 0)), 1);
}

// A static segment at the new place whose box has one side written.
void segmentWithSideWritten(World& world, cpFloat cpBB::*side, cpFloat value) {
    cpShape* shape = world.addStatic(segmentAt(world, world.staticBody(), newPlace));
    cpBB box = c62::cpShapeGetBB(shape);
    box.*side = value;
    c62::cpShapeSetBB(shape, box);
}

const Move moves[] = {
    {"a static segment moved with update",
     [](World& world) {
         cpShape* shape = world.addStatic(segmentAt(world, world.staticBody(), oldPlace));
         c62::cpShapeUpdate(shape, cpvsub(newPlace, oldPlace), cpv(1, 0));
     }},
    {"a static segment moved up a little with update",
     [](World& world) {
         cpShape* shape = world.addStatic(segmentAt(world, world.staticBody(), newPlace));
         c62::cpShapeUpdate(shape, cpv(0, 1.5), cpv(1, 0));
     }},
    {"a static circle given another box",
     [](World& world) {
         cpShape* shape = world.addStatic(c62::cpCircleShapeNew(world.staticBody(), 3, oldPlace));
         c62::cpShapeSetBB(shape, cpBBNew(newPlace.x - 3, newPlace.y - 3, newPlace.x + 3, newPlace.y + 3));
     }},
    {"a static polygon rotated with update",
     [](World& world) {
         const cpVect bar[] = {cpv(-1, -5), cpv(-1, 5), cpv(1, 5), cpv(1, -5)};
         cpShape* shape = world.addStatic(c62::cpPolyShapeNew(world.staticBody(), 4, bar, newPlace));
         c62::cpShapeUpdate(shape, cpv(0, 0), cpv(0, 1));
     }},
    {"a static segment given a box with a NaN left side",
     [](World& world) { segmentWithSideWritten(world, &cpBB::l, NAN); }},
    {"a static segment given a box with an infinite top",
     [](World& world) { segmentWithSideWritten(world, &cpBB::t, INFINITY); }},
    {"a static segment moved and reindexed (back where its body has it)",
     [](World& world) {
         cpShape* shape = world.addStatic(segmentAt(world, world.staticBody(), oldPlace));
         c62::cpShapeUpdate(shape, cpvsub(newPlace, oldPlace), cpv(1, 0));
         EXPECT_TRUE(c62::cpSpaceReindexShape(world.space(), shape));
     }},
    {"a static segment moved and the static index reindexed",
     [](World& world) {
         cpShape* shape = world.addStatic(segmentAt(world, world.staticBody(), oldPlace));
         c62::cpShapeUpdate(shape, cpvsub(newPlace, oldPlace), cpv(1, 0));
         EXPECT_TRUE(c62::cpSpaceReindexStatic(world.space()));
     }},
};

// The queries at both places, one step with a ball touching the shape's new
// place from above, the queries again.
std::vector<std::string> afterMove(const Move& move, cpFloat cellSize) {
    World world(cellSize);
    world.useHash();
    move.place(world);
    world.addShape(c62::cpCircleShapeNew(world.addBody(cpvadd(newPlace, cpv(0, 3.4))), 2.5, cpvzero));
    Transcript transcript(world);
    transcript.note(transcript.answers(regionsAt(oldPlace)) + "| " + transcript.answers(regionsAt(newPlace)));
    transcript.steps(1);
    transcript.note(transcript.answers(regionsAt(oldPlace)) + "| " + transcript.answers(regionsAt(newPlace)));
    return transcript.lines();
}

TEST(SpatialIndexes, AShapeTheIndexHasNotCaughtUpWithCollidesAndIsFoundAsOnTheDefaultIndex) {
    for (const Move& move : moves) {
        const std::vector<std::string> reference = afterMove(move, 0);
        for (const cpFloat cellSize : cellSizes) {
            SCOPED_TRACE(std::string(move.name) + ", cells of " + std::to_string(cellSize));
            expectSame(afterMove(move, cellSize), reference);
        }
    }
    // The default index's answers: the segment moved away collides with
    // nothing, and is found at neither place but by the box over both; a
    // reindex puts it back where its body has it.
    const std::vector<std::string> moved = afterMove(moves[0], 0);
    EXPECT_EQ(moved[1], "begun ");
    EXPECT_EQ(moved[2],
              "point first none; point first none; nearest first none; nearest first none; nearest 0 1 2 3 first "
              "one of them; segment first none; segment first none; box ; box ; box 2 3 ; | "
              "point first none; point 3 first one of them; nearest first none; nearest 3 first one of them; nearest "
              "0 1 2 3 first one of them; segment 3 first one of them; segment 3 first one of them; box 3 ; box 3 ; "
              "box 2 3 ; ");
    EXPECT_EQ(afterMove(moves[6], 0)[0].rfind("point 2 first one of them", 0), 0u);
}

// A dynamic shape moved with update is found where the index last put it,
// as its body left it, until the next step: also where a tree files it
// under a wider box, by its velocity, and nowhere else.
TEST(SpatialIndexes, ADynamicShapeMovedWithUpdateIsFoundAsOnTheDefaultIndexUntilTheStep) {
    // The body's velocity, and where the shape is moved to from its place.
    const std::pair<cpVect, cpVect> cases[] = {{cpvzero, cpvsub(newPlace, oldPlace)},
                                               {cpv(500, 0), cpv(30, 0)},
                                               {cpv(0, -500), cpv(0, -45)},
                                               {cpv(-500, 500), cpv(-20, 20)}};
    for (const auto& [velocity, move] : cases) {
        auto run = [&, velocity = velocity, move = move](cpFloat cellSize) {
            World world(cellSize);
            world.useHash();
            cpBody* body = world.addBody(oldPlace);
            cpShape* shape = world.addShape(c62::cpCircleShapeNew(body, 2, cpvzero));
            c62::cpBodySetVel(body, velocity);
            Transcript transcript(world);
            transcript.steps(1);
            const cpVect to = cpvadd(c62::cpBodyGetPos(body), move);
            c62::cpShapeUpdate(shape, to, cpv(1, 0));
            transcript.note(transcript.answers(regionsAt(oldPlace)) + "| " + transcript.answers(regionsAt(to)));
            transcript.steps(1);
            transcript.note(transcript.answers(regionsAt(oldPlace)) + "| " + transcript.answers(regionsAt(to)));
            return transcript.lines();
        };
        const std::vector<std::string> reference = run(0);
        for (const cpFloat cellSize : cellSizes) {
            SCOPED_TRACE("velocity " + std::to_string(velocity.x) + ", " + std::to_string(velocity.y) +
                         ", cells of " + std::to_string(cellSize));
            expectSame(run(cellSize), reference);
        }
        // Where the shape was moved to, beyond the box it was filed under, no
        // query finds it.
        EXPECT_NE(reference[1].find("| point first none; "), std::string::npos) << reference[1];
    }
}

// A shape query (the one that wakes the bodies touching a shape) looks at a
// sleeping body's shape moved with update where its index holds it.
TEST(SpatialIndexes, ASleepingShapeMovedWithUpdateIsWokenAsOnTheDefaultIndex) {
    auto run = [](cpFloat cellSize, cpVect touched) {
        World world(cellSize);
        world.useHash();
        c62::cpSpaceSetSleepTimeThreshold(world.space(), 1000);
        cpBody* sleeper = world.addBody(oldPlace);
        cpShape* moved = world.addShape(c62::cpCircleShapeNew(sleeper, 2, cpvzero));
        cpShape* toucher = world.addShape(c62::cpCircleShapeNew(world.addBody(cpvadd(touched, cpv(0, 3))), 2, cpvzero));
        EXPECT_TRUE(c62::cpSpaceStep(world.space(), 1.0 / 60));
        EXPECT_TRUE(c62::cpBodySleep(sleeper));
        c62::cpShapeUpdate(moved, newPlace, cpv(1, 0));
        c62::cpSpaceActivateShapesTouchingShape(world.space(), toucher);
        return std::string(c62::cpBodyIsSleeping(sleeper) ? "asleep" : "woken");
    };
    for (const cpVect touched : {oldPlace, newPlace}) {
        const std::string reference = run(0, touched);
        for (const cpFloat cellSize : cellSizes) {
            SCOPED_TRACE("cells of " + std::to_string(cellSize) + ", touched at x " + std::to_string(touched.x));
            EXPECT_EQ(run(cellSize, touched), reference);
        }
    }
}

// ---- bodies sent to places that are not finite ----

// Where a body is sent: to NaN or an infinity (its shapes' boxes are not
// finite), or far but finite.
const cpFloat farValues[] = {nan, INFINITY, -INFINITY, 1e300, -1e300};

// When: between steps, or from a call-out of the body's pair with the
// ground in each phase, or from a post-step call put off by a pre-solve
// call-out.
const std::pair<Caller, const char*> senders[] = {
    {Caller::BetweenSteps, "between steps"}, {Caller::Begin, "from begin"},
    {Caller::PreSolve, "from preSolve"},     {Caller::PostSolve, "from postSolve"},
    {Caller::Separate, "from separate"},     {Caller::PostStep, "from a post-step call"},
};

// Three balls resting on the ground (ids 1 to 3); after a few steps the
// first two are sent far away (or taken out of the space, in the run that
// the others are compared with), and the space steps a second more. The
// third ball (id 3) stays where it rests.
class Scatter {
public:
    Scatter(cpFloat cellSize, cpFloat value, Caller sender)
        : world_(cellSize), transcript_(world_), value_(value), sender_(sender) {
        world_.useHash();
        for (const cpFloat x : {-20.0, 20.0})
            world_.addShape(c62::cpCircleShapeNew(world_.addBody(cpv(x, 6)), 5, cpvzero));
        CalloutsTo<Scatter>::install(world_.space(), this);
    }

    void run(bool remove) {
        for (int i = 0; i < 5; ++i) step();
        for (const int id : {1, 2}) {
            if (remove) {
                EXPECT_TRUE(c62::cpSpaceRemoveShape(world_.space(), world_.shape(id)));
                EXPECT_TRUE(c62::cpSpaceRemoveBody(world_.space(), ball(id)));
            } else if (sender_ == Caller::BetweenSteps) {
                send(ball(id));
            } else if (sender_ == Caller::Begin || sender_ == Caller::Separate) {
                // Lifted, its pair with the ground ends and begins again.
                c62::cpBodySetPos(ball(id), cpv(c62::cpBodyGetPos(ball(id)).x, 20));
            }
        }
        armed_ = !remove;
        for (int i = 0; i < 60; ++i) step();
    }

    // Every kind of query at the third ball and over the scene, and where
    // it rests.
    std::string answersAtTheThirdBall() const {
        Transcript::Regions regions;
        regions.points = {cpv(20, 6)};
        regions.nearPoints = {{cpv(20, 12), 2}, {cpv(20, 40), 100}};
        regions.segments = {{cpv(20, 30), cpv(20, -30)}, {cpv(-100, 8), cpv(100, 8)}};
        regions.boxes = {cpBBNew(15, 1, 25, 11), cpBBNew(-1e9, -1e9, 1e9, 1e9), cpBBNew(-1e300, 0, 1e300, 10)};
        const cpFloat height = c62::cpBodyGetPos(ball(3)).y;
        return transcript_.answers(regions) + "resting at " + std::to_string(std::lround(height * 1000)) +
               (thirdBegun_ ? ", begun on the ground" : "");
    }
    // What queries over the whole plane find, and the pairs begun after
    // the balls were sent.
    std::string answersOverThePlane() const {
        Transcript::Regions regions;
        regions.boxes = {cpBBNew(-INFINITY, -INFINITY, INFINITY, INFINITY)};
        regions.segments = {{cpv(-INFINITY, 6), cpv(INFINITY, 6)}};
        regions.nearPoints = {{cpv(0, 0), INFINITY}};
        std::string pairs;
        for (const auto& [a, b] : begun_) pairs += std::to_string(a) + "-" + std::to_string(b) + " ";
        return transcript_.answers(regions) + "begun " + pairs;
    }

private:
    cpBody* ball(int id) const { return c62::cpShapeGetBody(world_.shape(id)); }
    void step() { EXPECT_TRUE(c62::cpSpaceStep(world_.space(), 1.0 / 60)); }
    void send(cpBody* body) { c62::cpBodySetPos(body, cpv(value_, value_)); }

    friend struct CalloutsTo<Scatter>;
    static void postStep(cpSpace*, void* body, void* data) {
        static_cast<Scatter*>(data)->send(static_cast<cpBody*>(body));
    }

    // Once armed, the first call-out of the sender's phase for a ball to
    // send sends it (a pre-solve call-out puts off a post-step call that
    // sends it).
    cpBool heard(Caller phase, cpArbiter* arbiter) {
        cpShape* a = nullptr;
        cpShape* b = nullptr;
        c62::cpArbiterGetShapes(arbiter, &a, &b);
        const std::pair<int, int> pair = std::minmax(world_.idOf(a), world_.idOf(b));
        if (phase == Caller::Begin && armed_) begun_.insert(pair);
        if (phase == Caller::Begin && pair == std::make_pair(0, 3)) thirdBegun_ = true;
        cpBody* body = c62::cpShapeGetBody(world_.idOf(a) == 0 ? b : a);
        if (!armed_ || (body != ball(1) && body != ball(2)) || sent_.count(body)) return cpTrue;
        if (phase == sender_) {
            sent_.insert(body);
            send(body);
        } else if (phase == Caller::PreSolve && sender_ == Caller::PostStep) {
            sent_.insert(body);
            c62::cpSpaceAddPostStepCallback(world_.space(), postStep, body, this);
        }
        return cpTrue;
    }

    World world_;
    Transcript transcript_;
    cpFloat value_;
    Caller sender_;
    bool armed_ = false;
    bool thirdBegun_ = false;
    std::set<cpBody*> sent_;
    std::set<std::pair<int, int>> begun_;
};

TEST(SpatialIndexes, ABodyThatIsNotFiniteHidesNoOtherShape) {
    for (const cpFloat value : farValues) {
        for (const auto& [sender, name] : senders) {
            SCOPED_TRACE("sent to " + std::to_string(value) + " " + name);
            Scatter removed(0, value, sender);
            removed.run(true);
            const std::string atTheThirdBall = removed.answersAtTheThirdBall();
            std::string reference;
            for (const cpFloat cellSize : {0.0, 0.5, 5.0, 1e6}) {
                SCOPED_TRACE("cells of " + std::to_string(cellSize));
                Scatter scattered(cellSize, value, sender);
                scattered.run(false);
                EXPECT_EQ(scattered.answersAtTheThirdBall(), atTheThirdBall);
                const std::string overThePlane = scattered.answersOverThePlane();
                if (cellSize == 0) reference = overThePlane;
                EXPECT_EQ(overThePlane, reference);
            }
        }
    }
    // The third ball rests on the ground, and queries find the two of them.
    Scatter removed(0, 0, Caller::BetweenSteps);
    removed.run(true);
    EXPECT_EQ(removed.answersAtTheThirdBall().rfind("point 3 first one of them; nearest 3 ", 0), 0u)
        << removed.answersAtTheThirdBall();
}

// ---- long segments ----

// A segment far longer than a shape along a line that passes 0.05 beside
// it (under it, or at 45 degrees beside a round end, inside its box) finds
// nothing, and one that passes 0.05 into it finds it, however long, on
// every index: the shape static or on a body, beside another shape of its
// index or alone in it.
TEST(SpatialIndexes, ALongSegmentMeetsAShapeExactlyWhereItsLinePasses) {
    // Far above the ground, so that the diagonal passes it by.
    const cpVect place = cpv(0, 300);
    for (const ShapeKind& kind : shapeKinds) {
        const bool round = std::string(kind.name) != "polygon";
        // The centre of the round end the diagonal passes by.
        const cpVect end = cpvadd(place, cpv(std::string(kind.name) == "segment" ? 1 : 0, 0));
        const cpVect across = cpvnormalize(cpv(1, -1));
        const cpVect along = cpvnormalize(cpv(1, 1));
        Transcript::Regions regions;
        std::string expected;
        for (const cpFloat far : {1e3, 1e6, 1e9, 1e12}) {
            for (const cpFloat y : {place.y - 1.05, place.y - 0.95})
                regions.segments.push_back({cpv(place.x - far, y), cpv(place.x + far, y)});
            expected += "segment first none; segment 2 first one of them; ";
            if (!round) continue;
            const cpVect beside = cpvadd(end, cpvmult(across, 1.05));
            regions.segments.push_back({cpvsub(beside, cpvmult(along, far)), cpvadd(beside, cpvmult(along, far))});
            expected += "segment first none; ";
        }
        for (const bool onBody : {false, true}) {
            for (const bool alone : {false, true}) {
                for (const cpFloat cellSize : cellSizes) {
                    SCOPED_TRACE(std::string(kind.name) + (onBody ? " on a body" : " static") +
                                 (alone ? " alone in its index" : "") + ", cells of " + std::to_string(cellSize));
                    World world(cellSize);
                    world.useHash();
                    c62::cpSpaceSetGravity(world.space(), cpvzero);
                    if (onBody) {
                        world.addShape(kind.make(world.addBody(place), cpvzero));
                        if (alone) {
                            EXPECT_TRUE(c62::cpSpaceRemoveShape(world.space(), world.shape(1)));
                        }
                    } else {
                        world.addStatic(kind.make(world.staticBody(), place));
                        if (alone) {
                            EXPECT_TRUE(c62::cpSpaceRemoveStaticShape(world.space(), world.shape(0)));
                        }
                    }
                    EXPECT_TRUE(c62::cpSpaceStep(world.space(), 1.0 / 60));
                    EXPECT_EQ(Transcript(world).answers(regions), expected);
                }
            }
        }
    }
}

// ---- contacts with static shapes moved and reindexed ----

// How a case reindexes the static shapes (ids 0 and 2) after their body moved.
struct Reindex {
    const char* name;
    void (*run)(World& world);
};
const Reindex reindexes[] = {
    {"reindexStatic", [](World& world) { EXPECT_TRUE(c62::cpSpaceReindexStatic(world.space())); }},
    {"reindexShape",
     [](World& world) {
         for (const int id : {0, 2}) EXPECT_TRUE(c62::cpSpaceReindexShape(world.space(), world.shape(id)));
     }},
    {"reindexShapesForBody",
     [](World& world) { EXPECT_TRUE(c62::cpSpaceReindexShapesForBody(world.space(), world.staticBody())); }},
};

// A static 40 x 40 box (id 2) and a circle (id 3) that rests in it (a
// sensor inside) or on it (a ball on top). The static body moves by 1 and
// the static shapes are reindexed. Each step is one line: the call-outs of
// the circle's pair with the box, and the circle's height.
class Resting {
public:
    Resting(cpFloat cellSize, bool sensor) : world_(cellSize), transcript_(world_) {
        world_.useHash();
        world_.addStatic(c62::cpBoxShapeNew2(world_.staticBody(), cpBBNew(40, 10, 80, 50)));
        body_ = world_.addBody(sensor ? cpv(60, 45) : cpv(60, 55));
        c62::cpShapeSetSensor(world_.addShape(c62::cpCircleShapeNew(body_, 5, cpvzero)), sensor);
        CalloutsTo<Resting>::install(world_.space(), this);
    }

    std::vector<std::string> run(const Reindex& reindex) {
        steps(20);
        c62::cpBodySetPos(world_.staticBody(), cpv(1, 0));
        reindex.run(world_);
        steps(20);
        return transcript_.lines();
    }

private:
    friend struct CalloutsTo<Resting>;
    void steps(int count) {
        for (int i = 0; i < count; ++i) {
            EXPECT_TRUE(c62::cpSpaceStep(world_.space(), 1.0 / 60));
            transcript_.note(heard_ + "at " + std::to_string(std::lround(c62::cpBodyGetPos(body_).y * 1000)));
            heard_.clear();
        }
    }
    cpBool heard(Caller phase, cpArbiter* arbiter) {
        cpShape* a = nullptr;
        cpShape* b = nullptr;
        c62::cpArbiterGetShapes(arbiter, &a, &b);
        if (world_.idOf(a) + world_.idOf(b) == 5) heard_ += std::string(nameOf(phase)) + " ";
        return cpTrue;
    }

    World world_;
    Transcript transcript_;
    cpBody* body_;
    std::string heard_;
};

TEST(SpatialIndexes, AContactGoesOnAfterItsStaticShapeMovedAndWasReindexed) {
    for (const bool sensor : {true, false}) {
        const std::vector<std::string> reference = Resting(0, sensor).run(reindexes[1]);
        for (const Reindex& reindex : reindexes) {
            for (const cpFloat cellSize : cellSizes) {
                SCOPED_TRACE(std::string(sensor ? "a sensor inside" : "a ball on top") + ", " + reindex.name +
                             ", cells of " + std::to_string(cellSize));
                expectSame(Resting(cellSize, sensor).run(reindex), reference);
            }
        }
        // The pair goes on through the move: it is solved every step and
        // never parts.
        for (const std::string& line : reference) {
            EXPECT_EQ(line.find("separate"), std::string::npos) << line;
            EXPECT_NE(line.find(sensor ? "preSolve at" : "preSolve postSolve at"), std::string::npos) << line;
        }
    }
}

// ---- random scenes ----

// A scene of static shapes and shapes on moving bodies at random (all
// sensors, so that the order an index pairs them in moves nothing), moved
// as scripts move them: with update or a box written (no reindex), a body
// moved and its shapes reindexed, the static body moved and reindexed one
// way or another, a body sent to NaN or an infinity. Between the moves, every
// kind of query at random places.
class RandomScene {
public:
    RandomScene(cpFloat cellSize, unsigned seed) : world_(cellSize), transcript_(world_), random_(seed) {
        world_.useHash();
        for (int i = 0; i < 6; ++i) sensor(world_.addStatic(shapeOn(world_.staticBody(), somewhere())));
        for (int i = 0; i < 6; ++i) {
            cpBody* body = world_.addBody(somewhere());
            c62::cpBodySetVel(body, pick(2) ? cpv(uniform(-300, 300), uniform(-300, 300)) : cpvzero);
            sensor(world_.addShape(shapeOn(body, cpvzero)));
        }
    }

    std::vector<std::string> run() {
        transcript_.steps(2);
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 6; ++i) move();
            transcript_.note(transcript_.answers(queries()));
            EXPECT_TRUE(c62::cpSpaceReindexStatic(world_.space()));
            transcript_.steps(1);
            transcript_.note(transcript_.answers(queries()));
        }
        return transcript_.lines();
    }

private:
    cpFloat uniform(cpFloat low, cpFloat high) { return std::uniform_real_distribution<cpFloat>(low, high)(random_); }
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    cpVect somewhere() { return cpv(uniform(-100, 100), uniform(-10, 80)); }
    static void sensor(cpShape* shape) { c62::cpShapeSetSensor(shape, 1); }

    cpShape* shapeOn(cpBody* body, cpVect offset) {
        const cpFloat size = uniform(1, 8);
        const cpFloat height = uniform(0.5, 8);
        switch (pick(3)) {
        case 0: return c62::cpCircleShapeNew(body, size, offset);
        case 1:
            return c62::cpSegmentShapeNew(body, cpvadd(offset, cpv(-size, -height)), cpvadd(offset, cpv(size, height)),
                                          uniform(0.5, 2));
        default: {
            const cpVect box[] = {cpv(-size, -height), cpv(-size, height), cpv(size, height), cpv(size, -height)};
            return c62::cpPolyShapeNew(body, 4, box, offset);
        }
        }
    }

    // A shape of the scene: one the case added (the ground and the ball of
    // the world are left as they are).
    cpShape* someShape() { return world_.shape(2 + pick(12)); }
    cpBody* someBody() { return c62::cpShapeGetBody(world_.shape(8 + pick(6))); }

    void move() {
        cpSpace* space = world_.space();
        switch (pick(5)) {
        case 0: {
            const cpFloat angle = uniform(-3, 3);
            c62::cpShapeUpdate(someShape(), somewhere(), cpvforangle(angle));
            break;
        }
        case 1: {
            const cpVect corner = somewhere();
            cpBB box = cpBBNew(corner.x, corner.y, corner.x + uniform(0, 30), corner.y + uniform(0, 30));
            const cpFloat notFinite[] = {NAN, INFINITY, -INFINITY};
            if (pick(3) == 0) (pick(2) ? box.l : box.t) = notFinite[pick(3)];
            c62::cpShapeSetBB(someShape(), box);
            break;
        }
        case 2: {
            cpBody* body = someBody();
            c62::cpBodySetPos(body, somewhere());
            EXPECT_TRUE(c62::cpSpaceReindexShapesForBody(space, body));
            break;
        }
        case 3: {
            c62::cpBodySetPos(world_.staticBody(), cpv(uniform(-5, 5), uniform(-5, 5)));
            const int way = pick(3);
            cpShape* shape = world_.shape(2 + pick(6));
            const bool reindexed = way == 0   ? c62::cpSpaceReindexStatic(space)
                                   : way == 1 ? c62::cpSpaceReindexShape(space, shape)
                                              : c62::cpSpaceReindexShapesForBody(space, world_.staticBody());
            EXPECT_TRUE(reindexed);
            break;
        }
        default: {
            const cpFloat notFinite[] = {NAN, INFINITY, -INFINITY};
            c62::cpBodySetPos(someBody(), cpv(notFinite[pick(3)], uniform(-10, 80)));
        }
        }
    }

    Transcript::Regions queries() {
        Transcript::Regions regions;
        const cpFloat distances[] = {0.5, 5, 30, INFINITY};
        for (int i = 0; i < 8; ++i) {
            regions.points.push_back(somewhere());
            regions.nearPoints.push_back({somewhere(), distances[pick(4)]});
            const cpVect corner = somewhere();
            regions.boxes.push_back(cpBBNew(corner.x, corner.y, corner.x + uniform(0, 40), corner.y + uniform(0, 40)));
            regions.segments.push_back({somewhere(), somewhere()});
        }
        for (int i = 0; i < 4; ++i) {
            const cpFloat y = uniform(-10, 80);
            regions.segments.push_back({cpv(-1e9, y), cpv(1e9, y)});
        }
        return regions;
    }

    World world_;
    Transcript transcript_;
    std::mt19937 random_;
};

TEST(SpatialIndexes, RandomScenesWithMovedShapesAnswerAlikeOnEveryIndex) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const std::vector<std::string> reference = RandomScene(0, seed).run();
        for (const cpFloat cellSize : cellSizes) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", cells of " + std::to_string(cellSize));
            expectSame(RandomScene(cellSize, seed).run(), reference);
        }
    }
}

} // namespace
