/*
 * Turns a loaded skeleton into textured triangles for the renderer, once per draw. Loading builds
 * the skeleton, resets the blend state, poses the bones and then calls the skeletonLoaded hook;
 * until that succeeds, the forwarding calls do nothing or report null or false. While the node is
 * on stage the scheduler advances the skeleton's time, and each draw gathers the slots in draw
 * order into shared vertex and index buffers, cut into runs that one command can draw. The debug
 * shapes reuse the same scratch array of world positions after the slots are done with it.
 */
#include "spine/SkeletonRenderer.h"

#include "2d/DrawNode.h"
#include "app/Director.h"
#include "base/Scheduler.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "spine/SkeletonDataCache.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace spine {
namespace {

// Clamps before scaling, so colour products above 1 saturate instead of wrapping round in the
// byte. It rounds to nearest: 0.5 gives 127.5 and so 128.
uint8_t spineColourByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

bool sameSpineBlend(const cocos2d::BlendFunc& a, const cocos2d::BlendFunc& b) {
    return a.src == b.src && a.dst == b.dst;
}

} // namespace

// The constructor cannot report a failed load, so a missing skeleton is the sign of it. The node
// is deleted before it ever reaches the autorelease pool; on success the pool holds the only
// reference, and a caller that keeps the node must retain it or add it to a parent.
SkeletonRenderer* SkeletonRenderer::createWithFile(const std::string& skeletonDataFile, const std::string& atlasFile,
                                                   float scale) {
    auto* renderer = new SkeletonRenderer(skeletonDataFile, atlasFile, scale);
    if (!renderer->getSkeleton()) {
        delete renderer;
        return nullptr;
    }
    renderer->autorelease();
    return renderer;
}

SkeletonRenderer::SkeletonRenderer() = default;

// Virtual calls made during construction stop at this class, so a derived class's initialize and
// skeletonLoaded do not run from here. A derived class that needs them has to call initWithFile
// from its own constructor or later.
SkeletonRenderer::SkeletonRenderer(const std::string& skeletonDataFile, const std::string& atlasFile, float scale) {
    initWithFile(skeletonDataFile, atlasFile, scale);
}

SkeletonRenderer::~SkeletonRenderer() { getScheduler()->unscheduleUpdate(this); }

void SkeletonRenderer::initWithFile(const std::string& skeletonDataFile, const std::string& atlasFile, float scale) {
    std::shared_ptr<spSkeletonData> data = loadSkeletonData(skeletonDataFile, atlasFile, scale);
    // Returning before any member changes keeps a skeleton that was loaded earlier.
    if (!data) return;
    skeleton_ = std::make_shared<spSkeleton>(data);
    skeletonData_ = std::move(data);
    // The skeleton must be in place before this call, which poses it, and the hook comes last so
    // that it finds a posed skeleton. Loading again also resets a blend function or colour mode
    // set before.
    initialize();
    skeletonLoaded();
}

void SkeletonRenderer::initialize() {
    blendFunc_ = cocos2d::BlendFunc::ALPHA_PREMULTIPLIED;
    opacityModifyRGB_ = true;
    updateWorldTransform();
}

void SkeletonRenderer::updateWorldTransform() {
    if (skeleton_) skeleton_->updateWorldTransform();
}

void SkeletonRenderer::setToSetupPose() {
    if (skeleton_) skeleton_->setToSetupPose();
}

void SkeletonRenderer::setBonesToSetupPose() {
    if (skeleton_) skeleton_->setBonesToSetupPose();
}

void SkeletonRenderer::setSlotsToSetupPose() {
    if (skeleton_) skeleton_->setSlotsToSetupPose();
}

spBone* SkeletonRenderer::findBone(const std::string& boneName) const {
    return skeleton_ ? skeleton_->findBone(boneName) : nullptr;
}

spSlot* SkeletonRenderer::findSlot(const std::string& slotName) const {
    return skeleton_ ? skeleton_->findSlot(slotName) : nullptr;
}

bool SkeletonRenderer::setSkin(const std::string& skinName) {
    return skeleton_ && skeleton_->setSkinByName(skinName);
}

bool SkeletonRenderer::setSkin(const char* skinName) { return setSkin(std::string(skinName ? skinName : "")); }

spAttachment* SkeletonRenderer::getAttachment(const std::string& slotName, const std::string& attachmentName) const {
    return skeleton_ ? skeleton_->getAttachment(slotName, attachmentName) : nullptr;
}

