/*
 * Simulates a particle emitter on the CPU. While the node is on stage the scheduler calls update,
 * which first emits new particles by elapsed time, then advances the live ones and hands each to
 * updateQuadWithParticle, and ends with postStep. Live particles fill the front of the pool,
 * indices 0 to particleCount_ - 1, and a dead one is replaced by the last, so their order is not
 * kept. An init method has to succeed before use, since it sizes the pool that the other methods
 * index into.
 */
#include "2d/ParticleSystem.h"

#include "2d/ParticleBatchNode.h"
#include "base/Log.h"
#include "base/RandomSource.h"
#include "base/Scheduler.h"
#include "files/FileUtils.h"
#include "math/Angles.h"
#include "renderer/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

float clamp01(float value) { return std::min(1.0f, std::max(0.0f, value)); }

// Each channel draws its own random number, so a variance shifts the hue as well as the
// brightness. The sum is clamped: a base of 0.9 with a variance of 0.3 and a draw of 1 gives 1,
// not 1.2.
Color4F randomColour(const Color4F& base, const Color4F& variance) {
    return Color4F(clamp01(base.r + variance.r * rand_minus1_1()), clamp01(base.g + variance.g * rand_minus1_1()),
                   clamp01(base.b + variance.b * rand_minus1_1()), clamp01(base.a + variance.a * rand_minus1_1()));
}

// The change per second that takes `from` to `to` over the particle's life.
float perSecond(float from, float to, float life) { return life > 0.0f ? (to - from) / life : 0.0f; }

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new ParticleSystem();
    if (!system->initWithFile(plistFile)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int numberOfParticles) {
    auto* system = new ParticleSystem();
    if (!system->initWithTotalParticles(numberOfParticles)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->release();
}

bool ParticleSystem::init() { return initWithTotalParticles(150); }

bool ParticleSystem::initWithTotalParticles(int numberOfParticles) {
    // The count is checked before anything changes, so a refused call leaves the system as it was.
    // Zero is accepted and gives a system that is full from the start.
    if (numberOfParticles < 0 || numberOfParticles > maxTotalParticles) {
        log("ParticleSystem: %d particles refused (0 to %d)", numberOfParticles, maxTotalParticles);
        return false;
    }
    // The call is virtual, so a derived class can size its own per-particle storage in the same
    // step.
    resizePool(static_cast<unsigned int>(numberOfParticles));
    totalParticles_ = static_cast<unsigned int>(numberOfParticles);
    weighPlace();
    particleCount_ = 0;
    isActive_ = true;
    // Blending, position type and mode go back to their defaults here, so callers set their own
    // values after this call.
    blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    positionType_ = PositionType::FREE;
    emitterMode_ = Mode::GRAVITY;
    autoRemoveOnFinish_ = false;
    return true;
}

void ParticleSystem::resizePool(unsigned int count) { particles_.resize(count); }

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plistFile);
    // When no full path is found the name is tried as given. An empty map counts as failure.
    ValueMap dictionary = FileUtils::getInstance()->getValueMapFromFile(path.empty() ? plistFile : path);
    if (dictionary.empty()) {
        log("ParticleSystem: no particle values in \"%s\"", plistFile.c_str());
        return false;
    }
    const size_t slash = path.rfind('/');
    // The slash stays on the folder, so that a texture name can simply be appended:
    // "fx/fire.plist" gives "fx/".
    return initWithDictionary(dictionary, slash == std::string::npos ? "" : path.substr(0, slash + 1));
}

bool ParticleSystem::initWithDictionary(ValueMap& dictionary) { return initWithDictionary(dictionary, ""); }

void ParticleSystem::setTotalParticles(int count) {
    if (count < 0 || count > maxTotalParticles) {
        log("ParticleSystem: a total of %d particles refused (0 to %d)", count, maxTotalParticles);
        return;
    }
    totalParticles_ = static_cast<unsigned int>(count);
    weighPlace();
    // The pool only grows here. Lowering the total from 100 to 40 with 70 alive keeps 100 slots,
    // but the live count drops to 40 and the particles beyond that are lost.
    if (totalParticles_ > particles_.size()) resizePool(totalParticles_);
    particleCount_ = std::min(particleCount_, totalParticles_);
}

// The systems after it in its batch start their quads after its new total.
void ParticleSystem::weighPlace() {
    if (RankedSequence* order = atlasPlace_.sequence()) order->setWeight(&atlasPlace_, totalParticles_);
}

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    // The new texture is retained before the old one is released. The system owns one reference,
    // which the destructor gives back.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

bool ParticleSystem::isBlendAdditive() const { return blendFunc_ == BlendFunc::ADDITIVE; }

