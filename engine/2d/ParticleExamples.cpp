/*
 * Builds ready-made particle effects from a table of settings. A create call goes through made to
 * the preset's init, which sets up the quad system for a particle count and then lets apply copy
 * the table row onto it. That order matters, because apply works out the emission rate from the
 * system's total. The presets share one soft round texture, drawn in memory on first use and made
 * again when the GL context changes.
 */
#include "2d/ParticleExamples.h"

#include "app/Director.h"
#include "renderer/GLStateCache.h"
#include "renderer/Texture2D.h"

#include <cmath>
#include <vector>

namespace cocos2d {

namespace {

using Mode = ParticleSystem::Mode;

// One preset. Places are fractions of the window; a rate of 0 emits the
// whole count over one life (a burst: over its duration).
struct PresetSettings {
    // Used when no count is asked for; initWithTotalParticles takes the caller's number instead.
    int count;
    Mode mode;
    float duration;
    Vec2 gravity;
    float speed, speedVar;
    float radialAccel, radialAccelVar;
    float tangentialAccel, tangentialAccelVar;
    float startRadius, endRadius, rotatePerSecond;
    float angle, angleVar;
    Vec2 place, placeVar;
    float life, lifeVar;
    float startSize, startSizeVar, endSize;
    Color4F startColor, startColorVar, endColor, endColorVar;
    // A positive rate holds whatever count the caller asks for, while 0 makes the rate follow the
    // count.
    float rate;
    bool additive;
};

constexpr float forever = ParticleSystem::DURATION_INFINITY;
constexpr float sameSize = ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE;
// As a variance this gives every particle the same colour.
const Color4F none(0.0f, 0.0f, 0.0f, 0.0f);
// Under additive blending black adds no light, so particles that end in it fade from view.
const Color4F black(0.0f, 0.0f, 0.0f, 1.0f);
const Vec2 centre(0.5f, 0.5f);

//  count mode        duration gravity        speed    radial     tangential  radius mode      angle     place
//  placeVar          life      size               colours                                           rate additive
const PresetSettings explosionSettings{
    700, Mode::GRAVITY, 0.1f, {0, 0}, 70, 40, 0, 0, 0, 0, 0, 0, 0, 90, 360, centre,
    {0, 0}, 5, 2, 15, 10, sameSize, {0.7f, 0.1f, 0.2f, 1}, {0.5f, 0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f, 0},
    {0.5f, 0.5f, 0.5f, 0}, 0, false};
// Emits 250 / 3, about 83 particles a second, from a small patch near the bottom of the window.
const PresetSettings fireSettings{
    250, Mode::GRAVITY, forever, {0, 0}, 60, 20, 0, 0, 0, 0, 0, 0, 0, 90, 10, {0.5f, 0.1f},
    {0.04f, 0.03f}, 3, 0.25f, 54, 10, sameSize, {0.76f, 0.25f, 0.12f, 1}, none, black, none, 0, true};
// A particle shot straight up at 180 against a gravity of -90 climbs for 2 seconds, then falls for
// the rest of its 3.5 second life.
const PresetSettings fireworksSettings{
    1500, Mode::GRAVITY, forever, {0, -90}, 180, 50, 0, 0, 0, 0, 0, 0, 0, 90, 20, centre,
    {0, 0}, 3.5f, 1, 8, 2, sameSize, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.1f}, {0.1f, 0.1f, 0.1f, 0.2f},
    {0.1f, 0.1f, 0.1f, 0.2f}, 0, false};
const PresetSettings flowerSettings{
    250, Mode::GRAVITY, forever, {0, 0}, 80, 10, -60, 0, 15, 0, 0, 0, 0, 90, 360, centre,
    {0, 0}, 4, 1, 30, 10, sameSize, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, black, none, 0, true};
// The inward pull and the sideways push are equally strong (-80 and 80), which bends the paths
// into a swirl.
const PresetSettings galaxySettings{
    200, Mode::GRAVITY, forever, {0, 0}, 60, 10, -80, 0, 80, 0, 0, 0, 0, 90, 360, centre,
    {0, 0}, 4, 1, 37, 10, sameSize, {0.12f, 0.25f, 0.76f, 1}, none, black, none, 0, true};
const PresetSettings meteorSettings{
    150, Mode::GRAVITY, forever, {-200, 200}, 15, 5, 0, 0, 0, 0, 0, 0, 0, 90, 360, centre,
    {0, 0}, 2, 1, 60, 10, sameSize, {0.2f, 0.4f, 0.7f, 1}, {0, 0, 0.2f, 0.1f}, black, none, 0, true};
// A place of 0.5 with a variance of 0.5 spreads the drops over the whole top edge. At 20 a second
// and 4.5 seconds of life about 90 are alive at once, far below the count of 1000.
const PresetSettings rainSettings{
    1000, Mode::GRAVITY, forever, {10, -10}, 130, 30, 0, 1, 0, 1, 0, 0, 0, -90, 5, {0.5f, 1},
    {0.5f, 0}, 4.5f, 0, 4, 2, sameSize, {0.7f, 0.8f, 1, 1}, none, {0.7f, 0.8f, 1, 0.5f}, none, 20, false};
const PresetSettings smokeSettings{
    200, Mode::GRAVITY, forever, {0, 0}, 25, 10, 0, 0, 0, 0, 0, 0, 0, 90, 5, {0.5f, 0},
    {0.02f, 0}, 4, 1, 60, 10, sameSize, {0.8f, 0.8f, 0.8f, 1}, {0.02f, 0.02f, 0.02f, 0}, black, none, 0, false};
// Slow and long-lived: 10 a second over about 45 seconds keeps some 450 flakes alive, within the
// count of 700.
const PresetSettings snowSettings{
    700, Mode::GRAVITY, forever, {0, -1}, 5, 1, 0, 1, 0, 1, 0, 0, 0, -90, 5, {0.5f, 1},
    {0.5f, 0}, 45, 15, 10, 5, sameSize, {1, 1, 1, 1}, {0, 0, 0, 0.1f}, {1, 1, 1, 0}, none, 10, false};
// Angle, speed and life have no variance, so the particles follow one path and line up as a single
// curve.
const PresetSettings spiralSettings{
    500, Mode::GRAVITY, forever, {0, 0}, 150, 0, -380, 0, 45, 0, 0, 0, 0, 90, 0, centre,
    {0, 0}, 12, 0, 20, 0, sameSize, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f, 1},
    {0.5f, 0.5f, 0.5f, 0}, 0, false};
