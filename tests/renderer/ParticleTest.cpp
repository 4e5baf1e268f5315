/*
 * Tests particle systems in two groups. The simulation tests step a system by hand with update()
 * and compare counts, places, colours and sizes with values worked out beforehand; the tests on
 * ParticleRenderTest run inside a live scene, to draw and read back pixels or to load particle
 * files and their pictures. steadySystem() supplies known values, so a test changes only what it
 * examines. Speed, colour and size are set before addParticle(), because a particle takes them
 * over when it is emitted, and an update() comes before the quads are read.
 */
#include "PictureFiles.h"
#include "RenderFixture.h"
#include "TempFolder.h"

#include "2d/ParticleBatchNode.h"
#include "2d/ParticleExamples.h"
#include "2d/ParticleSystemQuad.h"
#include "2d/Scene.h"
#include "base/Base64.h"
#include "base/RefPtr.h"
#include "files/PropertyList.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

#include <png.h>
#include <zlib.h>

#include <cmath>

using namespace cocos2d;

namespace {

using Mode = ParticleSystem::Mode;
using PositionType = ParticleSystem::PositionType;

// A system of fixed values (every variance 0), emitting nothing by itself.
ParticleSystemQuad* steadySystem(int count = 10) {
    ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(count);
    system->setLife(10.0f);
    system->setStartSize(8.0f);
    // This marker makes the end size follow the start size, so still() can change the start size
    // later and the particle keeps its size for life.
    system->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    system->setStartColor(Color4F(1, 1, 1, 1));
    system->setEndColor(Color4F(1, 1, 1, 1));
    system->setPositionType(PositionType::GROUPED);
    return system;
}

// The midpoint of two opposite corners is the centre even of a turned quad. The result is in the
// system's own space, and the index must belong to a particle that an update() has already laid
// out.
Vec2 quadCentre(const ParticleSystemQuad& system, int index) {
    const V3F_C4B_T2F_Quad& quad = system.getQuads()[index];
    return Vec2((quad.bl.vertices.x + quad.tr.vertices.x) / 2, (quad.bl.vertices.y + quad.tr.vertices.y) / 2);
}

TEST(ParticleSimulationTest, EmitsByRateUpToTheTotal) {
    ParticleSystemQuad* system = steadySystem(6);
    system->setEmissionRate(4.0f);
    // At 4 a second a particle is due every 0.25 s. The counts fit an interval that must be
    // exceeded, not just reached: the first 0.5 s gives one particle and leaves 0.25, then 0.75
    // gives two. The fourth step would reach 7 but stops at the total of 6. With a life of 10 s no
    // particle dies meanwhile.
    const unsigned int expected[] = {1, 3, 5, 6, 6};
    for (unsigned int want : expected) {
        system->update(0.5f);
        EXPECT_EQ(system->getParticleCount(), want);
    }
    EXPECT_TRUE(system->isFull());
}

TEST(ParticleSimulationTest, GravityModeMovesByTheDiscreteSums) {
    ParticleSystemQuad* system = steadySystem();
    system->setSpeed(10.0f);
    system->setAngle(0.0f);
    system->setGravity(Vec2(0.0f, -20.0f));
    system->setRadialAccel(4.0f);
    ASSERT_TRUE(system->addParticle());
    // The expected path is summed in the same steps as the simulation, because the exact parabola
    // would differ by more than the tolerance. The velocity changes first, using the old position,
    // and the new velocity then moves the particle: the first step gives dy = -5 and so x = 2.5, y
    // = -1.25.
    double x = 0, y = 0, dx = 10, dy = 0;
    for (int step = 0; step < 8; ++step) {
        system->update(0.25f);
        const double length = std::hypot(x, y);
        // The radial pull of 4 points away from the emitter. At the start the particle sits on the
        // emitter and has no such direction, so the guard gives 0 instead of dividing by zero.
        const double rx = length > 0 ? x / length * 4 : 0, ry = length > 0 ? y / length * 4 : 0;
        dx += rx * 0.25;
        dy += (ry - 20) * 0.25;
        x += dx * 0.25;
        y += dy * 0.25;
    }
    const Particle& p = system->getParticles()[0];
    EXPECT_NEAR(p.pos.x, x, 1e-3);
    EXPECT_NEAR(p.pos.y, y, 1e-3);
    EXPECT_NEAR(quadCentre(*system, 0).x, x, 1e-3);
}

TEST(ParticleSimulationTest, RadiusModeTurnsRoundTheEmitter) {
    ParticleSystemQuad* system = steadySystem();
    system->setEmitterMode(Mode::RADIUS);
    system->setStartRadius(50.0f);
    system->setEndRadius(ParticleSystem::START_RADIUS_EQUAL_TO_END_RADIUS);
    system->setRotatePerSecond(90.0f);
    system->setAngle(0.0f);
    ASSERT_TRUE(system->addParticle());
    // Four quarter seconds at 90 degrees a second make a quarter turn from angle 0. The particle
    // is expected below the emitter, so y is minus the radius times the sine of the angle.
    for (int step = 0; step < 4; ++step) system->update(0.25f);
    const Particle& p = system->getParticles()[0];
    EXPECT_NEAR(p.pos.x, 0.0f, 1e-3);
    EXPECT_NEAR(p.pos.y, -50.0f, 1e-3);
}

TEST(ParticleSimulationTest, ColourAndSizeAtHalfLife) {
    ParticleSystemQuad* system = steadySystem();
    system->setLife(2.0f);
    system->setStartColor(Color4F(1, 0, 0, 1));
    system->setEndColor(Color4F(0, 0, 1, 0.5f));
    system->setEndSize(16.0f);
    ASSERT_TRUE(system->addParticle());
    // One second of a life of two is the halfway point: alpha goes from 1 towards 0.5 and stands
    // at 0.75, size goes from 8 towards 16 and stands at 12. Quarter steps are exact in binary, so
    // no rounding piles up.
    for (int step = 0; step < 4; ++step) system->update(0.25f);
    const Particle& p = system->getParticles()[0];
    EXPECT_FLOAT_EQ(p.color.r, 0.5f);
    EXPECT_FLOAT_EQ(p.color.b, 0.5f);
    EXPECT_FLOAT_EQ(p.color.a, 0.75f);
    EXPECT_FLOAT_EQ(p.size, 12.0f);
}

TEST(ParticleSimulationTest, DurationStopsAndAutoRemoveLeavesTheParent) {
    RefPtr<Node> parent = Node::create();
    ParticleSystemQuad* system = steadySystem(100);
    system->setLife(1.0f);
    system->setEmissionRate(4.0f);
    system->setDuration(1.0f);
    system->setAutoRemoveOnFinish(true);
    parent->addChild(system);
    // 1.5 s in total takes the system past its duration of 1 s, while the youngest particles are
    // still alive.
    for (int step = 0; step < 3; ++step) system->update(0.5f);
    EXPECT_FALSE(system->isActive());
    const unsigned int emitted = system->getParticleCount();
    EXPECT_GT(emitted, 0u);
    // The remaining particles live 1 s, so 2 s are enough for all of them to die. The loop ends as
    // soon as the system has lost its parent, so no update follows the removal.
    for (int step = 0; step < 4 && system->getParent(); ++step) system->update(0.5f);
    EXPECT_EQ(parent->getChildrenCount(), 0);
}

TEST(ParticleSimulationTest, FreeParticlesStayWhereTheyWereEmittedGroupedOnesFollow) {
    // The value 9 names no position type and is expected to behave as FREE.
    for (PositionType type : {PositionType::FREE, PositionType::GROUPED, static_cast<PositionType>(9)}) {
        RefPtr<Node> parent = Node::create();
        ParticleSystemQuad* system = steadySystem();
        system->setPositionType(type);
        parent->addChild(system);
        ASSERT_TRUE(system->addParticle());
        // The emitter moves only after the particle is out. An update of zero time then lays out
        // the quads without ageing or moving anything, so a free particle shows up 100 to the left
        // in the space of the moved system, and a grouped one stays at 0.
        system->setPosition(Vec2(100.0f, 0.0f));
        system->update(0.0f);
        const float expected = type == PositionType::GROUPED ? 0.0f : -100.0f;
        EXPECT_NEAR(quadCentre(*system, 0).x, expected, 1e-3) << static_cast<int>(type);
    }
}

TEST(ParticleSimulationTest, RefusesCountsOutOfRangeAndUnknownModes) {
    EXPECT_EQ(ParticleSystemQuad::createWithTotalParticles(-1), nullptr);
    EXPECT_EQ(ParticleSystemQuad::createWithTotalParticles(ParticleSystem::maxTotalParticles + 1), nullptr);
    ParticleSystemQuad* system = steadySystem(5);
    // A refused count leaves the old total in place. 6 is one more than the system was created
    // for, so the total can shrink, as to 3 below, but not grow past that capacity.
    for (int count : {-5, 6, ParticleSystem::maxTotalParticles + 1}) {
        system->setTotalParticles(count);
        EXPECT_EQ(system->getTotalParticles(), 5) << count;
    }
    system->setTotalParticles(3);
    EXPECT_EQ(system->getTotalParticles(), 3);
    // With an unknown mode a particle can be added neither directly nor by the emission in
    // update(), even at a rate that would fill the system.
    system->setEmitterMode(static_cast<Mode>(7));
    EXPECT_FALSE(system->addParticle());
    system->setEmissionRate(100.0f);
    system->update(1.0f);
    EXPECT_EQ(system->getParticleCount(), 0u);
}

class ParticleRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        // The fixture's own set-up has to run first, since the lines after it use the director.
        RenderFixture::SetUp();
        director->setClearColor(Color4F(0, 0, 0, 1));
        scene = Scene::create();
        director->runWithScene(scene);
    }

    // One still particle of the colour at the point, in a soft round texture.
    ParticleSystemQuad* still(const Color4F& colour, const Vec2& at) {
        ParticleSystemQuad* system = steadySystem(1);
        system->setTexture(getDefaultParticleTexture());
        system->setStartSize(16.0f);
        system->setStartColor(colour);
        system->setEndColor(colour);
        system->setPosition(at);
        system->addParticle();
        // No time passes here; the call only builds the quad, so that the particle can be drawn
        // without a further update.
        system->update(0.0f);
        return system;
    }

    std::string file(const std::string& name) const { return folder.pathOf(name); }

    // Not owned here: the director keeps the scene alive while it runs.
    Scene* scene = nullptr;
    TempFolder folder;
};