void ParticleSystem::setBlendAdditive(bool additive) {
    if (additive) {
        blendFunc_ = BlendFunc::ADDITIVE;
    } else if (texture_ && !texture_->hasPremultipliedAlpha()) {
        blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    } else {
        blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    }
}

// The pointer is kept without a reference, which is why getBatchNode compares it with the parent
// before returning it.
void ParticleSystem::setBatchNode(ParticleBatchNode* batchNode) { batchNode_ = batchNode; }

int ParticleSystem::getAtlasIndex() const {
    const RankedSequence* order = atlasPlace_.sequence();
    // Inside a batch the rank is the sum of the totals of the systems placed before this one,
    // which is why weighPlace has to run whenever the total changes.
    return order ? static_cast<int>(order->rank(&atlasPlace_)) : atlasIndex_;
}

void ParticleSystem::setAtlasIndex(int index) { atlasIndex_ = index; }

// A batch node named but not holding the system (or gone since) is never
// handed out: only the parent is known to be alive.
ParticleBatchNode* ParticleSystem::getBatchNode() const {
    return batchNode_ && getParent() == batchNode_ ? batchNode_ : nullptr;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    getScheduler()->scheduleUpdate(this, 1, false);
}

void ParticleSystem::onExit() {
    getScheduler()->unscheduleUpdate(this);
    Node::onExit();
}

bool ParticleSystem::addParticle() {
    // The mode can come from a file as an arbitrary integer, so an unknown one is refused here
    // rather than simulated as radius mode.
    if (isFull() || !knownMode()) return false;
    initParticle(&particles_[particleCount_]);
    ++particleCount_;
    return true;
}

// update subtracts how far this place has moved since a particle's birth. FREE uses the world
// position, so particles stay behind when the node or its parents move. RELATIVE uses the position
// in the parent, so they stay behind the node's own moves but follow the parent's. GROUPED is
// constant, so they follow every move.
Vec2 ParticleSystem::emitterPlace() const {
    switch (positionType_) {
    case PositionType::RELATIVE: return getPosition();
    case PositionType::GROUPED: return Vec2();
    default: return convertToWorldSpace(Vec2());
    }
}

void ParticleSystem::initParticle(Particle* particle) {
    if (!particle) return;
    Particle& p = *particle;
    // A lifetime of 0 is possible; perSecond then returns 0 instead of dividing, and the particle
    // dies in its next advance.
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * rand_minus1_1());
    p.pos.x = sourcePosition_.x + posVar_.x * rand_minus1_1();
    p.pos.y = sourcePosition_.y + posVar_.y * rand_minus1_1();

    const Color4F start = randomColour(startColor_, startColorVar_);
    const Color4F end = randomColour(endColor_, endColorVar_);
    p.color = start;
    p.deltaColor = Color4F(perSecond(start.r, end.r, p.timeToLive), perSecond(start.g, end.g, p.timeToLive),
                           perSecond(start.b, end.b, p.timeToLive), perSecond(start.a, end.a, p.timeToLive));

    const float startSize = std::max(0.0f, startSize_ + startSizeVar_ * rand_minus1_1());
    p.size = startSize;
    // The marker is compared with the configured end size, not with the varied one. Otherwise the
    // change is spread over the life: from 10 to 30 in 4 seconds gives 5 per second.
    if (endSize_ == START_SIZE_EQUAL_TO_END_SIZE) {
        p.deltaSize = 0.0f;
    } else {
        p.deltaSize = perSecond(startSize, std::max(0.0f, endSize_ + endSizeVar_ * rand_minus1_1()), p.timeToLive);
    }
    const float startSpin = startSpin_ + startSpinVar_ * rand_minus1_1();
    const float endSpin = endSpin_ + endSpinVar_ * rand_minus1_1();
    p.rotation = startSpin;
    p.deltaRotation = perSecond(startSpin, endSpin, p.timeToLive);
    p.startPos = emitterPlace();

    const float angle = (angle_ + angleVar_ * rand_minus1_1()) * kRadiansPerDegree;
    if (emitterMode_ == Mode::GRAVITY) {
        const float speed = gravity_.speed + gravity_.speedVar * rand_minus1_1();
        p.dir = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
        p.radialAccel = gravity_.radialAccel + gravity_.radialAccelVar * rand_minus1_1();
        p.tangentialAccel = gravity_.tangentialAccel + gravity_.tangentialAccelVar * rand_minus1_1();
        // Rotation counts clockwise in degrees while atan2 counts counterclockwise, hence the
        // minus: a particle heading straight up gets -90. This is set once at birth and does not
        // follow later changes of direction.
        if (gravity_.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) / kRadiansPerDegree;
    } else {
        const float startRadius = radius_.startRadius + radius_.startRadiusVar * rand_minus1_1();
        const float endRadius = radius_.endRadius + radius_.endRadiusVar * rand_minus1_1();
        p.radius = startRadius;
        p.deltaRadius = radius_.endRadius == START_RADIUS_EQUAL_TO_END_RADIUS
                            ? 0.0f
                            : perSecond(startRadius, endRadius, p.timeToLive);
        p.angle = angle;
        // Holds radians per second despite the field's name, because advance adds it to an angle
        // in radians.
        p.degreesPerSecond =
            (radius_.rotatePerSecond + radius_.rotatePerSecondVar * rand_minus1_1()) * kRadiansPerDegree;
    }
}

