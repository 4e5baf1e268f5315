/*
 * Turns the simulated particles into textured quads and submits them for drawing. The quad array
 * runs parallel to the particle pool: resizePool sizes both, and the base class's update calls
 * updateQuadWithParticle with particleIdx_ naming the slot to write. Colours and corners are
 * rewritten for each live particle in every step, while texture coordinates are written only when
 * the texture, its rectangle or the pool size changes. draw then submits the first particleCount_
 * quads, unless a batch node holds the system.
 */
#include "2d/ParticleSystemQuad.h"

#include "2d/CreateInitialised.h"
#include "2d/ParticleBatchNode.h"
#include "2d/SpriteFrame.h"
#include "math/Angles.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

#include <cmath>

namespace cocos2d {

namespace {

// A channel that is no number (after times or sizes no float holds) is 0.
uint8_t byteOf(float channel) {
    const float clamped = !(channel > 0.0f) ? 0.0f : (channel > 1.0f ? 1.0f : channel);
    // Adding a half rounds to the nearest value: 0.5 becomes 128.
    return static_cast<uint8_t>(clamped * 255.0f + 0.5f);
}

} // namespace

ParticleSystemQuad* ParticleSystemQuad::create() {
    return createInitialisedBy<ParticleSystemQuad>([](ParticleSystemQuad* system) { return system->init(); });
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    return createInitialisedBy<ParticleSystemQuad>([&](ParticleSystemQuad* system) { return system->initWithFile(plistFile); });
}

ParticleSystemQuad* ParticleSystemQuad::create(ValueMap& dictionary) {
    return createInitialisedBy<ParticleSystemQuad>([&](ParticleSystemQuad* system) { return system->initWithDictionary(dictionary); });
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int numberOfParticles) {
    return createInitialisedBy<ParticleSystemQuad>([=](ParticleSystemQuad* system) { return system->initWithTotalParticles(numberOfParticles); });
}

void ParticleSystemQuad::resizePool(unsigned int count) {
    ParticleSystem::resizePool(count);
    quads_.resize(count);
    // Quads added by the resize have no texture coordinates yet, and updateQuadWithParticle does
    // not write them.
    applyTextureCoordinates();
}

void ParticleSystemQuad::setTexture(Texture2D* texture) {
    const Size size = texture ? texture->getContentSize() : Size();
    setTextureWithRect(texture, Rect(0.0f, 0.0f, size.width, size.height));
}

void ParticleSystemQuad::setTextureWithRect(Texture2D* texture, const Rect& rect) {
    ParticleSystem::setTexture(texture);
    // Without a texture there is no size to divide by, so the old coordinates and blending stay.
    if (!texture) return;
    // The default blending follows the texture's alpha; a chosen one stays.
    opacityModifyRGB_ = false;
    if (blendFunc_ == BlendFunc::ALPHA_PREMULTIPLIED) {
        if (texture->hasPremultipliedAlpha()) {
            // The texture's colours are already multiplied by alpha, so the particle colour has to
            // be as well; updateQuadWithParticle does that when this flag is set.
            opacityModifyRGB_ = true;
        } else {
            blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
        }
    }
    setTextureCoordinates(rect);
}

void ParticleSystemQuad::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    setTextureWithRect(frame->getTexture(), frame->getRect());
}

// Needs a texture to be set, which setTextureWithRect makes sure of. The rectangle becomes
// fractions of the texture: x 32 and width 32 in a texture 128 wide give u from 0.25 to 0.5. An
// empty texture is skipped to avoid dividing by zero.
void ParticleSystemQuad::setTextureCoordinates(const Rect& rect) {
    const Size size = texture_->getContentSize();
    if (size.width <= 0.0f || size.height <= 0.0f) return;
    texTopLeft_ = {rect.origin.x / size.width, rect.origin.y / size.height};
    texBottomRight_ = {(rect.origin.x + rect.size.width) / size.width,
                       (rect.origin.y + rect.size.height) / size.height};
    applyTextureCoordinates();
}

void ParticleSystemQuad::applyTextureCoordinates() {
    for (V3F_C4B_T2F_Quad& quad : quads_) {
        quad.tl.texCoords = texTopLeft_;
        quad.bl.texCoords = {texTopLeft_.u, texBottomRight_.v};
        quad.tr.texCoords = {texBottomRight_.u, texTopLeft_.v};
        quad.br.texCoords = texBottomRight_;
    }
}

void ParticleSystemQuad::updateQuadWithParticle(Particle* particle, const Vec2& newPosition) {
    // The slot comes from particleIdx_, not from the particle, so the call is only meaningful from
    // within update's loop.
    if (!particle || particleIdx_ >= quads_.size()) return;
    V3F_C4B_T2F_Quad& quad = quads_[particleIdx_];
    const Particle& p = *particle;
    const float alpha = opacityModifyRGB_ ? p.color.a : 1.0f;
    // Alpha itself is never multiplied. With the flag set, red 0.8 at alpha 0.5 is stored as 0.4,
    // which is 102.
    const Color4B colour(byteOf(p.color.r * alpha), byteOf(p.color.g * alpha), byteOf(p.color.b * alpha),
                         byteOf(p.color.a));
    quad.tl.colors = quad.bl.colors = quad.tr.colors = quad.br.colors = colour;

    const float half = p.size / 2.0f;
    const float x = newPosition.x, y = newPosition.y;
    // Rotates a corner offset about the particle's centre. Positive rotation is clockwise, hence
    // the minus: at 90 degrees the offset (5, -5) lands on (-5, -5). Unrotated particles skip the
    // sine and cosine.
    auto corner = [&](float dx, float dy) {
        if (p.rotation == 0.0f) return Vec3(x + dx, y + dy, 0.0f);
        const float r = -p.rotation * kRadiansPerDegree;
        const float c = std::cos(r), s = std::sin(r);
        return Vec3(x + dx * c - dy * s, y + dx * s + dy * c, 0.0f);
    };
    quad.bl.vertices = corner(-half, -half);
    quad.br.vertices = corner(half, -half);
    quad.tl.vertices = corner(-half, half);
    quad.tr.vertices = corner(half, half);
}

// In a batch node the batch draws the quads, in its own pass.
void ParticleSystemQuad::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    if (getBatchNode() || !texture_ || !texture_->getName() || particleCount_ == 0) return;
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    // Live particles are packed at the front of the pool, so the first particleCount_ quads are
    // the ones to draw; those behind them may hold stale data.
    command_.init(getGlobalZOrder(), texture_->getName(), state, blendFunc_, quads_.data(), particleCount_, transform);
    renderer->addCommand(&command_);
}

} // namespace cocos2d