TEST_F(ParticleRenderTest, DrawsParticlesAtTheirPlacesInTheirColours) {
    scene->addChild(still(Color4F(1, 0, 0, 1), Vec2(16, 16)));
    scene->addChild(still(Color4F(0, 1, 0, 1), Vec2(48, 40)));
    drawFrame();
    EXPECT_PIXEL(pixel(16, 16), 255, 0, 0, 255, 2);
    EXPECT_PIXEL(pixel(48, 40), 0, 255, 0, 255, 2);
    // Each particle reaches 8 units from its centre, so this point lies outside both and must show
    // the clear colour.
    EXPECT_PIXEL(pixel(32, 60), 0, 0, 0, 255, 0);
}

TEST_F(ParticleRenderTest, ABatchDrawsAsItsSystemsAloneInOnePass) {
    Texture2D* texture = getDefaultParticleTexture();
    ASSERT_NE(texture, nullptr);
    ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(texture);
    ASSERT_NE(batch, nullptr);
    batch->addChild(still(Color4F(1, 0, 0, 1), Vec2(16, 16)));
    batch->addChild(still(Color4F(0, 0, 1, 1), Vec2(48, 40)));
    EXPECT_EQ(batch->getChildrenCount(), 2);
    scene->addChild(batch);
    drawFrame();
    // Both systems use the batch's texture, so the whole frame needs a single draw call.
    EXPECT_EQ(director->getRenderer()->getDrawnBatches(), 1u);
    EXPECT_PIXEL(pixel(16, 16), 255, 0, 0, 255, 2);
    EXPECT_PIXEL(pixel(48, 40), 0, 0, 255, 255, 2);

    ParticleSystemQuad* other = still(Color4F(1, 1, 1, 1), Vec2(0, 0));
    // Without a texture the system no longer matches the batch, which must turn it away both here
    // and in insertChild() below.
    other->setTexture(nullptr);
    batch->addChild(other);
    EXPECT_EQ(batch->getChildrenCount(), 2) << "a system of another texture is refused";
    // Two children have the indices 0 and 1, so 5, -1 and 9 are all out of range and must change
    // nothing.
    batch->removeChildAtIndex(5, true);
    batch->disableParticle(-1);
    batch->insertChild(other, 9);
    EXPECT_EQ(batch->getChildrenCount(), 2);
}

