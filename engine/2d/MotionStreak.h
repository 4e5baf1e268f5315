#pragma once

#include "2d/Node.h"
#include "renderer/TrianglesCommand.h"
#include "renderer/VertexTypes.h"

#include <string>
#include <vector>

namespace cocos2d {

class Texture2D;

// A fading trail behind a moving point: each update appends the node's
// position when it moved at least the minimum segment since the last one,
// and every point fades out over the fade time. The points draw as a ribbon
// of the stroke width in the colour and texture, in the parent's space (the
// node itself stays at the parent's origin). Fast mode takes any move.
class MotionStreak : public Node {
public:
    // Points a streak keeps at most, whatever its fade time asks for.
    static constexpr size_t maxPoints = 4096;

    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& path);
    ~MotionStreak() override;

    bool initWithFade(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);
    bool initWithFade(float fade, float minSeg, float stroke, const Color3B& color, const std::string& path);

    void tintWithColor(const Color3B& colors);
    void reset();
    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setBlendFunc(const BlendFunc& blendFunc) { blendFunc_ = blendFunc; }
    bool isFastMode() const { return fastMode_; }
    void setFastMode(bool fastMode) { fastMode_ = fastMode; }
    float getStroke() const { return stroke_; }
    void setStroke(float stroke) { stroke_ = stroke; }
    bool isStartingPositionInitialized() const { return startingPositionInitialized_; }
    void setStartingPositionInitialized(bool initialized) { startingPositionInitialized_ = initialized; }

    // The trail's head: the position given, not the node's own.
    void setPosition(const Vec2& position) override;
    const Vec2& getPosition() const override { return head_; }
    // The ribbon's points are the parent's: the node adds no transform.
    const Mat4& getNodeToParentTransform() const override { return Mat4::IDENTITY; }

    // The points, oldest first, each with what is left of it (1 new, 0 gone).
    struct Point {
        Vec2 position;
        float life = 1.0f;
    };
    const std::vector<Point>& getPoints() const { return points_; }

    void update(float delta) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    std::vector<Point> points_;
    Vec2 head_;
    Texture2D* texture_ = nullptr;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    float fadeDelta_ = 1.0f;
    float minSegment_ = 0.0f;
    float stroke_ = 0.0f;
    size_t capacity_ = 2;
    bool fastMode_ = false;
    bool startingPositionInitialized_ = false;
    std::vector<V3F_C4B_T2F> vertices_;
    std::vector<unsigned short> indices_;
    TrianglesCommand command_;
};

} // namespace cocos2d