bool SkeletonRenderer::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    // The pointer from c_str is never null, so this overload cannot clear a slot: an empty name is
    // passed on as a name. Clearing takes a null pointer through the other overload.
    return setAttachment(slotName, attachmentName.c_str());
}

bool SkeletonRenderer::setAttachment(const std::string& slotName, const char* attachmentName) {
    return skeleton_ && skeleton_->setAttachment(slotName, attachmentName);
}

void SkeletonRenderer::update(float deltaTime) {
    // Scales the time for this node alone: at a time scale of 0.5, a step of 0.016 s advances the
    // skeleton by 0.008 s. A scale of 0 passes on steps of zero length.
    if (skeleton_) skeleton_->update(deltaTime * timeScale_);
}

void SkeletonRenderer::onEnter() {
    Node::onEnter();
    getScheduler()->scheduleUpdate(this, 0, false);
}

void SkeletonRenderer::onExit() {
    getScheduler()->unscheduleUpdate(this);
    Node::onExit();
}

void SkeletonRenderer::draw(cocos2d::Renderer* renderer, const cocos2d::Mat4& transform, uint32_t flags) {
    drawWith(renderer, transform, flags);
}

void SkeletonRenderer::drawSkeleton(const cocos2d::Mat4& transform, uint32_t transformFlags) {
    drawWith(cocos2d::Director::getInstance()->getRenderer(), transform, transformFlags);
}

void SkeletonRenderer::drawWith(cocos2d::Renderer* renderer, const cocos2d::Mat4& transform, uint32_t flags) {
    if (!skeleton_ || !renderer) return;
    queueSlots(renderer, transform);
    if (debugSlots_ || debugBones_) drawDebug(renderer, transform, flags);
}