TEST_F(ParticleRenderTest, PresetsRunWithTheSoftTexture) {
    ParticleSystem* presets[] = {ParticleExplosion::create(), ParticleFire::create(),   ParticleFireworks::create(),
                                 ParticleFlower::create(),    ParticleGalaxy::create(), ParticleMeteor::create(),
                                 ParticleRain::create(),      ParticleSmoke::create(),  ParticleSnow::create(),
                                 ParticleSpiral::create(),    ParticleSun::create()};
    for (ParticleSystem* preset : presets) {
        ASSERT_NE(preset, nullptr);
        // Pointers are compared, so the presets must share one texture object and not hold equal
        // copies.
        EXPECT_EQ(preset->getTexture(), getDefaultParticleTexture());
        preset->update(0.5f);
        EXPECT_GT(preset->getParticleCount(), 0u);
    }
    EXPECT_TRUE(ParticleFire::create()->isBlendAdditive());
    EXPECT_EQ(ParticleSun::createWithTotalParticles(7)->getTotalParticles(), 7);
}

// The values of a particle file, with the picture named or embedded.
ValueMap particleValues() {
    // Some keys, such as gravityx and startColorGreen, are left out on purpose of the tests'
    // expectations: loading has to succeed without them. The caller adds the picture's keys.
    ValueMap values;
    values["maxParticles"] = Value(20);
    values["particleLifespan"] = Value(2.0f);
    values["duration"] = Value(-1.0f);
    values["emitterType"] = Value(0);
    values["angle"] = Value(90.0f);
    values["speed"] = Value(30.0f);
    values["startParticleSize"] = Value(12.0f);
    values["finishParticleSize"] = Value(-1.0f);
    values["startColorRed"] = Value(1.0f);
    values["startColorAlpha"] = Value(1.0f);
    // The loading test expects this pair to be read as additive blending.
    values["blendFuncSource"] = Value(770);
    values["blendFuncDestination"] = Value(1);
    values["sourcePositionx"] = Value(30.0f);
    values["sourcePositiony"] = Value(20.0f);
    values["gravityy"] = Value(-5.0f);
    return values;
}

