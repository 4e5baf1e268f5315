/*
 * Gathers the live quads of many particle systems into one atlas so that they draw with a single
 * command. An add passes a texture check first; the list change that follows ties the system to
 * this batch and gives it a place in order_, weighed by its particle total. Drawing does not read
 * that order: each draw empties the atlas, refills it from the visible children and hands the
 * quads to the renderer. The batch holds one reference to its atlas.
 */
#include "2d/ParticleBatchNode.h"

#include "2d/CreateInitialised.h"
#include "2d/ParticleSystemQuad.h"
#include "app/Director.h"
#include "base/Log.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"
#include "resources/TextureCache.h"

namespace cocos2d {

namespace {

// Works on a copy of the vertex, so the system's own quads stay in its local space.
V3F_C4B_T2F placed(V3F_C4B_T2F vertex, const Mat4& toBatch) {
    vertex.vertices = toBatch.transformPoint(vertex.vertices);
    return vertex;
}

} // namespace

ParticleBatchNode* ParticleBatchNode::create(const std::string& file, int capacity) {
    return createInitialisedBy<ParticleBatchNode>([&](ParticleBatchNode* batch) { return batch->initWithFile(file, capacity); });
}

ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture2D* texture, int capacity) {
    return createInitialisedBy<ParticleBatchNode>([&](ParticleBatchNode* batch) { return batch->initWithTexture(texture, capacity); });
}

ParticleBatchNode::ParticleBatchNode() {
    drawChildrenAfterItself();
    setDrawingGroup(DrawingGroup::kBatch);
}

ParticleBatchNode::~ParticleBatchNode() {
    if (textureAtlas_) textureAtlas_->release();
}

// The new atlas is complete before the old one is released, so a failed call leaves the batch as
// it was. A capacity of 0 passes, since fillAtlas asks for more room whenever the atlas is full.
bool ParticleBatchNode::initWithTexture(Texture2D* texture, int capacity) {
    if (capacity < 0 || capacity > ParticleSystem::maxTotalParticles) {
        log("ParticleBatchNode: a capacity of %d refused (0 to %d)", capacity, ParticleSystem::maxTotalParticles);
        return false;
    }
    auto* atlas = new TextureAtlas();
    if (!atlas->initWithTexture(texture, capacity)) {
        atlas->release();
        return false;
    }
    if (textureAtlas_) textureAtlas_->release();
    textureAtlas_ = atlas;
    blendFunc_ = texture && !texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_NON_PREMULTIPLIED
                                                              : BlendFunc::ALPHA_PREMULTIPLIED;
    return true;
}

bool ParticleBatchNode::initWithFile(const std::string& file, int capacity) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    return texture && initWithTexture(texture, capacity);
}

Texture2D* ParticleBatchNode::getTexture() const { return textureAtlas_ ? textureAtlas_->getTexture() : nullptr; }

// Leaves blendFunc_ and the listed systems alone: textures are compared only when a child is
// added.
void ParticleBatchNode::setTexture(Texture2D* texture) {
    if (textureAtlas_) textureAtlas_->setTexture(texture);
}

void ParticleBatchNode::setTextureAtlas(TextureAtlas* atlas) {
    if (atlas == textureAtlas_) return;
    if (atlas) atlas->retain();
    if (textureAtlas_) textureAtlas_->release();
    textureAtlas_ = atlas;
}

ParticleSystem* ParticleBatchNode::acceptable(Node* child) const {
    auto* system = dynamic_cast<ParticleSystem*>(child);
    if (!system) {
        log("ParticleBatchNode: only particle systems can be children");
        return nullptr;
    }
    Texture2D* own = getTexture();
    Texture2D* theirs = system->getTexture();
    // GL names are compared, not pointers, so two Texture2D objects with one GL name match. A
    // missing texture on either side refuses the child.
    if (!own || !theirs || own->getName() != theirs->getName()) {
        log("ParticleBatchNode: a particle system of another texture is refused");
        return nullptr;
    }
    return system;
}

void ParticleBatchNode::addChild(Node* child, int localZOrder, int tag) {
    if (acceptable(child)) Node::addChild(child, localZOrder, tag);
}

void ParticleBatchNode::addChild(Node* child, int localZOrder, const std::string& name) {
    if (acceptable(child)) Node::addChild(child, localZOrder, name);
}

