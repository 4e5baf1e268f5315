// Particle systems nested in one another: the parent each finds, a step of
// the outer system stepping the nested ones, clones carrying clones of the
// nested systems, and the world place, turn and scale of a nested system.
#include "TempFolder.h"

#include "3d/PUParticleSystem3D.h"
#include "math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

using namespace cocos2d;

namespace {

// Ten particles a second, living long, at most 25.
constexpr char nestedTestScript[] =
    "system drops\n{\n technique\n {\n  visual_particle_quota 25\n"
    "  emitter Point\n  {\n   emission_rate 10\n   time_to_live 100\n  }\n }\n}\n";

// Holds what the tests share: a scratch folder for the script and raw pointers to two systems. The
// pointers own nothing. gtest builds a new fixture for each test, so they start null and no
// particle counts carry over.
class PUSystemTreeTest : public ::testing::Test {
protected:
    // The unnamed stream is destroyed at the end of its statement, which closes the file before
    // create reads it. Fatal ASSERT macros need a void function, so a failure is only recorded
    // here and the null is still returned; nest stops on it.
    PUParticleSystem3D* load() {
        const std::string path = folder.path() + "/drops.pu";
        std::ofstream(path) << nestedTestScript;
        PUParticleSystem3D* system = PUParticleSystem3D::create(path);
        EXPECT_NE(system, nullptr);
        return system;
    }

    // An outer system with one nested system, both started.
    void nest() {
        outer = load();
        inner = load();
        ASSERT_TRUE(outer && inner);
        outer->addChild(inner);
        outer->startParticleSystem();
        inner->startParticleSystem();
    }

    static void expectNear(const Vec3& got, const Vec3& want) {
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
        EXPECT_NEAR(got.z, want.z, 1e-4f);
    }

    TempFolder folder;
    PUParticleSystem3D* outer = nullptr;
    PUParticleSystem3D* inner = nullptr;
};

TEST_F(PUSystemTreeTest, NestedSystemsFindTheirParentAndStepWithIt) {
    nest();
    EXPECT_EQ(inner->getParentParticleSystem(), outer);
    EXPECT_EQ(outer->getParentParticleSystem(), nullptr);
    Node* plain = Node::create();
    PUParticleSystem3D* underANode = load();
    plain->addChild(underANode);
    EXPECT_EQ(underANode->getParentParticleSystem(), nullptr) << "a plain node is no particle system";

    // Only outer is stepped: half a second at 10 a second gives 5 in each.
    outer->forceUpdate(0.5f);
    EXPECT_EQ(outer->getAliveParticleCount(), 5);
    EXPECT_EQ(inner->getAliveParticleCount(), 5);
    inner->pauseParticleSystem();
    // The outer count goes from 5 to 15, still under the quota of 25, and a life of 100 seconds
    // lets none expire.
    outer->forceUpdate(1.0f);
    EXPECT_EQ(outer->getAliveParticleCount(), 15);
    EXPECT_EQ(inner->getAliveParticleCount(), 5) << "a paused nested system keeps still";
}

TEST_F(PUSystemTreeTest, ClonesCarryClonesOfTheNestedSystems) {
    nest();
    inner->setPosition3D(Vec3(1.0f, 2.0f, 3.0f));
    // 7 differs from the script's 25, so the copy can only have it from this instance; it also
    // caps the next second's 10 particles.
    inner->setParticleQuota(7);
    outer->forceUpdate(1.0f);
    PUParticleSystem3D* copy = outer->clone();
    ASSERT_EQ(copy->getChildrenCount(), 1);
    auto* innerCopy = dynamic_cast<PUParticleSystem3D*>(copy->getChildren().at(0));
    ASSERT_NE(innerCopy, nullptr);
    EXPECT_NE(innerCopy, inner);
    EXPECT_EQ(innerCopy->getParentParticleSystem(), copy);
    EXPECT_EQ(innerCopy->getParticleQuota(), 7u);
    expectNear(innerCopy->getPosition3D(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(innerCopy->getAliveParticleCount(), 0) << "a clone starts without particles";
    EXPECT_EQ(inner->getParent(), outer) << "the original keeps its nested system";

    copy->startParticleSystem();
    innerCopy->startParticleSystem();
    copy->forceUpdate(0.3f);
    EXPECT_EQ(innerCopy->getAliveParticleCount(), 3);
    EXPECT_EQ(inner->getAliveParticleCount(), 7) << "clones run on their own";
}

TEST_F(PUSystemTreeTest, NestedSystemsDeriveTheirPlaceTurnAndScale) {
    nest();
    outer->setPosition3D(Vec3(1.0f, 2.0f, 3.0f));
    outer->setRotation3D(Vec3(0.0f, 90.0f, 0.0f));
    outer->setScale(2.0f);
    // Traced: (1, 0, 0) doubled is (2, 0, 0), turned is (0, 0, -2), and moved by (1, 2, 3) is (1,
    // 2, 1).
    inner->setPosition3D(Vec3(1.0f, 0.0f, 0.0f));
    inner->setScaleX(3.0f);
    // A quarter turn about y takes +x to -z; the outer scale doubles the step.
    expectNear(inner->getDerivedPosition(), Vec3(1.0f, 2.0f, 1.0f));
    expectNear(inner->getDerivedScale(), Vec3(6.0f, 2.0f, 2.0f));
    Vec3 offset(1.0f, 0.0f, 0.0f);
    // Turned in place but neither scaled nor moved, so the length stays 1.
    inner->rotationOffset(offset);
    expectNear(offset, Vec3(0.0f, 0.0f, -1.0f));
    const Quaternion turn = inner->getDerivedOrientation();
    // Half of 90 degrees has sine and cosine sqrt(0.5); signs are dropped because q and -q are the
    // same turn.
    EXPECT_NEAR(std::fabs(turn.y), std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(std::fabs(turn.w), std::sqrt(0.5f), 1e-4f);
    // No step runs in between, so the place must follow the parent at once: 1 + 2 * 1 = 3 along x.
    outer->setRotation3D(Vec3(0.0f, 0.0f, 0.0f));
    expectNear(inner->getDerivedPosition(), Vec3(3.0f, 2.0f, 3.0f));
}

} // namespace
