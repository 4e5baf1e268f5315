// The camera actions turn their target through its additional transform: a
// look-at about the anchor point, the eye orbiting over a sphere.
#include "ActionsFixture.h"

#include "math/Angles.h"

#include <cmath>
#include <limits>

using namespace cocos2d;

namespace {

const float notANumber = std::numeric_limits<float>::quiet_NaN();

// A 100 × 100 node placed at (200, 300) by its centre.
class CameraFixture : public ActionsFixture {
protected:
    void SetUp() override {
        ActionsFixture::SetUp();
        node->setContentSize(Size(100, 100));
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        node->setPosition(200, 300);
    }

    // Where a point of the node, given from its anchor, lands in the parent.
    Vec3 placeOf(const Vec3& fromAnchor) const {
        return node->getNodeToParentTransform().transformPoint(Vec3(50, 50, 0) + fromAnchor);
    }

    void expectNear(const Vec3& got, const Vec3& want, const char* what) const {
        EXPECT_NEAR(got.x, want.x, 1e-3) << what;
        EXPECT_NEAR(got.y, want.y, 1e-3) << what;
        EXPECT_NEAR(got.z, want.z, 1e-3) << what;
    }
};

struct OrbitCase {
    const char* name;
    float angleZ, deltaAngleZ, angleX, deltaAngleX;
};

// Orbits of one second; each is checked at several times.
const OrbitCase orbits[] = {
    {"over the zenith", 0, 90, 0, 0},
    {"back from the side", 90, -60, 0, 0},
    {"round the azimuth", 60, 0, -30, 80},
    {"both at once", 20, 40, 10, 30},
};

} // namespace

// The point one radius out along the eye's direction lands in front of the
// anchor, at that radius towards the viewer: the view looks from the eye.
TEST_F(CameraFixture, OrbitLooksFromTheEyeAtChosenTimes) {
    for (const OrbitCase& c : orbits) {
        for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
            node->setAdditionalTransform(nullptr);
            auto* orbit = OrbitCamera::create(1, 1, 0, c.angleZ, c.deltaAngleZ, c.angleX, c.deltaAngleX);
            manager->addAction(orbit, node, false);
            manager->update(0);
            if (t > 0) manager->update(t);
            const float z = radiansOf(c.angleZ + c.deltaAngleZ * t), x = radiansOf(c.angleX + c.deltaAngleX * t);
            const Vec3 eye(std::sin(z) * std::cos(x), std::sin(z) * std::sin(x), std::cos(z));
            expectNear(placeOf(eye * 50), Vec3(200, 300, 50), c.name);
            manager->removeAllActions();
        }
    }
}

// Turning over the zenith by θ shows the node's right edge at 50 cos θ from
// its centre, 50 sin θ deep; the upright axis stays as it is.
TEST_F(CameraFixture, ZenithTurnFoldsTheNodeAboutItsCentre) {
    run(OrbitCamera::create(2, 1, 0, 0, 90, 0, 0), {0});
    for (float t : {0.0f, 0.5f, 1.0f, 1.5f, 2.0f}) {
        if (t > 0) manager->update(0.5f);
        const float theta = radiansOf(45 * t);
        expectNear(placeOf(Vec3(50, 0, 0)), Vec3(200 + 50 * std::cos(theta), 300, 50 * std::sin(theta)), "edge");
        expectNear(placeOf(Vec3(0, 50, 0)), Vec3(200, 350, 0), "upright");
    }
}

TEST_F(CameraFixture, ReverseRunsTheOrbitBack) {
    auto* orbit = OrbitCamera::create(1, 1, 0, 10, 70, 0, 20);
    run(orbit->reverse(), {0});
    const Vec3 start = placeOf(Vec3(50, 0, 0));
    manager->removeAllActions();
    run(OrbitCamera::create(1, 1, 0, 10, 70, 0, 20), {0, 1});
    expectNear(start, placeOf(Vec3(50, 0, 0)), "reverse start is the forward end");
    auto* copy = orbit->clone();
    manager->removeAllActions();
    run(copy, {0, 0.5f});
    const Vec3 half = placeOf(Vec3(50, 0, 0));
    manager->removeAllActions();
    run(OrbitCamera::create(1, 1, 0, 10, 70, 0, 20), {0, 0.5f});
    expectNear(half, placeOf(Vec3(50, 0, 0)), "clone");
}

// NaN start values take the eye's own place (the default eye sits on the
// z axis); NaN deltas and a NaN duration hold the orbit still, reading no NaN.
TEST_F(CameraFixture, NaNStartsFromTheEyeAndNaNDeltasHoldStill) {
    run(OrbitCamera::create(1, notANumber, 0, notANumber, 90, notANumber, 0), {0, 1});
    expectNear(placeOf(Vec3(50, 0, 0)), Vec3(200, 300, 50), "turned a quarter from the z axis");
    manager->removeAllActions();
    node->setAdditionalTransform(nullptr);
    run(OrbitCamera::create(notANumber, 1, notANumber, 0, notANumber, 0, notANumber), {0, 1});
    expectNear(placeOf(Vec3(50, 0, 0)), Vec3(250, 300, 0), "held");
}

// The setters of a running camera apply at once; a view without a direction
// keeps the last transform. An eye one point out moves the view one point.
TEST_F(CameraFixture, CameraSettersApplyAndADegenerateViewKeepsTheLast) {
    auto* camera = new ActionCamera();
    camera->autorelease();
    camera->setDuration(10);
    run(camera, {0});
    camera->setEye(1, 0, 0);
    expectNear(placeOf(Vec3(50, 0, 0)), Vec3(200, 300, 49), "looking from +x");
    expectNear(camera->getEye(), Vec3(1, 0, 0), "eye kept");
    camera->setEye(Vec3(0, 1, 0));
    expectNear(placeOf(Vec3(50, 0, 0)), Vec3(200, 300, 49), "along up: unchanged");
    camera->setEye(Vec3(0, 0, 0));
    expectNear(placeOf(Vec3(50, 0, 0)), Vec3(200, 300, 49), "eye on the centre: unchanged");
    camera->setEye(Vec3(0, 0, 1));
    expectNear(placeOf(Vec3(50, 0, 0)), Vec3(250, 300, -1), "looking straight on");
    camera->setCenter(Vec3(0, 0, 1));
    camera->setUp(Vec3(1, 0, 0));
    expectNear(placeOf(Vec3(50, 0, 0)), Vec3(250, 300, -1), "still the last");
}