std::string pngBytes(const std::string& path) {
    // 4 x 4 pixels of 4 channels make the 64 samples. The picture goes through a file at the given
    // path, which stays there afterwards.
    picture::writePng(path, 4, 4, PNG_COLOR_TYPE_RGBA, 8, std::vector<uint8_t>(64, 200));
    const std::vector<uint8_t> bytes = picture::readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

std::string zlibBase64(const std::string& raw) {
    // compressBound() gives the worst-case length for the buffer. compress2() then puts the true
    // length into size, so only the bytes really written are encoded.
    uLongf size = compressBound(raw.size());
    std::vector<uint8_t> packed(size);
    compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(raw.data()), raw.size(), 9);
    return base64::encode(packed.data(), size);
}

TEST_F(ParticleRenderTest, ReadsParticleFilesWithNamedAndEmbeddedPictures) {
    folder.write("art/spark.png", pngBytes(file("spark.png")));
    ValueMap named = particleValues();
    named["textureFileName"] = Value("art/spark.png");
    std::string text;
    ASSERT_TRUE(PropertyList::writeMap(named, &text));
    folder.write("named.plist", text);
    ParticleSystemQuad* fromFile = ParticleSystemQuad::create(file("named.plist"));
    ASSERT_NE(fromFile, nullptr);
    EXPECT_NE(fromFile->getTexture(), nullptr);
    // The file holds no rate; it follows from the total and the life: 20 particles / 2 s = 10 a
    // second.
    EXPECT_FLOAT_EQ(fromFile->getEmissionRate(), 10.0f);
    EXPECT_EQ(fromFile->getTotalParticles(), 20);
    EXPECT_TRUE(fromFile->isBlendAdditive());
    EXPECT_FLOAT_EQ(fromFile->getPosition().x, 30.0f);
    EXPECT_FLOAT_EQ(fromFile->getGravity().y, -5.0f);

    ValueMap embedded = particleValues();
    // No file of this name is written, so the texture can come only from the embedded data. The
    // width of 4 shows that it is the picture from pngBytes().
    embedded["textureFileName"] = Value("inline.png");
    embedded["textureImageData"] = Value(zlibBase64(pngBytes(file("scratch.png"))));
    ParticleSystemQuad* fromData = ParticleSystemQuad::create(embedded);
    ASSERT_NE(fromData, nullptr);
    ASSERT_NE(fromData->getTexture(), nullptr);
    EXPECT_EQ(fromData->getTexture()->getPixelsWide(), 4);
}

TEST_F(ParticleRenderTest, BadParticleFilesLoadNothing) {
    struct Case {
        const char* name;
        std::string data;
    };
    // Each case fails at a later stage than the one before: decoding the base64, inflating to one
    // byte over the limit, and reading the inflated bytes as a picture.
    const Case cases[] = {
        {"bad base64", "!!not base64!!"},
        {"inflation bomb", zlibBase64(std::string(ParticleSystem::maxEmbeddedImageBytes + 1, '\0'))},
        {"not a picture", zlibBase64("just text")},
    };
    for (const Case& c : cases) {
        ValueMap values = particleValues();
        // These names belong to no file, so nothing can stand in for the bad data. The system
        // itself still loads, only without a texture.
        values["textureFileName"] = Value(std::string("missing-") + c.name + ".png");
        values["textureImageData"] = Value(c.data);
        ParticleSystemQuad* system = ParticleSystemQuad::create(values);
        ASSERT_NE(system, nullptr) << c.name;
        EXPECT_EQ(system->getTexture(), nullptr) << c.name;
    }
    // Unlike a bad picture, a bad count or an unreadable file yields no system at all.
    ValueMap tooMany = particleValues();
    tooMany["maxParticles"] = Value(ParticleSystem::maxTotalParticles + 1);
    EXPECT_EQ(ParticleSystemQuad::create(tooMany), nullptr);
    folder.write("truncated.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>maxParticles</key><inte");
    EXPECT_EQ(ParticleSystemQuad::create(file("truncated.plist")), nullptr);
    EXPECT_EQ(ParticleSystemQuad::create(file("absent.plist")), nullptr);
}

} // namespace