const PresetSettings sunSettings{
    350, Mode::GRAVITY, forever, {0, 0}, 20, 5, 0, 0, 0, 0, 0, 0, 0, 90, 360, centre,
    {0, 0}, 1, 0.5f, 30, 10, sameSize, {0.76f, 0.25f, 0.12f, 1}, none, black, none, 0, true};

// Reads the window size once, so a later resize does not move the emitter. In a 960 by 640 window
// the fire's place {0.5, 0.1} becomes (480, 64).
void apply(ParticleSystemQuad& system, const PresetSettings& s) {
    const Size window = Director::getInstance()->getWinSize();
    system.setDuration(s.duration);
    system.setEmitterMode(s.mode);
    system.setGravity(s.gravity);
    system.setSpeed(s.speed);
    system.setSpeedVar(s.speedVar);
    system.setRadialAccel(s.radialAccel);
    system.setRadialAccelVar(s.radialAccelVar);
    system.setTangentialAccel(s.tangentialAccel);
    system.setTangentialAccelVar(s.tangentialAccelVar);
    system.setStartRadius(s.startRadius);
    system.setEndRadius(s.endRadius);
    system.setRotatePerSecond(s.rotatePerSecond);
    system.setAngle(s.angle);
    system.setAngleVar(s.angleVar);
    system.setPosition(Vec2(s.place.x * window.width, s.place.y * window.height));
    system.setPosVar(Vec2(s.placeVar.x * window.width, s.placeVar.y * window.height));
    system.setLife(s.life);
    system.setLifeVar(s.lifeVar);
    system.setStartSize(s.startSize);
    system.setStartSizeVar(s.startSizeVar);
    system.setEndSize(s.endSize);
    system.setStartColor(s.startColor);
    system.setStartColorVar(s.startColorVar);
    system.setEndColor(s.endColor);
    system.setEndColorVar(s.endColorVar);
    const float count = static_cast<float>(system.getTotalParticles());
    // A burst is spread over its duration: the explosion's 700 over 0.1 seconds gives 7000 a
    // second. An endless preset uses the life, so a full count is out as the first particles die:
    // the sun's 350 over 1 second gives 350.
    const float span = s.duration > 0.0f ? s.duration : s.life;
    system.setEmissionRate(s.rate > 0.0f ? s.rate : count / span);
    system.setTexture(getDefaultParticleTexture());
    system.setBlendAdditive(s.additive);
}