// Only emission ends; particles already alive play out their remaining life in update.
void ParticleSystem::stopSystem() {
    isActive_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0.0f;
}

void ParticleSystem::resetSystem() {
    isActive_ = true;
    elapsed_ = 0.0f;
    // The live particles are not dropped here but expire in the next update, which keeps the
    // removal in one place.
    for (unsigned int i = 0; i < particleCount_; ++i) particles_[i].timeToLive = 0.0f;
}

void ParticleSystem::emit(float delta) {
    if (!isActive_ || emissionRate_ <= 0.0f) return;
    // This is the time between two particles. At 50 per second it is 0.02, so a step of 0.05 emits
    // two and carries 0.01 over to the next step.
    const float rate = 1.0f / emissionRate_;
    // Time that passes while the pool is full is not counted, so a freed slot does not set off a
    // burst of overdue particles.
    if (particleCount_ < totalParticles_) emitCounter_ += delta;
    while (particleCount_ < totalParticles_ && emitCounter_ > rate) {
        if (!addParticle()) break;
        emitCounter_ -= rate;
    }
    elapsed_ += delta;
    if (duration_ != DURATION_INFINITY && duration_ < elapsed_) stopSystem();
}

bool ParticleSystem::advance(Particle& p, float delta) {
    p.timeToLive -= delta;
    if (p.timeToLive <= 0.0f) return false;
    if (emitterMode_ == Mode::GRAVITY) {
        Vec2 radial;
        // A particle exactly on the emitter has no outward direction, so both accelerations are
        // zero for that step.
        if (p.pos.x != 0.0f || p.pos.y != 0.0f) radial = p.pos.getNormalized();
        // The outward direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
        Vec2 tangential(-radial.y, radial.x);
        radial = radial * p.radialAccel;
        tangential = tangential * p.tangentialAccel;
        p.dir = p.dir + (radial + tangential + gravity_.gravity) * delta;
        p.pos = p.pos + p.dir * delta;
    } else {
        p.angle += p.degreesPerSecond * delta;
        p.radius += p.deltaRadius * delta;
        // The position is rebuilt from angle and radius each step, replacing the one set at birth.
        // Angle 0 with radius 10 lies at (-10, 0).
        p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        if (yCoordFlipped_) p.pos.y = -p.pos.y;
    }
    p.color.r += p.deltaColor.r * delta;
    p.color.g += p.deltaColor.g * delta;
    p.color.b += p.deltaColor.b * delta;
    p.color.a += p.deltaColor.a * delta;
    p.size = std::max(0.0f, p.size + p.deltaSize * delta);
    p.rotation += p.deltaRotation * delta;
    return true;
}

void ParticleSystem::update(float delta) {
    emit(delta);
    const Vec2 place = emitterPlace();
    const bool followsEmitter = positionType_ != PositionType::GROUPED;
    particleIdx_ = 0;
    while (particleIdx_ < particleCount_) {
        Particle& p = particles_[particleIdx_];
        if (advance(p, delta)) {
            // Particle positions are relative to the emitter, so its movement is taken off again.
            // If it went from x 10 to x 30, a particle at 5 is placed at -15 and stays where it
            // was.
            const Vec2 position = followsEmitter ? p.pos - (place - p.startPos) : p.pos;
            updateQuadWithParticle(&p, position);
            ++particleIdx_;
            continue;
        }
        // The last live particle moves into the gap and the index stays put, so that the moved one
        // is still advanced in this step.
        if (particleIdx_ != particleCount_ - 1) particles_[particleIdx_] = particles_[particleCount_ - 1];
        --particleCount_;
        // An active system may be empty between two emissions, so removal also waits until
        // emission has stopped.
        if (particleCount_ == 0 && autoRemoveOnFinish_ && !isActive_) {
            getScheduler()->unscheduleUpdate(this);
            // Lives to the end of the frame: the parent may hold the last reference.
            retain();
            autorelease();
            if (Node* parent = getParent()) parent->removeChild(this, true);
            return;
        }
    }
    postStep();
}

} // namespace cocos2d
