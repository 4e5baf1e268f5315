#pragma once

#include "2d/Node.h"
#include "base/RankedSequence.h"
#include "base/Types.h"
#include "renderer/QuadCommand.h"

namespace cocos2d {

class ParticleSystem;
class Texture2D;
class TextureAtlas;

// Draws the particle systems that are its children from one texture in one
// pass: each frame their live quads, placed in the batch's space, go into
// its atlas in child order. A system of another texture is refused. The
// systems' atlas indices follow the children: each system keeps its place
// among them as systems come, go, move or change their totals.
class ParticleBatchNode : public Node {
public:
    static constexpr int defaultCapacity = 500;

    static ParticleBatchNode* create(const std::string& file, int capacity = defaultCapacity);
    static ParticleBatchNode* createWithTexture(Texture2D* texture, int capacity = defaultCapacity);
    // Its systems draw inside its own drawing, in the order of its children.
    ParticleBatchNode();
    ~ParticleBatchNode() override;

    bool initWithTexture(Texture2D* texture, int capacity);
    bool initWithFile(const std::string& file, int capacity);

    Texture2D* getTexture() const;
    void setTexture(Texture2D* texture);
    TextureAtlas* getTextureAtlas() const { return textureAtlas_; }
    void setTextureAtlas(TextureAtlas* atlas);
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setBlendFunc(const BlendFunc& blendFunc) { blendFunc_ = blendFunc; }

    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // Adds the system as addChild does (its place follows its z order); an
    // index outside 0 to the child count refuses it.
    void insertChild(ParticleSystem* system, int index);
    void removeChildAtIndex(int index, bool cleanup);
    // Hides one quad of the atlas until its particle is drawn again.
    void disableParticle(int particleIndex);

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    // Systems that come, go or move take their new places at once.
    void childListChanged(Node* child, ListChange change) override;

private:
    // The child as a system of this batch's texture, or null (logged).
    ParticleSystem* acceptable(Node* child) const;
    void place(ParticleSystem* system);
    void fillAtlas();

    TextureAtlas* textureAtlas_ = nullptr;
    // The systems in child order, weighing their total particles.
    RankedSequence order_;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    QuadCommand command_;
};

} // namespace cocos2d
