#pragma once

#include "2d/Node.h"
#include "base/RefPtr.h"
#include "base/Types.h"
#include "renderer/TrianglesCommand.h"
#include "spine/Skeleton.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class DrawNode;
}

namespace spine {

// A node showing a skeleton loaded from a skeleton file and an atlas file:
// each visible slot's region or mesh drawn as textured triangles, slots of
// one page and blend in one batch; bones and slot outlines for debugging.
// A file that does not load leaves the node empty (one log line).
class SkeletonRenderer : public cocos2d::Node {
public:
    // Null when the files do not load.
    static SkeletonRenderer* createWithFile(const std::string& skeletonDataFile, const std::string& atlasFile,
                                            float scale = 1);

    SkeletonRenderer();
    SkeletonRenderer(const std::string& skeletonDataFile, const std::string& atlasFile, float scale = 1);
    ~SkeletonRenderer() override;

    // Loads the files into this node (replacing its skeleton); an empty
    // node stays empty when they do not load.
    void initWithFile(const std::string& skeletonDataFile, const std::string& atlasFile, float scale = 1);
    // Sets the blend function and colour mode to their defaults and poses the skeleton.
    virtual void initialize();

    // Null while no skeleton is loaded.
    spSkeleton* getSkeleton() const { return skeleton_.get(); }

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }
    void setDebugSlotsEnabled(bool enabled) { debugSlots_ = enabled; }
    bool getDebugSlotsEnabled() const { return debugSlots_; }
    void setDebugBonesEnabled(bool enabled) { debugBones_ = enabled; }
    bool getDebugBonesEnabled() const { return debugBones_; }

    void updateWorldTransform();
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    spBone* findBone(const std::string& boneName) const;
    spSlot* findSlot(const std::string& slotName) const;
    // False when the skin does not exist (an empty name removes the skin).
    bool setSkin(const std::string& skinName);
    bool setSkin(const char* skinName);
    spAttachment* getAttachment(const std::string& slotName, const std::string& attachmentName) const;
    // A null name clears the slot; false when the slot or attachment is unknown.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
    bool setAttachment(const std::string& slotName, const char* attachmentName);

    void setBlendFunc(const cocos2d::BlendFunc& blend) { blendFunc_ = blend; }
    const cocos2d::BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setOpacityModifyRGB(bool modify) { opacityModifyRGB_ = modify; }
    bool isOpacityModifyRGB() const { return opacityModifyRGB_; }

    // Queues the skeleton's triangles (and the debug drawing) under the
    // transform, with the director's renderer.
    void drawSkeleton(const cocos2d::Mat4& transform, uint32_t transformFlags);
    void draw(cocos2d::Renderer* renderer, const cocos2d::Mat4& transform, uint32_t flags) override;
    void update(float deltaTime) override;
    void onEnter() override;
    void onExit() override;

protected:
    // Called after files load, with the new skeleton in place.
    virtual void skeletonLoaded() {}
    std::shared_ptr<spSkeletonData> skeletonData_;
    std::shared_ptr<spSkeleton> skeleton_;

private:
    void drawWith(cocos2d::Renderer* renderer, const cocos2d::Mat4& transform, uint32_t flags);
    void queueSlots(cocos2d::Renderer* renderer, const cocos2d::Mat4& transform);
    void drawDebug(cocos2d::Renderer* renderer, const cocos2d::Mat4& transform, uint32_t flags);

    float timeScale_ = 1;
    bool debugSlots_ = false;
    bool debugBones_ = false;
    bool opacityModifyRGB_ = true;
    cocos2d::BlendFunc blendFunc_ = cocos2d::BlendFunc::ALPHA_PREMULTIPLIED;
    // Each draw's triangles, taken again by the next draw (the renderer
    // copies them as they are queued).
    std::vector<cocos2d::V3F_C4B_T2F> vertices_;
    std::vector<unsigned short> indices_;
    cocos2d::TrianglesCommand command_;
    std::vector<float> worldVertices_;
    cocos2d::RefPtr<cocos2d::DrawNode> debugNode_;
};

} // namespace spine
