#pragma once

#include "2d/Node.h"
#include "renderer/TrianglesCommand.h"
#include "renderer/VertexTypes.h"

#include <vector>

namespace cocos2d {

class Sprite;

// Shows part of its sprite by a percentage (kept within 0 to 100). Radial:
// the part swept clockwise from twelve o'clock around the midpoint
// (counter-clockwise when reversed). Bar: a rectangle grown from the
// midpoint along the bar change rate (1 in an axis grows it, 0 shows it
// whole). Any other type draws nothing. Midpoint and rate are in the
// sprite's unit square, (0, 0) at its bottom left.
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    Sprite* getSprite() const { return sprite_; }
    void setSprite(Sprite* sprite);
    Type getType() const { return type_; }
    void setType(Type type) { type_ = type; }
    float getPercentage() const { return percentage_; }
    void setPercentage(float percentage);
    bool isReverseDirection() const { return reverseDirection_; }
    void setReverseDirection(bool reverse) { reverseDirection_ = reverse; }
    Vec2 getMidpoint() const { return midpoint_; }
    void setMidpoint(const Vec2& point);
    Vec2 getBarChangeRate() const { return barChangeRate_; }
    void setBarChangeRate(const Vec2& rate);

    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

    // The shown part as a polygon in the unit square (empty: nothing).
    std::vector<Vec2> shownPolygon() const;

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    std::vector<Vec2> radialPolygon() const;
    std::vector<Vec2> barPolygon() const;
    V3F_C4B_T2F vertexAt(const Vec2& unit) const;

    Sprite* sprite_ = nullptr;
    Type type_ = Type::RADIAL;
    float percentage_ = 0.0f;
    bool reverseDirection_ = false;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.0f, 1.0f};
    std::vector<V3F_C4B_T2F> vertices_;
    std::vector<unsigned short> indices_;
    TrianglesCommand command_;
};

} // namespace cocos2d