// A negative count picks init() and with it the preset's usual count, also when it comes in
// through createWithTotalParticles. A system that fails to initialise is deleted directly, as it
// is not in the autorelease pool yet.
template <class T>
T* made(int count) {
    auto* system = new T();
    if (!(count < 0 ? system->init() : system->initWithTotalParticles(count))) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

std::vector<uint8_t> softRoundPixels(int side) {
    // Every byte starts at 255, so the pixels are white and only their alpha is written below.
    std::vector<uint8_t> pixels(static_cast<size_t>(side) * side * 4, 255);
    // For an even side the middle falls between pixels: 31.5 for 64, which keeps the disc
    // symmetric.
    const float middle = (side - 1) / 2.0f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float distance = std::hypot(x - middle, y - middle) / (side / 2.0f);
            // Opaque up to half the radius, then a straight fall to 0 at the edge. With side 64,
            // pixel (55, 31) lies at about 0.73 and fades to 0.53, an alpha of 135; the corner
            // lies at 1.39 and gets 0.
            const float fade = distance >= 1.0f ? 0.0f : (distance <= 0.5f ? 1.0f : 1.0f - (distance - 0.5f) * 2.0f);
            pixels[(static_cast<size_t>(y) * side + x) * 4 + 3] = static_cast<uint8_t>(fade * 255.0f + 0.5f);
        }
    }
    return pixels;
}

} // namespace

// The static pointer keeps the reference, so callers do not own the result. It is null without a
// GL context or when the upload fails; neither is remembered, so the next call tries again.
Texture2D* getDefaultParticleTexture() {
    static Texture2D* texture = nullptr;
    static unsigned int generation = 0;
    // A texture of an earlier context generation does not count as made. The starting generation
    // of 0 is not consulted while the pointer is null.
    if (texture && generation == GL::contextGeneration()) return texture;
    if (texture) texture->release();
    texture = nullptr;
    if (!GL::isContextAvailable()) return nullptr;
    constexpr int side = 64;
    const std::vector<uint8_t> pixels = softRoundPixels(side);
    auto* made = new Texture2D();
    if (made->initWithData(pixels.data(), pixels.size(), Texture2D::PixelFormat::RGBA8888, side, side,
                           Size(side, side))) {
        texture = made;
        // Noted only on success, together with the pointer, so the two always describe the same
        // texture.
        generation = GL::contextGeneration();
    } else {
        made->release();
    }
    return texture;
}

// The -1 stands for the usual count (see made). The base class is initialised before apply, and if
// it fails no settings are applied.
#define CC_PARTICLE_PRESET_MEMBERS(Name, settings, usualCount)                                                      \
    Name* Name::create() { return made<Name>(-1); }                                                                 \
    Name* Name::createWithTotalParticles(int numberOfParticles) { return made<Name>(numberOfParticles); }           \
    bool Name::init() { return initWithTotalParticles(usualCount); }                                                \
    bool Name::initWithTotalParticles(int numberOfParticles) {                                                      \
        if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;                           \
        apply(*this, settings);                                                                                     \
        return true;                                                                                                \
    }

// A new preset needs a settings row above, a class declaring these four members and a line here.
CC_PARTICLE_PRESET_MEMBERS(ParticleExplosion, explosionSettings, explosionSettings.count)
CC_PARTICLE_PRESET_MEMBERS(ParticleFire, fireSettings, fireSettings.count)
CC_PARTICLE_PRESET_MEMBERS(ParticleFireworks, fireworksSettings, fireworksSettings.count)
CC_PARTICLE_PRESET_MEMBERS(ParticleFlower, flowerSettings, flowerSettings.count)
CC_PARTICLE_PRESET_MEMBERS(ParticleGalaxy, galaxySettings, galaxySettings.count)
CC_PARTICLE_PRESET_MEMBERS(ParticleMeteor, meteorSettings, meteorSettings.count)
CC_PARTICLE_PRESET_MEMBERS(ParticleRain, rainSettings, rainSettings.count)
CC_PARTICLE_PRESET_MEMBERS(ParticleSmoke, smokeSettings, smokeSettings.count)
CC_PARTICLE_PRESET_MEMBERS(ParticleSnow, snowSettings, snowSettings.count)
CC_PARTICLE_PRESET_MEMBERS(ParticleSpiral, spiralSettings, spiralSettings.count)
CC_PARTICLE_PRESET_MEMBERS(ParticleSun, sunSettings, sunSettings.count)

} // namespace cocos2d
