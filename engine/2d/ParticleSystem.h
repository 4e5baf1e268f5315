#pragma once

#include "2d/Node.h"
#include "base/RankedSequence.h"
#include "base/Types.h"
#include "base/Value.h"

#include <vector>

namespace cocos2d {

class ParticleBatchNode;
class Texture2D;

// One live particle. Its place is relative to the emitter (gravity mode) or
// on a circle round it (radius mode); startPos is where the emitter stood.
struct Particle {
    Vec2 pos;
    Vec2 startPos;
    Color4F color;
    Color4F deltaColor;
    float size = 0.0f;
    float deltaSize = 0.0f;
    float rotation = 0.0f;
    float deltaRotation = 0.0f;
    float timeToLive = 0.0f;
    unsigned int atlasIndex = 0;
    // gravity mode
    Vec2 dir;
    float radialAccel = 0.0f;
    float tangentialAccel = 0.0f;
    // radius mode
    float angle = 0.0f;
    float degreesPerSecond = 0.0f;
    float radius = 0.0f;
    float deltaRadius = 0.0f;
};

// An emitter: it emits particles at its rate into a pool of totalParticles
// and moves them each frame while it runs. Random numbers come from the
// engine's one random source. The base class simulates and draws nothing;
// ParticleSystemQuad draws.
class ParticleSystem : public Node {
public:
    enum class Mode { GRAVITY = 0, RADIUS = 1 };
    enum class PositionType { FREE = 0, RELATIVE = 1, GROUPED = 2 };

    static constexpr float DURATION_INFINITY = -1.0f;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.0f;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1.0f;
    // The most particles one system holds; a larger count is refused.
    static constexpr int maxTotalParticles = 100000;
    // The most bytes that a particle file's embedded picture inflates to.
    static constexpr size_t maxEmbeddedImageBytes = 16 * 1024 * 1024;

    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithTotalParticles(int numberOfParticles);

    ParticleSystem();
    ~ParticleSystem() override;

    bool init() override;
    virtual bool initWithTotalParticles(int numberOfParticles);
    virtual bool initWithFile(const std::string& plistFile);
    // A particle file's values; textures named in it are read relative to
    // the folder (which ends with '/' or is empty).
    virtual bool initWithDictionary(ValueMap& dictionary);
    virtual bool initWithDictionary(ValueMap& dictionary, const std::string& dirname);

    bool addParticle();
    void initParticle(Particle* particle);
    void stopSystem();
    void resetSystem();
    bool isFull() const { return particleCount_ == totalParticles_; }
    bool isActive() const { return isActive_; }
    unsigned int getParticleCount() const { return particleCount_; }
    const Particle* getParticles() const { return particles_.data(); }

    // Places a particle's quad; nothing in the base class.
    virtual void updateQuadWithParticle(Particle* particle, const Vec2& newPosition) {}
    // After each step; nothing in the base class.
    virtual void postStep() {}
    void update(float delta) override;
    void updateWithNoTime() { update(0.0f); }

    void onEnter() override;
    void onExit() override;

    int getTotalParticles() const { return static_cast<int>(totalParticles_); }
    // Refused (logged) below 0 or above maxTotalParticles; a larger count
    // grows the pool, keeping the live particles.
    virtual void setTotalParticles(int count);
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }

    Mode getEmitterMode() const { return emitterMode_; }
    void setEmitterMode(Mode mode) { emitterMode_ = mode; }
    PositionType getPositionType() const { return positionType_; }
    void setPositionType(PositionType type) { positionType_ = type; }

    virtual Texture2D* getTexture() const { return texture_; }
    virtual void setTexture(Texture2D* texture);
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setBlendFunc(const BlendFunc& blendFunc) { blendFunc_ = blendFunc; }
    bool isBlendAdditive() const;
    void setBlendAdditive(bool additive);
    bool isOpacityModifyRGB() const { return opacityModifyRGB_; }

