// The 6.2 interface over Chipmunk 7: formulas, refusals in place of the
// process-ending checks, handlers, queries and deterministic stepping.
#include "physics/Chipmunk62.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace chipmunk62;
namespace c62 = chipmunk62;

namespace {

// With y pointing up, this order runs up, right and down, which is the winding the adapter
// accepts.
const cpVect clockwiseSquare[] = {cpv(0, 0), cpv(0, 1), cpv(1, 1), cpv(1, 0)};
// The same unit square walked the other way round; its signed area changes sign.
const cpVect counterClockwiseSquare[] = {cpv(0, 0), cpv(1, 0), cpv(1, 1), cpv(0, 1)};
// The winding is clockwise here too, but the third vertex dips to (0.5, 1) between two corners at
// height 2, so only convexity is violated.
const cpVect concave[] = {cpv(0, 0), cpv(0, 2), cpv(0.5, 1), cpv(2, 2), cpv(2, 0)};

// A std::string cannot be built from a null pointer, so no pending refusal becomes an empty
// string. The tests read it right after the refused call, before another call can leave its own
// message.
std::string refusal() {
    const char* message = takeRefusal();
    return message ? message : "";
}

TEST(ChipmunkAdapter, PolygonFormulasFollowSixPointTwo) {
    // The area is signed: clockwise gives plus 1 and counter-clockwise minus 1.
    EXPECT_DOUBLE_EQ(c62::cpAreaForPoly(4, clockwiseSquare), 1.0);
    EXPECT_DOUBLE_EQ(c62::cpAreaForPoly(4, counterClockwiseSquare), -1.0);
    const cpVect centroid = c62::cpCentroidForPoly(4, clockwiseSquare);
    EXPECT_DOUBLE_EQ(centroid.x, 0.5);
    EXPECT_DOUBLE_EQ(centroid.y, 0.5);
    // The offset moves the square's centre to the origin, so the moment is m(w² + h²)/12 = 6 · 2 /
    // 12 = 1.
    EXPECT_NEAR(c62::cpMomentForPoly(6, 4, clockwiseSquare, cpv(-0.5, -0.5)), 1.0, 1e-12);
    EXPECT_TRUE(c62::cpPolyValidate(clockwiseSquare, 4));
    EXPECT_FALSE(c62::cpPolyValidate(counterClockwiseSquare, 4));
    EXPECT_FALSE(c62::cpPolyValidate(concave, 5));
}

TEST(ChipmunkAdapter, PolygonsMustBeConvexAndClockwise) {
    cpBody* body = c62::cpBodyNew(1, 1);
    const std::string message =
        "Polygon is concave or has a reversed winding. Consider using cpConvexHull() or CP_CONVEX_HULL().";
    // Both faults share one message, so the two polygons are tried separately to show that each is
    // caught on its own.
    EXPECT_EQ(c62::cpPolyShapeNew(body, 4, counterClockwiseSquare, cpvzero), nullptr);
    EXPECT_EQ(refusal(), message);
    EXPECT_EQ(c62::cpPolyShapeNew(body, 5, concave, cpvzero), nullptr);
    EXPECT_EQ(refusal(), message);
    // The offset is applied when the shape is made, so the square covers x from 10 to 11 while its
    // body stays at the origin.
    cpShape* shape = c62::cpPolyShapeNew(body, 4, clockwiseSquare, cpv(10, 0));
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(isLiveKind(shape, Kind::PolyShape));
    // The adapter's own record keeps the vertices in the order given: index 1 is (0, 1), whose y
    // the horizontal offset leaves at 1.
    EXPECT_EQ(liveObject(shape)->verts.size(), 4u);
    EXPECT_DOUBLE_EQ(liveObject(shape)->verts[1].y, 1.0);
    // The offset moved the polygon: a point query finds it at x 10.5 only.
    cpSpace* space = c62::cpSpaceNew();
    c62::cpSpaceAddStaticShape(space, shape);
    // Both queries add to one counter. The first point lies inside the moved square and the second
    // where it would be without the offset, so the sum must be 1.
    int hits = 0;
    auto count = [](cpShape*, void* data) { ++*static_cast<int*>(data); };
    c62::cpSpacePointQuery(space, cpv(10.5, 0.5), CP_ALL_LAYERS, 0, count, &hits);
    c62::cpSpacePointQuery(space, cpv(0.5, 0.5), CP_ALL_LAYERS, 0, count, &hits);
    EXPECT_EQ(hits, 1);
    c62::disposeSpace(space);
    c62::disposeShape(shape);
    c62::disposeBody(body);
    // The disposed pointer serves only as a key here: its address must no longer be known as a
    // live shape.
    EXPECT_FALSE(isLive(shape, Family::Shape));
}

TEST(ChipmunkAdapter, MisuseIsRefusedInsteadOfEndingTheProcess) {
    cpSpace* space = c62::cpSpaceNew();
    cpSpace* other = c62::cpSpaceNew();
    cpBody* body = c62::cpBodyNew(1, 1);
    cpShape* shape = c62::cpCircleShapeNew(body, 1, cpvzero);
    // The functions tell of a refusal through their result, false or null, and leave the reason to
    // be read separately.
    EXPECT_FALSE(c62::cpSpaceRemoveBody(space, body));
    EXPECT_EQ(refusal(), "Cannot remove a body that was not added to the space. (Removed twice maybe?)");
    EXPECT_FALSE(c62::cpSpaceRemoveShape(space, shape));
    EXPECT_NE(refusal(), "");
    EXPECT_EQ(c62::cpSpaceAddBody(space, body), body);
    // A second add is refused even in the same space, and the next one shows that a body cannot
    // join another space while it is in this one.
    EXPECT_EQ(c62::cpSpaceAddBody(space, body), nullptr);
    EXPECT_NE(refusal(), "");
    EXPECT_EQ(c62::cpSpaceAddBody(other, body), nullptr);
    EXPECT_NE(refusal(), "");
    // The shape itself is in no space yet. It is refused because its body already belongs to the
    // first space.
    EXPECT_EQ(c62::cpSpaceAddShape(other, shape), nullptr);
    EXPECT_EQ(refusal(), "The shape's body belongs to another space.");
    cpBody* staticBody = c62::cpBodyNewStatic();
    EXPECT_EQ(c62::cpSpaceAddBody(space, staticBody), nullptr);
    EXPECT_EQ(refusal(), "Static bodies cannot be added to a space.");
    c62::disposeBody(staticBody);
    // The same shape is accepted by its body's own space, so the refusal above left it usable.
    EXPECT_EQ(c62::cpSpaceAddShape(space, shape), shape);

    // Inside a step the space is locked: no stepping, adding or removing.
    struct Probe {
        // The flags start as true and the test expects false, so an iteration that did not reach
        // the callback would fail the test too.
        cpSpace* space;
        cpBody* body;
        bool stepped = true, removed = true;
        std::string message;
    } probe{space, body};
    c62::cpSpaceAddPostStepCallback(space, [](cpSpace*, void*, void*) {}, &probe, nullptr);
    // A lambda without captures converts to the plain function pointer the interface takes, so its
    // state travels through the data pointer.
    c62::cpSpaceEachBody(space, [](cpBody*, void* data) {
        auto* p = static_cast<Probe*>(data);
        p->stepped = c62::cpSpaceStep(p->space, 0.1);
        // The step's message is read before the removal is tried, because that refusal brings a
        // message of its own.
        p->message = refusal();
        p->removed = c62::cpSpaceRemoveBody(p->space, p->body);
    }, &probe);
    EXPECT_FALSE(probe.stepped);
    EXPECT_EQ(probe.message, "A space cannot be stepped during its own step, query or iteration.");
    EXPECT_FALSE(probe.removed);
    // The removal inside the callback left its reason unread, so it is still there after the
    // iteration has ended.
    EXPECT_EQ(refusal(), "This operation cannot be done safely during a call to cpSpaceStep() or during a query. "
                         "Put these calls into a post-step callback.");
    // The first space still holds the body and the shape. Disposing of it must detach them without
    // freeing them, as the two checks and the later disposals show.
    c62::disposeSpace(space);
    c62::disposeSpace(other);
    EXPECT_EQ(c62::cpBodyGetSpace(body), nullptr);
    EXPECT_EQ(c62::cpShapeGetSpace(shape), nullptr);
    c62::disposeShape(shape);
    c62::disposeBody(body);
}

// Every joint kind refuses to join a body to itself; the same joint
// between two bodies goes into a space and out again.
// Every joint kind, with its anchors (where it has any) at the point given
// on both bodies; a pivot also as given by its point in the world.
using MakeJoint = cpConstraint* (*)(cpBody*, cpBody*, cpVect);
// Lambdas without captures give all kinds one signature, so the tests can loop over them. Kinds
// without anchors ignore the third argument.
const MakeJoint everyJoint[] = {
    [](cpBody* a, cpBody* b, cpVect anchor) { return c62::cpPinJointNew(a, b, anchor, anchor); },
    [](cpBody* a, cpBody* b, cpVect anchor) { return c62::cpSlideJointNew(a, b, anchor, anchor, 1, 2); },
    [](cpBody* a, cpBody* b, cpVect anchor) { return c62::cpPivotJointNew(a, b, c62::cpBodyLocal2World(b, anchor)); },
    [](cpBody* a, cpBody* b, cpVect anchor) { return c62::cpPivotJointNew2(a, b, anchor, anchor); },
    [](cpBody* a, cpBody* b, cpVect anchor) {
        // The groove lies on the first body and reaches one unit to either side of the anchor: for
        // (1, 1) it runs from (0, 1) to (2, 1). The last argument is the anchor on the second
        // body.
        return c62::cpGrooveJointNew(a, b, cpvadd(anchor, cpv(-1, 0)), cpvadd(anchor, cpv(1, 0)), anchor);
    },
    [](cpBody* a, cpBody* b, cpVect anchor) { return c62::cpDampedSpringNew(a, b, anchor, anchor, 1, 1, 1); },
    [](cpBody* a, cpBody* b, cpVect) { return c62::cpDampedRotarySpringNew(a, b, 0, 1, 1); },
    [](cpBody* a, cpBody* b, cpVect) { return c62::cpRotaryLimitJointNew(a, b, 0, 1); },
    [](cpBody* a, cpBody* b, cpVect) { return c62::cpRatchetJointNew(a, b, 0, 1); },
    [](cpBody* a, cpBody* b, cpVect) { return c62::cpGearJointNew(a, b, 0, 1); },
    [](cpBody* a, cpBody* b, cpVect) { return c62::cpSimpleMotorNew(a, b, 1); },
};

TEST(ChipmunkAdapter, AJointNeedsTwoBodies) {
    cpSpace* space = c62::cpSpaceNew();
    // Adding returns the object it was given, so making and adding fit in one expression.
    cpBody* a = c62::cpSpaceAddBody(space, c62::cpBodyNew(1, 1));
    cpBody* b = c62::cpSpaceAddBody(space, c62::cpBodyNew(1, 1));
    for (const MakeJoint make : everyJoint) {
        // The body is valid and already in a space, so the only reason left for the refusal is
        // that both ends are the same.
        EXPECT_EQ(make(a, a, cpv(1, 0)), nullptr);
        EXPECT_EQ(refusal(), "A joint cannot join a body to itself.");
        cpConstraint* joint = make(a, b, cpv(1, 0));
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(c62::cpSpaceAddConstraint(space, joint), joint);
        // The joint leaves the space before it is disposed of, so the next kind starts with the
        // two bodies free of joints.
        EXPECT_TRUE(c62::cpSpaceRemoveConstraint(space, joint));
        c62::disposeConstraint(joint);
    }
    c62::disposeSpace(space);
    c62::disposeBody(a);
    c62::disposeBody(b);
}

// Every joint kind between a body of each mass (its moment 1 or its mass)
// and the space's static body, a body of mass 1 or one of its own mass,
// either first, with anchors on and off its centre: Chipmunk 7 finds no
// solution for some of them (an anchor off the centre of a body of mass
// 1e16 or more beside an immovable one cancels the pivot's determinant to
// zero), and stepping never ends the process.
TEST(ChipmunkAdapter, EveryJointStepsWhateverTheMassesAndAnchors) {
    // Eleven joint kinds, eleven masses, two moments, three anchors, three partners and two orders
    // make 4356 scenes of three steps each.
    const cpFloat masses[] = {1, 1e8, 1e15, 1e16, 1e17, 1e30, 1e100, 1e162, 1e163, 1e200, 1e300};
    const cpVect anchors[] = {cpvzero, cpv(1, 1), cpv(0.5, -3)};
    enum Partner { Ground, Light, Alike };
    for (const MakeJoint make : everyJoint) {
        for (const cpFloat mass : masses) {
            for (const bool momentIsMass : {false, true}) {
                for (const cpVect anchor : anchors) {
                    for (const Partner partner : {Ground, Light, Alike}) {
                        for (const bool heavyFirst : {false, true}) {
                            SCOPED_TRACE(testing::Message() << "joint " << (&make - everyJoint) << ", mass " << mass
                                                            << ", moment " << (momentIsMass ? mass : 1) << ", anchor "
                                                            << anchor.x << "," << anchor.y << ", partner " << partner
                                                            << (heavyFirst ? ", heavy first" : ""));
                            // Each combination gets a space of its own, so a body flung far away
                            // by one joint cannot influence the next scene.
                            cpSpace* space = c62::cpSpaceNew();
                            // Gravity gives the joints a load to carry; without it many of these
                            // scenes would start and stay at rest.
                            c62::cpSpaceSetGravity(space, cpv(0, -10));
                            cpBody* heavy = c62::cpSpaceAddBody(space, c62::cpBodyNew(mass, momentIsMass ? mass : 1));
                            // The static body comes from the space, so it is neither added here
                            // nor disposed of at the end. The variable is replaced when the
                            // partner is a body of its own.
                            cpBody* other = c62::cpSpaceGetStaticBody(space);
                            if (partner != Ground) {
                                const cpFloat otherMass = partner == Light ? 1 : mass;
                                other = c62::cpSpaceAddBody(space, c62::cpBodyNew(otherMass, otherMass));
                                // The partner stands three units aside, so equal anchors on the
                                // two bodies do not meet in the same world point.
                                c62::cpBodySetPos(other, cpv(3, 0));
                            }
                            // The order matters because some kinds treat their two bodies
                            // differently: the groove, for one, lies on the first.
                            cpConstraint* joint = heavyFirst ? make(heavy, other, anchor) : make(other, heavy, anchor);
                            c62::cpSpaceAddConstraint(space, joint);
                            // Only the return value is checked. Positions may be extreme at these
                            // masses, so the test makes no claim about them.
                            for (int step = 0; step < 3; ++step) EXPECT_TRUE(c62::cpSpaceStep(space, 1.0 / 60));
                            c62::disposeSpace(space);
                            c62::disposeConstraint(joint);
                            c62::disposeBody(heavy);
                            // A partner that is the ground was freed together with its space, so
                            // only an added one is disposed of here.
                            if (partner != Ground) c62::disposeBody(other);
                        }
                    }
                }
            }
        }
    }
}

// A pivot to the ground off the centre of its body holds the body when
// Chipmunk solves it; at mass 1e17 (moment 1) the determinant cancels to
// zero, and the joint sits the steps out: the body falls as a free one.
TEST(ChipmunkAdapter, APivotChipmunkCannotSolveSitsTheStepOut) {
    // With the anchor at (1, 1) and moment 1, the diagonal terms are 1 plus the inverse mass and
    // the others are minus 1. At mass 1e17 the added 1e-17 is lost in a double, which leaves 1 · 1
    // - 1 = 0.
    for (const cpFloat mass : {1.0, 1e17}) {
        SCOPED_TRACE(mass);
        cpSpace* space = c62::cpSpaceNew();
        c62::cpSpaceSetGravity(space, cpv(0, -10));
        cpBody* body = c62::cpSpaceAddBody(space, c62::cpBodyNew(mass, 1));
        // The pivot is given as a world point. The body still stands at the origin unturned, so
        // that is also (1, 1) in its own coordinates.
        cpConstraint* pivot = c62::cpSpaceAddConstraint(
            space, c62::cpPivotJointNew(c62::cpSpaceGetStaticBody(space), body, cpv(1, 1)));
        // Sixty steps of a sixtieth make one second.
        for (int step = 0; step < 60; ++step) c62::cpSpaceStep(space, 1.0 / 60);
        // This is where the body's own point (1, 1) has gone; a working pivot keeps it near the
        // world point (1, 1), however the body swings.
        const cpVect anchor = c62::cpBodyLocal2World(body, cpv(1, 1));
        if (mass == 1.0) {
            EXPECT_NEAR(anchor.x, 1.0, 0.05);
            EXPECT_NEAR(anchor.y, 1.0, 0.05);
        } else {
            // Adding up sixty discrete steps gives about 4.92 or 5.08, depending on whether
            // position or velocity moves first, and the tolerance covers both.
            EXPECT_NEAR(c62::cpBodyGetPos(body).y, -5.0, 0.2); // half of g t squared, t = 1
        }
        c62::disposeSpace(space);
        c62::disposeConstraint(pivot);
        c62::disposeBody(body);
    }
}

TEST(ChipmunkAdapter, NaNAndInfiniteMassGoOnAsInSixPointTwo) {
    cpSpace* space = c62::cpSpaceNew();
    c62::cpSpaceSetGravity(space, cpv(0, -10));
    // Infinite mass and moment make both inverses zero, yet the body is added as an ordinary
    // moving one and not as a static one.
    cpBody* heavy = c62::cpSpaceAddBody(space, c62::cpBodyNew(INFINITY, INFINITY));
    cpBody* broken = c62::cpSpaceAddBody(space, c62::cpBodyNew(1, 1));
    // Setting the NaN must be accepted without a refusal, and the steps must then carry it into
    // the position instead of ending the process.
    c62::cpBodySetVel(broken, cpv(NAN, 0));
    c62::cpSpaceStep(space, 0.1);
    // A second step makes sure that the velocity has reached the position, and doubles the fall
    // speed checked below: -10 · 0.1 · 2 = -2.
    c62::cpSpaceStep(space, 0.1);
    EXPECT_TRUE(std::isnan(c62::cpBodyGetPos(broken).x));
    EXPECT_DOUBLE_EQ(c62::cpBodyGetVel(heavy).y, -2.0); // 6.2 applied gravity to any body
    c62::disposeSpace(space);
    c62::disposeBody(heavy);
    c62::disposeBody(broken);
}

TEST(ChipmunkAdapter, QueriesTakeLayersAndGroups) {
    cpSpace* space = c62::cpSpaceNew();
    cpBody* staticBody = c62::cpSpaceGetStaticBody(space);
    cpShape* circle = c62::cpSpaceAddShape(space, c62::cpCircleShapeNew(staticBody, 1, cpv(0, 0)));
    // Layers are a bit mask: a query meets the shape when the two masks share a bit, so mask 1
    // misses this one and mask 2 finds it.
    c62::cpShapeSetLayers(circle, 2);
    // Equal groups exclude each other, except that 0 means no group. A query of group 7 therefore
    // skips this circle, while 0 and 8 do not.
    c62::cpShapeSetGroup(circle, 7);
    struct Case {
        cpLayers layers;
        cpGroup group;
        int hits;
    };
    for (const Case& c : {Case{CP_ALL_LAYERS, 0, 1}, Case{1, 0, 0}, Case{2, 0, 1}, Case{2, 7, 0}, Case{2, 8, 1}}) {
        int hits = 0;
        // The point lies inside the circle, so only the layers and the group decide whether it is
        // hit.
        c62::cpSpacePointQuery(space, cpv(0.5, 0), c.layers, c.group,
                          [](cpShape*, void* data) { ++*static_cast<int*>(data); }, &hits);
        EXPECT_EQ(hits, c.hits) << c.layers << " " << c.group;
    }
    c62::cpSegmentQueryInfo info{};
    EXPECT_EQ(c62::cpSpaceSegmentQueryFirst(space, cpv(-4, 0), cpv(4, 0), CP_ALL_LAYERS, 0, &info), circle);
    // The segment is 8 long and enters the circle at x = -1, after 3 units, so the fraction is
    // 3/8. The normal points back towards the start.
    EXPECT_DOUBLE_EQ(info.t, 3.0 / 8.0);
    EXPECT_DOUBLE_EQ(info.n.x, -1.0);
    c62::cpNearestPointQueryInfo nearest{};
    // From (3, 0) the nearest surface point is (1, 0), at distance 2, which is within the limit of
    // 5. With the limit at 1, the same query finds nothing.
    EXPECT_EQ(c62::cpSpaceNearestPointQueryNearest(space, cpv(3, 0), 5, CP_ALL_LAYERS, 0, &nearest), circle);
    EXPECT_DOUBLE_EQ(nearest.d, 2.0);
    EXPECT_DOUBLE_EQ(nearest.p.x, 1.0);
    EXPECT_EQ(c62::cpSpaceNearestPointQueryNearest(space, cpv(3, 0), 1, CP_ALL_LAYERS, 0, &nearest), nullptr);
    // The circle's body belongs to the space and goes with it, so only the shape is left to
    // dispose of.
    c62::disposeSpace(space);
    c62::disposeShape(circle);
}

// Balls dropped on a static segment, with a begin handler counting contacts.
struct DropResult {
    std::vector<cpVect> positions;
    // One count per ball, in the order in which the balls were made.
    std::vector<int> begins;
    // Both flags start as true and are narrowed with each observation, so one wrong arbiter is
    // enough to turn them false.
    bool arbitersLiveInside = true;
    bool arbitersDeadAfter = true;
};

// The whole scene is built afresh in each call and takes no input, so two calls can be compared
// bit for bit.
DropResult dropBalls() {
    cpSpace* space = c62::cpSpaceNew();
    c62::cpSpaceSetGravity(space, cpv(0, -100));
    cpShape* ground = c62::cpSpaceAddStaticShape(space, c62::cpSegmentShapeNew(c62::cpSpaceGetStaticBody(space), cpv(-100, 0),
                                                                      cpv(100, 0), 0));
    c62::cpShapeSetCollisionType(ground, 1);
    c62::cpShapeSetFriction(ground, 1);
    std::vector<cpBody*> bodies;
    std::vector<cpShape*> shapes;
    for (int i = 0; i < 3; ++i) {
        cpBody* body = c62::cpSpaceAddBody(space, c62::cpBodyNew(1, c62::cpMomentForCircle(1, 0, 5, cpvzero)));
        // The balls stand at x 0, 20 and 40 with radius 5, so they cannot touch one another, and
        // start at heights 10, 17 and 24 so that they land at different times.
        c62::cpBodySetPos(body, cpv(i * 20.0, 10.0 + i * 7.0));
        cpShape* shape = c62::cpSpaceAddShape(space, c62::cpCircleShapeNew(body, 5, cpvzero));
        c62::cpShapeSetCollisionType(shape, 2);
        c62::cpShapeSetFriction(shape, 0.5);
        bodies.push_back(body);
        shapes.push_back(shape);
    }
    struct Context {
        // The handler gets one data pointer, so the result, the list of balls and the arbiters met
        // share this object. It has to outlive the stepping.
        DropResult result;
        std::vector<cpBody*>* bodies;
        std::vector<cpArbiter*> seen;
    } context{};
    // The counts are sized before the first step because the handler indexes them directly.
    context.result.begins.assign(3, 0);
    context.bodies = &bodies;
    // Registered as (2, 1): the call-outs see the ball first.
    c62::cpSpaceAddCollisionHandler(
        space, 2, 1,
        [](cpArbiter* arbiter, cpSpace*, void* data) -> cpBool {
            auto* c = static_cast<Context*>(data);
            cpBody* a = nullptr;
            cpBody* b = nullptr;
            c62::cpArbiterGetBodies(arbiter, &a, &b);
            // The comparison adds 1 for the ball that matches and 0 for the others. It relies on
            // the ball being the first body.
            for (size_t i = 0; i < c->bodies->size(); ++i) c->result.begins[i] += (*c->bodies)[i] == a;
            c->result.arbitersLiveInside &= isLive(arbiter, Family::Arbiter);
            // The arbiters are kept only so that their addresses can be looked up after the step;
            // they are not used as arbiters again.
            c->seen.push_back(arbiter);
            return cpTrue;
        },
        nullptr, nullptr, nullptr, &context);
    // Five seconds are ample: from height 24 the centre falls 19 units to rest at 5, which takes
    // about 0.62 seconds.
    for (int step = 0; step < 300; ++step) {
        c62::cpSpaceStep(space, 1.0 / 60.0);
        // An arbiter is live only while a call-out is given it. The check covers all those seen so
        // far, also the ones from earlier steps.
        for (cpArbiter* arbiter : context.seen) context.result.arbitersDeadAfter &= !isLive(arbiter, Family::Arbiter);
    }
    for (cpBody* body : bodies) context.result.positions.push_back(c62::cpBodyGetPos(body));
    c62::cpSpaceRemoveCollisionHandler(space, 1, 2);
    c62::disposeSpace(space);
    // Shapes go before the bodies they are attached to, and all of them after the space.
    for (cpShape* shape : shapes) c62::disposeShape(shape);
    for (cpBody* body : bodies) c62::disposeBody(body);
    c62::disposeShape(ground);
    return context.result;
}

TEST(ChipmunkAdapter, SteppingIsDeterministicAndHandlersSeeEachBallOnce) {
    const DropResult first = dropBalls();
    const DropResult second = dropBalls();
    ASSERT_EQ(first.positions.size(), 3u);
    // The bytes are compared without any tolerance, so even a difference in the last bit of one
    // coordinate fails. The size was asserted first because three elements are read.
    EXPECT_EQ(std::memcmp(first.positions.data(), second.positions.data(), sizeof(cpVect) * 3), 0);
    for (size_t i = 0; i < 3; ++i) {
        // A landed ball stays in contact, and a lasting contact does not begin again, so the count
        // remains 1 through all the steps.
        EXPECT_EQ(first.begins[i], 1) << i;
        EXPECT_NEAR(first.positions[i].y, 5.0, 0.15) << i; // resting within the collision slop
    }
    EXPECT_TRUE(first.arbitersLiveInside);
    EXPECT_TRUE(first.arbitersDeadAfter);
}

TEST(ChipmunkAdapter, RemovedHandlersCallNoMore) {
    cpSpace* space = c62::cpSpaceNew();
    c62::cpSpaceSetGravity(space, cpv(0, -100));
    cpShape* ground = c62::cpSpaceAddShape(space, c62::cpSegmentShapeNew(c62::cpSpaceGetStaticBody(space), cpv(-10, 0), cpv(10, 0), 0));
    cpBody* body = c62::cpSpaceAddBody(space, c62::cpBodyNew(1, 1));
    // The ball's centre lies on the ground line, so the two shapes overlap from the first step.
    cpShape* ball = c62::cpSpaceAddShape(space, c62::cpCircleShapeNew(body, 1, cpvzero));
    int calls = 0;
    auto count = [](cpArbiter*, cpSpace*, void* data) -> cpBool {
        ++*static_cast<int*>(data);
        return cpTrue;
    };
    // The counter is given as the pre-solve function, which is called in a step for an existing
    // contact as well as a new one.
    c62::cpSpaceSetDefaultCollisionHandler(space, nullptr, count, nullptr, nullptr, &calls);
    c62::cpSpaceStep(space, 0.01);
    EXPECT_GT(calls, 0);
    const int before = calls;
    // Both shapes kept the default collision type 0, so this handler for the pair takes the place
    // of the default one until it is removed.
    c62::cpSpaceAddCollisionHandler(space, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
    c62::cpSpaceRemoveCollisionHandler(space, 0, 0);
    // No step follows, so the check concerns the handler changes and the disposal: the space still
    // holds a touching pair, and taking it apart must not reach the counter.
    c62::disposeSpace(space);
    EXPECT_EQ(calls, before);
    c62::disposeShape(ground);
    c62::disposeShape(ball);
    c62::disposeBody(body);
}

TEST(ChipmunkAdapter, BodyBridgesKeepSixPointTwoMeaning) {
    cpSpace* space = c62::cpSpaceNew();
    // Mass 2 and moment 4 differ, so a result that used one in place of the other would show.
    cpBody* body = c62::cpSpaceAddBody(space, c62::cpBodyNew(2, 4));
    c62::cpBodySetPos(body, cpv(1, 1));
    // A force at an offset from the position turns the body.
    c62::cpBodyApplyForce(body, cpv(0, 10), cpv(1, 0));
    EXPECT_DOUBLE_EQ(c62::cpBodyGetTorque(body), 10.0);
    // The impulse changes the velocity by 2 / 2 = 1 and the angular velocity by (0 · 0 - 1 · 2) /
    // 4 = -0.5.
    c62::cpBodyApplyImpulse(body, cpv(2, 0), cpv(0, 1));
    EXPECT_DOUBLE_EQ(c62::cpBodyGetVel(body).x, 1.0);
    EXPECT_DOUBLE_EQ(c62::cpBodyGetAngVel(body), -0.5);
    EXPECT_DOUBLE_EQ(c62::cpBodyLocal2World(body, cpv(1, 0)).x, 2.0);
    // The point lies one unit above the body's position, where the turning adds 0.5 to the x
    // velocity of 1.
    EXPECT_DOUBLE_EQ(c62::cpBodyGetVelAtWorldPoint(body, cpv(1, 2)).x, 1.5);
    // Forces stay until reset; the velocity limit holds in a step.
    c62::cpBodySetVelLimit(body, 0.5);
    c62::cpSpaceStep(space, 0.1);
    // Chipmunk 7 clears a body's forces as it steps, so the adapter has to keep them for callers
    // that set a force once.
    EXPECT_DOUBLE_EQ(c62::cpBodyGetForce(body).y, 10.0);
    EXPECT_NEAR(cpvlength(c62::cpBodyGetVel(body)), 0.5, 1e-12);
    c62::cpBodyResetForces(body);
    EXPECT_DOUBLE_EQ(c62::cpBodyGetTorque(body), 0.0);
    cpBody* rogue = c62::cpBodyNewStatic();
    EXPECT_TRUE(c62::cpBodyIsRogue(rogue) && !c62::cpBodyIsRogue(body));
    c62::disposeBody(rogue);
    // The body is still in the space, so initialising it in place is refused and leaves it as it
    // was.
    EXPECT_EQ(c62::cpBodyInit(body, 1, 1), nullptr);
    EXPECT_EQ(refusal(), "A body can be initialised again only while nothing uses it.");
    c62::disposeSpace(space);
    // Disposing of the space released the body, so the same call now succeeds and returns the body
    // with its new mass.
    EXPECT_EQ(c62::cpBodyInit(body, 3, 3), body);
    EXPECT_DOUBLE_EQ(c62::cpBodyGetMassInverse(body), 1.0 / 3.0);
    c62::disposeBody(body);
}

TEST(ChipmunkAdapter, ArbiterAndShapeBridges) {
    cpSpace* space = c62::cpSpaceNew();
    c62::cpSpaceSetGravity(space, cpv(0, -100));
    cpShape* ground = c62::cpSpaceAddShape(
        space, c62::cpSegmentShapeNew(c62::cpSpaceGetStaticBody(space), cpv(-10, 0), cpv(10, 0), 0));
    cpBody* body = c62::cpSpaceAddBody(space, c62::cpBodyNew(1, 1));
    // The ball reaches 0.1 below the ground line, so there is a contact in the first step and its
    // depth is known.
    c62::cpBodySetPos(body, cpv(0, 0.9));
    cpShape* ball = c62::cpSpaceAddShape(space, c62::cpCircleShapeNew(body, 1, cpvzero));
    c62::cpShapeSetCollisionType(ball, 2);
    c62::cpShapeSetCollisionType(ground, 1);
    struct Seen {
        // The arbiter is valid only during the call-out, so its values are copied here and checked
        // after the step.
        cpVect normal, point, impulse, withFriction;
        int badIndex = 0;
        bool seen = false;
    } seen;
    // The functions come in the order begin, pre-solve, post-solve, separate. Post-solve is used
    // because the impulses are known only once the solver has run.
    c62::cpSpaceAddCollisionHandler(
        space, 2, 1, nullptr, nullptr,
        [](cpArbiter* arbiter, cpSpace*, void* data) {
            auto* s = static_cast<Seen*>(data);
            s->seen = true;
            s->normal = c62::cpArbiterGetNormal(arbiter, 0);
            s->point = c62::cpArbiterGetPoint(arbiter, 0);
            s->impulse = c62::cpArbiterTotalImpulse(arbiter);
            s->withFriction = c62::cpArbiterTotalImpulseWithFriction(arbiter);
            // A ball on a segment has a single contact, so index 3 is out of range and must leave
            // a refusal instead of reading past the contacts.
            c62::cpArbiterGetDepth(arbiter, 3);
            s->badIndex += c62::takeRefusal() != nullptr;
        },
        nullptr, &seen);
    c62::cpSpaceStep(space, 0.01);
    ASSERT_TRUE(seen.seen);
    EXPECT_DOUBLE_EQ(seen.normal.y, -1.0);      // from the ball towards the ground
    // The ball's lowest point is at -0.1 and the ground at 0, which puts the middle at -0.05.
    EXPECT_NEAR(seen.point.y, -0.05, 1e-9);      // halfway between the two surfaces
    // Without friction the normal part is the whole impulse.
    EXPECT_NE(seen.impulse.y, 0.0);
    EXPECT_NEAR(seen.impulse.y, seen.withFriction.y, 1e-12);
    EXPECT_EQ(seen.badIndex, 1);
    // A shape's box at a position and rotation vector.
    cpBB box = c62::cpShapeUpdate(ball, cpv(5, 5), cpv(0, 1));
    EXPECT_DOUBLE_EQ(box.l, 4.0);
    // The update above moved only the shape. Without reindexing, the query at the body's position
    // would look for it where it no longer matches its body.
    ASSERT_TRUE(c62::cpSpaceReindexShape(space, ball)); // back where its body is
    EXPECT_EQ(c62::cpSpacePointQueryFirst(space, c62::cpBodyGetPos(body), CP_ALL_LAYERS, 0), ball);
    EXPECT_TRUE(c62::cpShapeActive(ball));
    c62::cpSpaceSetEnableContactGraph(space, 1);
    EXPECT_EQ(c62::cpSpaceGetEnableContactGraph(space), 1);
    // The space still holds objects, so initialising it again is refused.
    EXPECT_EQ(c62::cpSpaceInit(space), nullptr);
    EXPECT_NE(refusal(), "");
    c62::disposeSpace(space);
    // A shape counts as active through its space, so it stops being active when the space goes,
    // although the shape itself is still live.
    EXPECT_FALSE(c62::cpShapeActive(ball));
    c62::disposeShape(ball);
    c62::disposeShape(ground);
    c62::disposeBody(body);
}

// A space, a body with a shape and two joints (one to the space's static
// body) and a shape on the static body.
struct Scene {
    cpSpace* space;
    cpBody* body;
    cpBody* other;
    cpShape* shape;
    // This shape hangs on the space's own static body, so its body disappears together with the
    // space.
    cpShape* ground;
    cpConstraint* joint;
    // The second end of this pivot is the space's static body as well, so it loses that end with
    // the space.
    cpConstraint* anchor;
};

Scene buildScene(bool asleep) {
    Scene scene{};
    scene.space = c62::cpSpaceNew();
    // Chipmunk puts bodies to sleep only in a space with a finite threshold, and the default is
    // infinite, so sleeping has to be enabled before it is asked for.
    c62::cpSpaceSetSleepTimeThreshold(scene.space, 1);
    cpBody* ground = c62::cpSpaceGetStaticBody(scene.space);
    scene.body = c62::cpSpaceAddBody(scene.space, c62::cpBodyNew(1, 1));
    scene.other = c62::cpSpaceAddBody(scene.space, c62::cpBodyNew(1, 1));
    scene.shape = c62::cpSpaceAddShape(scene.space, c62::cpCircleShapeNew(scene.body, 1, cpvzero));
    // The ground lies at -2 and the circle reaches down to -1, so the scene has joints but no
    // contacts.
    scene.ground = c62::cpSpaceAddStaticShape(scene.space, c62::cpSegmentShapeNew(ground, cpv(-5, -2), cpv(5, -2), 0));
    scene.joint =
        c62::cpSpaceAddConstraint(scene.space, c62::cpPinJointNew(scene.body, scene.other, cpvzero, cpv(1, 0)));
    scene.anchor = c62::cpSpaceAddConstraint(scene.space, c62::cpPivotJointNew(scene.body, ground, cpvzero));
    // Chipmunk takes a sleeping body's shapes and joints out of the space's active lists, so
    // disposal has to find them by another way than for a waking body.
    if (asleep) EXPECT_TRUE(c62::cpBodySleep(scene.body) && c62::cpBodyIsSleeping(scene.body));
    return scene;
}

// The body goes first on purpose, while its shape and both joints still refer to it. Their own
// disposals afterwards must cope with a body that is gone.
void disposeMembers(const Scene& scene) {
    c62::disposeBody(scene.body);
    c62::disposeConstraint(scene.joint);
    c62::disposeConstraint(scene.anchor);
    c62::disposeShape(scene.shape);
    c62::disposeShape(scene.ground);
    c62::disposeBody(scene.other);
}

// Whichever goes first, the space or its members (a sleeping body's joints
// included), what goes later touches nothing already freed.
TEST(ChipmunkAdapter, SpaceAndMembersGoInEitherOrder) {
    // Sleep and order are independent, so all four combinations run.
    for (const bool asleep : {false, true}) {
        for (const bool spaceFirst : {false, true}) {
            SCOPED_TRACE(std::string(asleep ? "asleep" : "awake") + (spaceFirst ? ", space first" : ", members first"));
            const Scene scene = buildScene(asleep);
            if (spaceFirst) {
                // Nothing is using the space here, so it is taken apart within the call and the
                // result is true.
                ASSERT_TRUE(c62::disposeSpace(scene.space));
                EXPECT_EQ(c62::cpBodyGetSpace(scene.body), nullptr);
                EXPECT_EQ(c62::cpShapeGetSpace(scene.shape), nullptr);
                EXPECT_EQ(c62::cpConstraintGetSpace(scene.joint), nullptr);
                EXPECT_EQ(c62::cpConstraintGetSpace(scene.anchor), nullptr);
                // The joint outlives the static body at its second end, so that end must read as
                // null and not as a stale pointer. The ground shape's body is checked for the same
                // reason.
                EXPECT_EQ(c62::cpConstraintGetB(scene.anchor), nullptr);
                EXPECT_EQ(c62::cpShapeGetBody(scene.ground), nullptr);
            }
            disposeMembers(scene);
            if (!spaceFirst) EXPECT_TRUE(c62::disposeSpace(scene.space));
        }
    }
}

// A body freed while its space is locked keeps its shapes and joints until
// it leaves after the iteration.
TEST(ChipmunkAdapter, BodyFreedInsideAnIterationLeavesAfterIt) {
    const Scene scene = buildScene(false);
    // The target is passed as the data pointer, and only that body is disposed of; the other one
    // stays in the space.
    c62::cpSpaceEachBody(scene.space, [](cpBody* body, void* target) {
        if (body == target) c62::disposeBody(body);
    }, scene.body);
    // The iteration has returned and the space is unlocked, so the delayed removal must be
    // complete by now, with the shape and joints detached too.
    EXPECT_EQ(c62::cpShapeGetSpace(scene.shape), nullptr);
    EXPECT_EQ(c62::cpShapeGetBody(scene.shape), nullptr);
    EXPECT_EQ(c62::cpConstraintGetSpace(scene.joint), nullptr);
    // The space must still be able to step with the remaining body and the ground.
    EXPECT_TRUE(c62::cpSpaceStep(scene.space, 0.1));
    // The freed body does not appear among these disposals: it went inside the iteration.
    c62::disposeConstraint(scene.joint);
    c62::disposeConstraint(scene.anchor);
    c62::disposeShape(scene.shape);
    EXPECT_TRUE(c62::disposeSpace(scene.space));
    c62::disposeShape(scene.ground);
    c62::disposeBody(scene.other);
}

// A ball resting on two ground segments (collision types 2 and 1): the ball
// touches both from the first step, so its body has two arbiters.
struct Resting {
    cpSpace* space;
    cpBody* ball;
    cpShape* ballShape;
    // Both belong to the space's static body and have to be disposed of after the space by whoever
    // built the scene.
    cpShape* grounds[2];
};

Resting buildResting() {
    Resting scene{};
    scene.space = c62::cpSpaceNew();
    cpBody* ground = c62::cpSpaceGetStaticBody(scene.space);
    scene.ball = c62::cpSpaceAddBody(scene.space, c62::cpBodyNew(1, 1));
    // With radius 1 the ball overlaps the ground line by 0.1. No gravity is set, so the contact
    // comes from this position alone.
    c62::cpBodySetPos(scene.ball, cpv(0, 0.9));
    scene.ballShape = c62::cpSpaceAddShape(scene.space, c62::cpCircleShapeNew(scene.ball, 1, cpvzero));
    c62::cpShapeSetCollisionType(scene.ballShape, 2);
    for (int i = 0; i < 2; ++i) {
        // The segments run from -1 to 0 and from 0 to 1 and meet right below the ball's centre,
        // which is why it touches both at once.
        scene.grounds[i] = c62::cpSpaceAddStaticShape(
            scene.space, c62::cpSegmentShapeNew(ground, cpv(i - 1.0, 0), cpv(i, 0), 0));
        c62::cpShapeSetCollisionType(scene.grounds[i], 1);
    }
    return scene;
}

// A default handler given after contacts began, without a separate
// function: a shape leaving, or a contact ending, reaches nothing that the
// older arbiters lack.
TEST(ChipmunkAdapter, ADefaultHandlerAfterContactsBeganCallsNothingElse) {
    for (const bool shapeLeaves : {true, false}) {
        SCOPED_TRACE(shapeLeaves ? "a shape leaves" : "the contacts end");
        const Resting scene = buildResting();
        // This step creates the two arbiters while the space has no handler of the test's own.
        EXPECT_TRUE(c62::cpSpaceStep(scene.space, 1.0 / 60));
        int begins = 0;
        c62::cpSpaceSetDefaultCollisionHandler(
            scene.space,
            [](cpArbiter*, cpSpace*, void* data) -> cpBool {
                ++*static_cast<int*>(data);
                return cpTrue;
            },
            nullptr, nullptr, nullptr, &begins);
        // Contacts can end in two ways, by taking the shape out or by moving it away, and each
        // takes its own path through the space.
        if (shapeLeaves) {
            EXPECT_TRUE(c62::cpSpaceRemoveShape(scene.space, scene.ballShape));
        } else {
            // At height 10 the ball is far clear of both segments, so the next step finds the old
            // contacts ended.
            c62::cpBodySetPos(scene.ball, cpv(0, 10));
            EXPECT_TRUE(c62::cpSpaceStep(scene.space, 1.0 / 60));
        }
        // The new begin function must not be called for contacts that began before it was set.
        EXPECT_EQ(begins, 0);
        EXPECT_TRUE(c62::disposeSpace(scene.space));
        c62::disposeShape(scene.ballShape);
        for (cpShape* ground : scene.grounds) c62::disposeShape(ground);
        c62::disposeBody(scene.ball);
    }
}

// What a call-out saw of the space it disposed.
struct Disposal {
    cpSpace* space;
    int calls = 0;
    // Both flags start at the opposite of what the tests expect, so they also prove that the
    // call-out ran.
    bool takenApartAtOnce = true;
    bool liveAfterwards = true;

    // This may run more than once for the same space. A later call finds it no longer live, and
    // the fields keep the outcome of the last call.
    void dispose() {
        ++calls;
        takenApartAtOnce = c62::disposeSpace(space);
        liveAfterwards = isLive(space, Family::Space);
    }
    static Disposal& of(void* data) { return *static_cast<Disposal*>(data); }
};

// A space disposed while a call that may run scripts uses it (from its own
// collision call-out, a post-step call, a body's arbiter iteration) is no
// longer live at once and is taken apart when that call ends, never under
// it: the call goes on over what the space holds.
TEST(ChipmunkAdapter, ASpaceDisposedDuringItsOwnCallGoesWhenTheCallEnds) {
    using Start = void (*)(const Resting&, Disposal&);
    const struct {
        const char* name;
        Start start;
    } cases[] = {
        {"from its begin call-out",
         [](const Resting& scene, Disposal& probe) {
             // The handler disposes of the space in the middle of collision handling, and the step
             // must still come to its end and return true.
             c62::cpSpaceAddCollisionHandler(
                 scene.space, 2, 1,
                 [](cpArbiter*, cpSpace*, void* data) -> cpBool {
                     Disposal::of(data).dispose();
                     return cpTrue;
                 },
                 nullptr, nullptr, nullptr, &probe);
             EXPECT_TRUE(c62::cpSpaceStep(scene.space, 1.0 / 60));
         }},
        {"from a post-step call",
         [](const Resting& scene, Disposal& probe) {
             // The probe's address serves twice, as the key and as the data; the callback uses
             // only the data.
             c62::cpSpaceAddPostStepCallback(
                 scene.space, [](cpSpace*, void*, void* data) { Disposal::of(data).dispose(); }, &probe, &probe);
             EXPECT_TRUE(c62::cpSpaceStep(scene.space, 1.0 / 60));
         }},
        {"from its body's arbiter iteration",
         [](const Resting& scene, Disposal& probe) {
             // The arbiters have to exist before the iteration, so one ordinary step comes first.
             EXPECT_TRUE(c62::cpSpaceStep(scene.space, 1.0 / 60));
             c62::cpBodyEachArbiter(
                 scene.ball, [](cpBody*, cpArbiter*, void* data) { Disposal::of(data).dispose(); }, &probe);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Resting scene = buildResting();
        Disposal probe{scene.space};
        c.start(scene, probe);
        // How often the call-out runs depends on the case: the ball has two contacts, while the
        // post-step call was made once.
        EXPECT_GE(probe.calls, 1);
        // False means that the disposal was put off, because a call was still using the space.
        EXPECT_FALSE(probe.takenApartAtOnce);
        EXPECT_FALSE(probe.liveAfterwards);
        EXPECT_EQ(liveObject(scene.space), nullptr);
        // The call has ended by now, so the space has been taken apart and its members are free to
        // be disposed of on their own.
        EXPECT_EQ(c62::cpBodyGetSpace(scene.ball), nullptr);
        EXPECT_EQ(c62::cpShapeGetSpace(scene.ballShape), nullptr);
        c62::disposeShape(scene.ballShape);
        for (cpShape* ground : scene.grounds) c62::disposeShape(ground);
        c62::disposeBody(scene.ball);
    }
}

struct PutOffLog {
    cpSpace* space;
    // Each call appends the character of its key, so the text shows both the order and the number
    // of calls.
    std::string calls;
    // Set by the first call-out, so that the later ones add nothing more.
    bool putOff = false;
};
// The addresses serve as keys and the characters make the log readable. They are not constant
// because a key is passed as a plain void pointer.
char keyA = 'a', keyB = 'b', keyC = 'c';

void noteKey(cpSpace*, void* key, void* log) { static_cast<PutOffLog*>(log)->calls += *static_cast<char*>(key); }

// Notes its key; the third such call puts one more off.
void noteKeyAndPutOff(cpSpace* space, void* key, void* log) {
    // The key is noted before the text is compared, so "aba" is reached inside the third call. The
    // call put off there uses the plain noteKey and so adds nothing further.
    noteKey(space, key, log);
    if (static_cast<PutOffLog*>(log)->calls == "aba") c62::cpSpaceAddPostStepCallback(space, noteKey, &keyC, log);
}

// Calls put off from a call-out run as the step ends, each once and in the
// order they were made, also those that share a key; one put off while they
// run runs in the same turn, after them.
TEST(ChipmunkAdapter, CallsPutOffRunInTheOrderMadeWhateverTheirKey) {
    const Resting scene = buildResting();
    PutOffLog log{scene.space};
    c62::cpSpaceAddCollisionHandler(
        scene.space, 1, 2, nullptr,
        [](cpArbiter*, cpSpace*, void* data) -> cpBool {
            auto& l = *static_cast<PutOffLog*>(data);
            // Pre-solve is called for both grounds and again in each step while the contact lasts;
            // without this guard the log would grow with each of those calls.
            if (l.putOff) return cpTrue;
            l.putOff = true;
            // The first key comes twice. Chipmunk itself drops a second call with a key already
            // waiting, so the adapter has to keep its own list to run all three.
            for (char* key : {&keyA, &keyB, &keyA}) c62::cpSpaceAddPostStepCallback(l.space, noteKeyAndPutOff, key, data);
            // Nothing may run while the step is still handling collisions.
            EXPECT_EQ(l.calls, "");
            return cpTrue;
        },
        nullptr, nullptr, &log);
    // The two further steps would repeat letters if a call stayed in the list after it had run.
    for (int step = 0; step < 3; ++step) EXPECT_TRUE(c62::cpSpaceStep(scene.space, 1.0 / 60));
    EXPECT_EQ(log.calls, "abac");
    c62::disposeSpace(scene.space);
    c62::disposeShape(scene.ballShape);
    for (cpShape* ground : scene.grounds) c62::disposeShape(ground);
    c62::disposeBody(scene.ball);
}

// While a call uses the space, neither its owner nor a script may free it.
TEST(ChipmunkAdapter, ASpaceInUseSaysSo) {
    const Resting scene = buildResting();
    EXPECT_FALSE(c62::spaceInUse(scene.space));
    struct Seen {
        cpSpace* space;
        // Starts as false, so the later check also shows that the call-out took place.
        bool inUse = false;
    } seen{scene.space};
    // The call is put off before the step begins and runs within it, which is a moment when the
    // space counts as in use.
    c62::cpSpaceAddPostStepCallback(
        scene.space, [](cpSpace*, void*, void* data) {
            auto& s = *static_cast<Seen*>(data);
            s.inUse = c62::spaceInUse(s.space);
        },
        &seen, &seen);
    EXPECT_TRUE(c62::cpSpaceStep(scene.space, 1.0 / 60));
    EXPECT_TRUE(seen.inUse);
    // The mark must be taken back when the step returns, or the space could not be freed at once
    // below.
    EXPECT_FALSE(c62::spaceInUse(scene.space));
    EXPECT_TRUE(c62::disposeSpace(scene.space));
    c62::disposeShape(scene.ballShape);
    for (cpShape* ground : scene.grounds) c62::disposeShape(ground);
    c62::disposeBody(scene.ball);
}

// A body outside the space of its shapes (a static body of the caller's own,
// its shapes added as static shapes): its iterations hold that space, which
// a disposal during them takes apart only when they end; each iteration
// meets both grounds (two shapes, two arbiters, two joints).
TEST(ChipmunkAdapter, AnIterationOfABodyOutsideItsShapesSpaceHoldsThatSpace) {
    using Iterate = void (*)(cpBody*, Disposal&);
    // One entry for each kind of iteration a body offers. Each disposes of the space from its
    // first callback on, while a second element is still to come.
    const struct {
        const char* name;
        Iterate iterate;
    } cases[] = {
        {"arbiters",
         [](cpBody* body, Disposal& probe) {
             c62::cpBodyEachArbiter(body, [](cpBody*, cpArbiter*, void* data) { Disposal::of(data).dispose(); }, &probe);
         }},
        {"shapes",
         [](cpBody* body, Disposal& probe) {
             c62::cpBodyEachShape(body, [](cpBody*, cpShape*, void* data) { Disposal::of(data).dispose(); }, &probe);
         }},
        {"joints",
         [](cpBody* body, Disposal& probe) {
             c62::cpBodyEachConstraint(
                 body, [](cpBody*, cpConstraint*, void* data) { Disposal::of(data).dispose(); }, &probe);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cpSpace* space = c62::cpSpaceNew();
        // This body is not added to the space, so its own space stays null. The adapter has to
        // find the space to hold through the body's shapes and joints.
        cpBody* ground = c62::cpBodyNewStatic();
        cpBody* ball = c62::cpSpaceAddBody(space, c62::cpBodyNew(1, 1));
        c62::cpBodySetPos(ball, cpv(0, 0.9));
        cpShape* ballShape = c62::cpSpaceAddShape(space, c62::cpCircleShapeNew(ball, 1, cpvzero));
        std::vector<cpShape*> grounds;
        std::vector<cpConstraint*> joints;
        for (int i = 0; i < 2; ++i) {
            // The segments meet below the ball as in buildResting, which gives the ground body two
            // arbiters after one step.
            grounds.push_back(c62::cpSpaceAddStaticShape(space, c62::cpSegmentShapeNew(ground, cpv(i - 1.0, 0), cpv(i, 0), 0)));
            // The two joints go from centre to centre of the same pair of bodies, so that the
            // joint iteration also has two elements.
            joints.push_back(c62::cpSpaceAddConstraint(space, c62::cpPinJointNew(ground, ball, cpvzero, cpvzero)));
        }
        EXPECT_TRUE(c62::cpSpaceStep(space, 1.0 / 60));
        EXPECT_EQ(c62::cpBodyGetSpace(ground), nullptr);
        Disposal probe{space};
        c.iterate(ground, probe);
        // Two calls mean that the iteration went on to the second element although the first call
        // had already disposed of the space.
        EXPECT_EQ(probe.calls, 2);
        // The probe keeps the result of the second call, so the space was still not taken apart at
        // that point.
        EXPECT_FALSE(probe.takenApartAtOnce);
        EXPECT_FALSE(probe.liveAfterwards);
        EXPECT_EQ(liveObject(space), nullptr);
        EXPECT_EQ(c62::cpShapeGetSpace(grounds[0]), nullptr);
        for (cpConstraint* joint : joints) c62::disposeConstraint(joint);
        for (cpShape* shape : grounds) c62::disposeShape(shape);
        c62::disposeShape(ballShape);
        c62::disposeBody(ball);
        // Unlike a space's own static body, this one belongs to the caller and has to be disposed
        // of separately.
        c62::disposeBody(ground);
    }
}

// A watched object stays watched while it lives; once it is freed, an object
// made at the same address is another one.
TEST(ChipmunkAdapter, AWatchedObjectIsNotTakenForALaterOneAtItsAddress) {
    cpBody* body = c62::cpBodyNew(1, 1);
    const WatchedObject watched = watch(body, Kind::Body);
    EXPECT_TRUE(isStillLive(watched, Kind::Body));
    // The kind is part of the question, so a live body does not pass for a space.
    EXPECT_FALSE(isStillLive(watched, Kind::Space));
    // Watching an object under the wrong kind gives an empty handle instead of a watch that could
    // later match by chance.
    EXPECT_EQ(watch(body, Kind::Space).handle, nullptr);
    // Untracking and tracking by hand imitates a free followed by a new object at the same
    // address, without depending on the allocator to reuse it.
    untrack(body);
    EXPECT_FALSE(isStillLive(watched, Kind::Body));
    track(body, Kind::Body);
    // Address and kind are the same as before, so the watch must tell the two apart by something
    // else than these.
    EXPECT_FALSE(isStillLive(watched, Kind::Body));
    EXPECT_TRUE(isStillLive(watch(body, Kind::Body), Kind::Body));
    // The body itself was not freed above and is tracked again, so it can be disposed of in the
    // ordinary way.
    c62::disposeBody(body);
}

} // namespace
