#pragma once

#include "2d/Node.h"
#include "base/RefPtr.h"
#include "renderer/MeshCommand.h"

#include <vector>

namespace cocos2d {

class Texture2D;

// One particle: where it is and goes, how it looks, how long it lives.
struct Particle3D {
    Vec3 position;
    Vec3 velocity;
    Color4F colour{1.0f, 1.0f, 1.0f, 1.0f};
    float width = 1.0f;
    float height = 1.0f;
    float age = 0.0f;
    float timeToLive = 1.0f;
    int technique = 0;
};

// A 3D particle system: a pool of at most `quota` particles that its
// subclass emits and moves (simulate), drawn as quads facing the camera in
// the transparent 3D group. While running it emits; stopped, its particles
// live out their time; paused, nothing changes. Particles live in the
// node's space when kept local, else in the world.
class ParticleSystem3D : public Node {
public:
    enum class State { RUNNING = 0, PAUSE, STOP };

    ParticleSystem3D();
    ~ParticleSystem3D() override;

    virtual void startParticleSystem();
    virtual void stopParticleSystem();
    virtual void pauseParticleSystem();
    virtual void resumeParticleSystem();
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isKeepLocal() const { return keepLocal_; }
    void setKeepLocal(bool keepLocal) { keepLocal_ = keepLocal; }
    unsigned int getParticleQuota() const { return quota_; }
    // Bounded by maxQuota; extra particles go at once.
    void setParticleQuota(unsigned int quota);
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    State getState() const { return state_; }
    int getAliveParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle3D>& getParticles() const { return particles_; }

    static constexpr unsigned int maxQuota = 100000;

    void update(float delta) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    // One step of the particles' life; the base class only ages them.
    virtual void simulate(float delta);
    // Ages every particle and drops the dead ones.
    void ageParticles(float delta);
    void setTexture(Texture2D* texture);

    std::vector<Particle3D> particles_;
    unsigned int quota_ = 500;
    State state_ = State::STOP;
    bool enabled_ = true;
    bool keepLocal_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;

private:
    void drawNow(const Mat4& modelViewProjection, const Mat4& cameraWorld, GLuint texture);

    RefPtr<Texture2D> texture_;
    MeshCommand command_;
    std::vector<float> vertices_;
    GLuint vertexBuffer_ = 0;
    unsigned int generation_ = 0;
};

} // namespace cocos2d