    // The batch node that draws this system: only while it is its parent.
    ParticleBatchNode* getBatchNode() const;
    virtual void setBatchNode(ParticleBatchNode* batchNode);
    // Where its quads start in its batch node's atlas: after the total
    // particles of the systems before it among the batch's children. The
    // batch keeps each system's place as systems come, go, move or change
    // their totals, so that the read costs the same whatever the batch's
    // size. Outside a batch, the index last set.
    int getAtlasIndex() const;
    void setAtlasIndex(int index);

#define CC_PARTICLE_PROPERTY(Type, Name, field)                                                                     \
    Type get##Name() const { return field; }                                                                       \
    void set##Name(Type value) { field = value; }
    CC_PARTICLE_PROPERTY(float, Duration, duration_)
    CC_PARTICLE_PROPERTY(float, Life, life_)
    CC_PARTICLE_PROPERTY(float, LifeVar, lifeVar_)
    CC_PARTICLE_PROPERTY(float, Angle, angle_)
    CC_PARTICLE_PROPERTY(float, AngleVar, angleVar_)
    CC_PARTICLE_PROPERTY(float, EmissionRate, emissionRate_)
    CC_PARTICLE_PROPERTY(float, StartSize, startSize_)
    CC_PARTICLE_PROPERTY(float, StartSizeVar, startSizeVar_)
    CC_PARTICLE_PROPERTY(float, EndSize, endSize_)
    CC_PARTICLE_PROPERTY(float, EndSizeVar, endSizeVar_)
    CC_PARTICLE_PROPERTY(float, StartSpin, startSpin_)
    CC_PARTICLE_PROPERTY(float, StartSpinVar, startSpinVar_)
    CC_PARTICLE_PROPERTY(float, EndSpin, endSpin_)
    CC_PARTICLE_PROPERTY(float, EndSpinVar, endSpinVar_)
    CC_PARTICLE_PROPERTY(const Color4F&, StartColor, startColor_)
    CC_PARTICLE_PROPERTY(const Color4F&, StartColorVar, startColorVar_)
    CC_PARTICLE_PROPERTY(const Color4F&, EndColor, endColor_)
    CC_PARTICLE_PROPERTY(const Color4F&, EndColorVar, endColorVar_)
    CC_PARTICLE_PROPERTY(const Vec2&, SourcePosition, sourcePosition_)
    CC_PARTICLE_PROPERTY(const Vec2&, PosVar, posVar_)
    // gravity mode
    CC_PARTICLE_PROPERTY(const Vec2&, Gravity, gravity_.gravity)
    CC_PARTICLE_PROPERTY(float, Speed, gravity_.speed)
    CC_PARTICLE_PROPERTY(float, SpeedVar, gravity_.speedVar)
    CC_PARTICLE_PROPERTY(float, TangentialAccel, gravity_.tangentialAccel)
    CC_PARTICLE_PROPERTY(float, TangentialAccelVar, gravity_.tangentialAccelVar)
    CC_PARTICLE_PROPERTY(float, RadialAccel, gravity_.radialAccel)
    CC_PARTICLE_PROPERTY(float, RadialAccelVar, gravity_.radialAccelVar)
    CC_PARTICLE_PROPERTY(bool, RotationIsDir, gravity_.rotationIsDir)
    // radius mode
    CC_PARTICLE_PROPERTY(float, StartRadius, radius_.startRadius)
    CC_PARTICLE_PROPERTY(float, StartRadiusVar, radius_.startRadiusVar)
    CC_PARTICLE_PROPERTY(float, EndRadius, radius_.endRadius)
    CC_PARTICLE_PROPERTY(float, EndRadiusVar, radius_.endRadiusVar)
    CC_PARTICLE_PROPERTY(float, RotatePerSecond, radius_.rotatePerSecond)
    CC_PARTICLE_PROPERTY(float, RotatePerSecondVar, radius_.rotatePerSecondVar)
#undef CC_PARTICLE_PROPERTY

protected:
    // Sizes the pool, keeping what fits; the quad system sizes its quads too.
    virtual void resizePool(unsigned int count);
    // Whether the system may emit with its mode.
    bool knownMode() const { return emitterMode_ == Mode::GRAVITY || emitterMode_ == Mode::RADIUS; }
    // The place emitted particles are measured from, by position type.
    Vec2 emitterPlace() const;
    // Moves one particle by delta; false once it has died.
    bool advance(Particle& particle, float delta);
    void emit(float delta);
    // Reads the texture that a particle file names or embeds.
    void loadTexture(const ValueMap& dictionary, const std::string& dirname);

    std::vector<Particle> particles_;
    unsigned int particleCount_ = 0;
    unsigned int totalParticles_ = 0;
    unsigned int particleIdx_ = 0;
    float emitCounter_ = 0.0f;
    float elapsed_ = 0.0f;
    bool isActive_ = true;
    bool autoRemoveOnFinish_ = false;
    bool opacityModifyRGB_ = false;
    bool yCoordFlipped_ = false;

    Mode emitterMode_ = Mode::GRAVITY;
    PositionType positionType_ = PositionType::FREE;
    Texture2D* texture_ = nullptr;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    ParticleBatchNode* batchNode_ = nullptr;
    int atlasIndex_ = 0;

    float duration_ = DURATION_INFINITY;
    float life_ = 0.0f;
    float lifeVar_ = 0.0f;
    float angle_ = 0.0f;
    float angleVar_ = 0.0f;
    float emissionRate_ = 0.0f;
    float startSize_ = 0.0f;
    float startSizeVar_ = 0.0f;
    float endSize_ = 0.0f;
    float endSizeVar_ = 0.0f;
    float startSpin_ = 0.0f;
    float startSpinVar_ = 0.0f;
    float endSpin_ = 0.0f;
    float endSpinVar_ = 0.0f;
    Color4F startColor_;
    Color4F startColorVar_;
    Color4F endColor_;
    Color4F endColorVar_;
    Vec2 sourcePosition_;
    Vec2 posVar_;

    struct GravityMode {
        Vec2 gravity;
        float speed = 0.0f;
        float speedVar = 0.0f;
        float tangentialAccel = 0.0f;
        float tangentialAccelVar = 0.0f;
        float radialAccel = 0.0f;
        float radialAccelVar = 0.0f;
        bool rotationIsDir = false;
    } gravity_;
    struct RadiusMode {
        float startRadius = 0.0f;
        float startRadiusVar = 0.0f;
        float endRadius = 0.0f;
        float endRadiusVar = 0.0f;
        float rotatePerSecond = 0.0f;
        float rotatePerSecondVar = 0.0f;
    } radius_;

private:
    friend class ParticleBatchNode;
    void weighPlace();

    // Its place among the systems of the batch that holds it, weighing its
    // total particles.
    RankedSequence::Member atlasPlace_;
};

} // namespace cocos2d