// Works in two passes: the first fills the buffers and notes where each run starts, the second
// turns the runs into commands. Pointers into the buffers are taken only in the second pass,
// because a growing vector may move its storage.
void SkeletonRenderer::queueSlots(cocos2d::Renderer* renderer, const cocos2d::Mat4& transform) {
    struct Run {
        GLuint texture;
        cocos2d::BlendFunc blend;
        size_t firstVertex, firstIndex;
    };
    std::vector<Run> runs;
    vertices_.clear();
    indices_.clear();
    const cocos2d::Color3B nodeColour = getDisplayedColor();
    const float nodeOpacity = getDisplayedOpacity() / 255.0f;
    const spSkeleton& skeleton = *skeleton_;
    for (const spSlot* slot : skeleton.drawOrder) {
        const auto* attachment = dynamic_cast<const TexturedAttachment*>(slot->attachment);
        // Empty slots, attachments of an untextured kind and pages without a texture add nothing,
        // and they do not break the current run either.
        if (!attachment || !attachment->region || !attachment->region->page->texture) continue;
        const GLuint texture = attachment->region->page->texture->getName();
        cocos2d::BlendFunc blend = blendFunc_;
        // Additive slots keep the source factor but add to the destination in full. With the
        // default premultiplied blend that gives GL_ONE, GL_ONE.
        if (slot->data->additiveBlending) blend = {blendFunc_.src, GL_ONE};
        attachment->computeWorldVertices(skeleton, *slot, worldVertices_);
        const size_t vertexCount = std::min(worldVertices_.size() / 2, attachment->vertexCount());
        const size_t maxRunVertices = std::numeric_limits<unsigned short>::max();
        // Only the latest run can be extended, since joining an earlier one would change the order
        // in which slots cover each other. A run also ends before it would pass 65535 vertices,
        // because its indices are 16 bits wide.
        if (runs.empty() || runs.back().texture != texture || !sameSpineBlend(runs.back().blend, blend) ||
            vertices_.size() - runs.back().firstVertex + vertexCount > maxRunVertices) {
            runs.push_back(Run{texture, blend, vertices_.size(), indices_.size()});
        }
        const float alpha = skeleton.a * slot->a * attachment->a * nodeOpacity;
        // Premultiplied blending expects colours already scaled by alpha. With white tints, a slot
        // alpha of 0.5 and a node opacity of 128, alpha is about 0.251, so all four bytes become
        // 64; without the multiplier the colour bytes stay 255.
        const float multiplier = opacityModifyRGB_ ? alpha : 1.0f;
        const float red = skeleton.r * slot->r * attachment->r * nodeColour.r / 255.0f;
        const float green = skeleton.g * slot->g * attachment->g * nodeColour.g / 255.0f;
        const float blue = skeleton.b * slot->b * attachment->b * nodeColour.b / 255.0f;
        const cocos2d::Color4B colour(spineColourByte(red * multiplier), spineColourByte(green * multiplier),
                                      spineColourByte(blue * multiplier), spineColourByte(alpha));
        // Indices count from the start of the run, not of the buffer, as each command gets a
        // pointer to its run's first vertex. In a run starting at vertex 100, a slot whose
        // vertices start at 104 has base 4, and its index 2 becomes 6.
        const size_t base = vertices_.size() - runs.back().firstVertex;
        for (size_t i = 0; i < vertexCount; ++i) {
            vertices_.push_back(cocos2d::V3F_C4B_T2F{
                cocos2d::Vec3(worldVertices_[2 * i], worldVertices_[2 * i + 1], 0), colour,
                cocos2d::Tex2F{attachment->uvs[2 * i], attachment->uvs[2 * i + 1]}});
        }
        for (uint16_t index : attachment->triangles) {
            if (index < vertexCount) indices_.push_back(static_cast<unsigned short>(base + index));
        }
    }
    cocos2d::GLProgramState* state =
        cocos2d::GLProgramState::getOrCreateWithGLProgramName(cocos2d::SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    for (size_t i = 0; i < runs.size(); ++i) {
        // A run ends where the next one starts, and the last ends with the buffers.
        const size_t vertexEnd = i + 1 < runs.size() ? runs[i + 1].firstVertex : vertices_.size();
        const size_t indexEnd = i + 1 < runs.size() ? runs[i + 1].firstIndex : indices_.size();
        cocos2d::TrianglesCommand::Triangles triangles;
        triangles.verts = vertices_.data() + runs[i].firstVertex;
        triangles.indices = indices_.data() + runs[i].firstIndex;
        triangles.vertCount = static_cast<unsigned int>(vertexEnd - runs[i].firstVertex);
        triangles.indexCount = static_cast<unsigned int>(indexEnd - runs[i].firstIndex);
        if (triangles.indexCount == 0) continue;
        command_.init(getGlobalZOrder(), runs[i].texture, state, runs[i].blend, triangles, transform);
        renderer->addCommand(&command_);
    }
}

void SkeletonRenderer::drawDebug(cocos2d::Renderer* renderer, const cocos2d::Mat4& transform, uint32_t flags) {
    // The debug node is created on first use and is not a child of this node, so it is drawn by
    // hand below under the same transform. Without the clear, the shapes of earlier frames would
    // pile up.
    if (!debugNode_) debugNode_ = cocos2d::DrawNode::create();
    debugNode_->clear();
    const spSkeleton& skeleton = *skeleton_;
    if (debugSlots_) {
        const cocos2d::Color4F slotColour(0, 0, 1, 1);
        for (const spSlot* slot : skeleton.drawOrder) {
            // Outlines cover region attachments only, whose four corners fit the fixed array;
            // meshes get none.
            const auto* region = dynamic_cast<const RegionAttachment*>(slot->attachment);
            if (!region) continue;
            region->computeWorldVertices(skeleton, *slot, worldVertices_);
            cocos2d::Vec2 corners[4];
            for (int i = 0; i < 4; ++i) corners[i] = cocos2d::Vec2(worldVertices_[2 * i], worldVertices_[2 * i + 1]);
            debugNode_->drawPoly(corners, 4, true, slotColour);
        }
    }
    if (debugBones_) {
        for (const auto& bone : skeleton.bones) {
            const cocos2d::Vec2 origin(bone->worldX + skeleton.x, bone->worldY + skeleton.y);
            const float length = bone->data->length;
            // The bone's length runs along its local x axis, whose world direction is the matrix
            // column m00, m10. A bone of length 10 with m00 = 0 and m10 = 1 at origin (5, 5) ends
            // at (5, 15).
            const cocos2d::Vec2 tip(length * bone->m00 + origin.x, length * bone->m10 + origin.y);
            debugNode_->drawLine(origin, tip, cocos2d::Color4F(1, 0, 0, 1));
        }
        for (size_t i = 0; i < skeleton.bones.size(); ++i) {
            const spBone& bone = *skeleton.bones[i];
            // The first bone in the list is marked green, the others blue.
            const cocos2d::Color4F pointColour = i == 0 ? cocos2d::Color4F(0, 1, 0, 1) : cocos2d::Color4F(0, 0, 1, 1);
            debugNode_->drawPoint(cocos2d::Vec2(bone.worldX + skeleton.x, bone.worldY + skeleton.y), 4, pointColour);
        }
    }
    debugNode_->draw(renderer, transform, flags);
}

} // namespace spine
