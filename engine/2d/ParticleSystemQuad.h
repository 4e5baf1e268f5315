#pragma once

#include "2d/ParticleSystem.h"
#include "renderer/QuadCommand.h"

namespace cocos2d {

class EventCustom;
class SpriteFrame;

// An emitter that draws each particle as a textured quad, all in one call.
// In a ParticleBatchNode its quads go to the batch's drawing instead.
class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create();
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* create(ValueMap& dictionary);
    static ParticleSystemQuad* createWithTotalParticles(int numberOfParticles);

    // The texture and the rectangle of it (in points) each particle shows.
    void setTextureWithRect(Texture2D* texture, const Rect& rect);
    void setTexture(Texture2D* texture) override;
    void setDisplayFrame(SpriteFrame* frame);
    // The GL context is never lost here: nothing to rebuild.
    void listenRendererRecreated(EventCustom* event) {}

    void updateQuadWithParticle(Particle* particle, const Vec2& newPosition) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    // The live particles' quads, in particle order.
    const V3F_C4B_T2F_Quad* getQuads() const { return quads_.data(); }

protected:
    bool allocateParticles(unsigned int count) override;

private:
    void setTextureCoordinates(const Rect& rectInPoints);
    void applyTextureCoordinates();

    std::vector<V3F_C4B_T2F_Quad> quads_;
    Tex2F texTopLeft_;
    Tex2F texBottomRight_{1.0f, 1.0f};
    QuadCommand command_;
};

} // namespace cocos2d