void ParticleBatchNode::childListChanged(Node* child, ListChange change) {
    auto* system = dynamic_cast<ParticleSystem*>(child);
    if (!system) return;
    // A move within the list keeps the system's batch; only its place changes.
    if (change != ListChange::kMoved) system->setBatchNode(change == ListChange::kJoined ? this : nullptr);
    // Left before it is placed anew, so a moved system never stands in order_ twice. A joining
    // system passes here too.
    system->atlasPlace_.leave();
    if (change != ListChange::kLeft) place(system);
}

// After the system listed before it, other nodes passed over.
void ParticleBatchNode::place(ParticleSystem* system) {
    // With no system listed before it, the new place goes to the front. With systems of 100 and 50
    // particles listed ahead, a weight of 150 stands before it.
    ParticleSystem* before = childList().nearestBefore<ParticleSystem>(system);
    order_.insertAfter(before ? &before->atlasPlace_ : nullptr, &system->atlasPlace_,
                       static_cast<size_t>(system->getTotalParticles()));
}

void ParticleBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    Node::removeAllChildrenWithCleanup(cleanup);
    // Quads of the last fill would otherwise stay in the atlas until the next draw that refills
    // it.
    if (textureAtlas_) textureAtlas_->removeAllQuads();
}

void ParticleBatchNode::insertChild(ParticleSystem* system, int index) {
    if (index < 0 || index > getChildrenCount()) {
        log("ParticleBatchNode: insertChild at %d of %zd children refused", index, getChildrenCount());
        return;
    }
    // A null system gets z 0 only to avoid reading it; acceptable then refuses and logs it.
    addChild(system, system ? system->getLocalZOrder() : 0);
}

void ParticleBatchNode::removeChildAtIndex(int index, bool cleanup) {
    // With 3 children this takes 0 to 2, while insertChild also takes 3, the place past the end.
    if (index < 0 || index >= getChildrenCount()) {
        log("ParticleBatchNode: removeChildAtIndex %d of %zd children refused", index, getChildrenCount());
        return;
    }
    removeChild(getChildren().at(index), cleanup);
}

void ParticleBatchNode::disableParticle(int particleIndex) {
    if (!textureAtlas_ || particleIndex < 0 || particleIndex >= textureAtlas_->getTotalQuads()) {
        log("ParticleBatchNode: disableParticle %d refused", particleIndex);
        return;
    }
    V3F_C4B_T2F_Quad quad = textureAtlas_->getQuads()[particleIndex];
    // All four corners meet in one point, so the quad covers no area. The next fillAtlas writes
    // the atlas afresh and undoes this.
    quad.tl.vertices = quad.bl.vertices = quad.tr.vertices = quad.br.vertices = Vec3();
    textureAtlas_->updateQuad(quad, particleIndex);
}

// Needs an atlas; draw makes sure of one by asking for its texture first. Children that are not
// quad systems, or are hidden, add nothing.
void ParticleBatchNode::fillAtlas() {
    textureAtlas_->removeAllQuads();
    childList().forEach([this](Node* child) {
        auto* system = dynamic_cast<ParticleSystemQuad*>(child);
        if (!system || !system->isVisible()) return;
        // The systems are direct children, so their parent space is the batch's own space.
        const Mat4& toBatch = system->getNodeToParentTransform();
        const V3F_C4B_T2F_Quad* quads = system->getQuads();
        for (unsigned int i = 0; i < system->getParticleCount(); ++i) {
            const V3F_C4B_T2F_Quad quad{placed(quads[i].tl, toBatch), placed(quads[i].bl, toBatch),
                                        placed(quads[i].tr, toBatch), placed(quads[i].br, toBatch)};
            // Room is made before the write: the new quad goes at index getTotalQuads(), one past
            // the last.
            if (textureAtlas_->getTotalQuads() == textureAtlas_->getCapacity()) textureAtlas_->increaseCapacity();
            textureAtlas_->updateQuad(quad, textureAtlas_->getTotalQuads());
        }
    });
}

void ParticleBatchNode::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    Texture2D* texture = getTexture();
    if (!texture || !texture->getName()) return;
    fillAtlas();
    if (textureAtlas_->getTotalQuads() == 0) return;
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    // The quad pointer is taken after the fill, as growing the atlas may move its array. The
    // vertices are in batch space, so the command carries the batch's transform.
    command_.init(getGlobalZOrder(), texture->getName(), state, blendFunc_, textureAtlas_->getQuads(),
                  static_cast<unsigned int>(textureAtlas_->getTotalQuads()), transform);
    renderer->addCommand(&command_);
}

} // namespace cocos2d
