/*
 * Cuts a sprite's quad down to the part a percentage stands for and draws that part as a fan of
 * triangles. The setters only store clamped values; the shape is worked out anew at each draw,
 * when shownPolygon picks the radial or the bar outline in unit-square coordinates. vertexAt then
 * maps each outline point onto the sprite's own quad, so position, texture coordinates and colour
 * come from the sprite. The outline's first point must see the whole shape, because draw fans from
 * it. The vertex and index arrays are members because the queued command points into them.
 */
#include "2d/ProgressTimer.h"

#include "2d/Sprite.h"
#include "base/Autoreleased.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

constexpr float twoPi = 2 * static_cast<float>(M_PI);

// std::clamp would hand a NaN back unchanged, since its comparisons with NaN are false, so NaN is
// turned into 0 first.
Vec2 clampedUnit(const Vec2& point) {
    auto clamp = [](float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); };
    return Vec2(clamp(point.x), clamp(point.y));
}

// The sweep angle of a point seen from the centre: 0 at twelve o'clock,
// growing clockwise (counter-clockwise when reversed), within [0, 2pi).
float sweepAngle(const Vec2& center, const Vec2& point, bool reverse) {
    // Mirroring dx turns the counter-clockwise sweep into a clockwise one. atan2 takes x before y
    // here, which measures from the upward axis: from centre (0.5, 0.5) the corner (1, 1) gives
    // pi/4 and (0, 0) gives -3pi/4, lifted to 5pi/4.
    const float dx = (point.x - center.x) * (reverse ? -1.0f : 1.0f);
    float angle = std::atan2(dx, point.y - center.y);
    if (angle < 0) angle += twoPi;
    return angle;
}

// Where the ray from the centre at the sweep angle leaves the unit square.
Vec2 boundaryHit(const Vec2& center, float angle, bool reverse) {
    const Vec2 direction(std::sin(angle) * (reverse ? -1.0f : 1.0f), std::cos(angle));
    // The smallest t is the first edge the ray meets. A component within 1e-6 of zero is skipped,
    // as its division would blow up. At a quarter turn from the middle the direction is about (1,
    // 0), so t is 0.5 and the hit is (1, 0.5).
    float t = 1e9f;
    if (direction.x > 1e-6f) t = std::min(t, (1 - center.x) / direction.x);
    if (direction.x < -1e-6f) t = std::min(t, -center.x / direction.x);
    if (direction.y > 1e-6f) t = std::min(t, (1 - center.y) / direction.y);
    if (direction.y < -1e-6f) t = std::min(t, -center.y / direction.y);
    return clampedUnit(center + direction * t);
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    return autoreleasedIf(timer, timer->initWithSprite(sprite));
}

// Sets the defaults before the sprite is linked. A null sprite still succeeds: the timer then
// draws nothing until setSprite gives it one.
bool ProgressTimer::initWithSprite(Sprite* sprite) {
    setPercentage(0.0f);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    type_ = Type::RADIAL;
    reverseDirection_ = false;
    midpoint_ = Vec2(0.5f, 0.5f);
    barChangeRate_ = Vec2(1.0f, 1.0f);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == sprite_) return;
    // A refused link leaves the content size as it was. After a successful one the size follows
    // sprite_, or is empty when the sprite was taken away.
    if (!relinkNode(sprite_, sprite, LinkRole::kOwnSource, {"ProgressTimer::setSprite", "sprite"})) return;
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& point) { midpoint_ = clampedUnit(point); }

void ProgressTimer::setBarChangeRate(const Vec2& rate) { barChangeRate_ = clampedUnit(rate); }

// The sprite gets the colour too because vertexAt reads the sprite's displayed colour, not the
// timer's. setOpacity does the same for the same reason.
void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    if (sprite_) sprite_->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (sprite_) sprite_->setOpacity(opacity);
}

// ---- the shown part ----

std::vector<Vec2> ProgressTimer::shownPolygon() const {
    if (percentage_ <= 0.0f) return {};
    if (type_ == Type::RADIAL) return radialPolygon();
    if (type_ == Type::BAR) return barPolygon();
    return {};
}

// Builds centre, start point at twelve o'clock, the corners already passed, then the end of the
// sweep. At 50 percent from the middle the sweep is pi, which passes (1, 1) and (1, 0), giving
// (0.5, 0.5), (0.5, 1), (1, 1), (1, 0), (0.5, 0).
std::vector<Vec2> ProgressTimer::radialPolygon() const {
    const Vec2 center = midpoint_;
    const float sweep = twoPi * percentage_ / 100.0f;
    const bool reverse = reverseDirection_;
    // The square's corners in the order the sweep meets them.
    std::vector<Vec2> corners = {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)};
    if (reverse) std::reverse(corners.begin(), corners.end());
    std::vector<std::pair<float, Vec2>> passed;
    for (const Vec2& corner : corners) {
        const float angle = sweepAngle(center, corner, reverse);
        // With the midpoint on the left or right edge, a top corner is the start point itself,
        // which the polygon already holds.
        if (angle < sweep && corner != Vec2(center.x, 1)) passed.emplace_back(angle, corner);
    }
    std::sort(passed.begin(), passed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vec2> polygon = {center, Vec2(center.x, 1)};
    for (const auto& entry : passed) polygon.push_back(entry.second);
    // A full turn closes on the exact start point, so rounding in the sine and cosine cannot leave
    // a sliver open.
    polygon.push_back(percentage_ >= 100.0f ? Vec2(center.x, 1) : boundaryHit(center, sweep, reverse));
    return polygon;
}

// A rate of 0 gives a half extent of 0.5, the whole axis; a rate of 1 gives half of alpha. At 25
// percent with rate (1, 0) and midpoint (0, 0), half is (0.125, 0.5), and shifting turns it into
// the rectangle from (0, 0) to (0.25, 1).
std::vector<Vec2> ProgressTimer::barPolygon() const {
    const float alpha = percentage_ / 100.0f;
    const Vec2 half((1 - barChangeRate_.x + alpha * barChangeRate_.x) / 2,
                    (1 - barChangeRate_.y + alpha * barChangeRate_.y) / 2);
    Vec2 low = midpoint_ - half;
    Vec2 high = midpoint_ + half;
    // Slides an overhanging span back inside without changing its length. The length is at most 1,
    // so mending one end cannot push the other out.
    auto shift = [](float& from, float& to) {
        if (from < 0) {
            to -= from;
            from = 0;
        }
        if (to > 1) {
            from -= to - 1;
            to = 1;
        }
    };
    shift(low.x, high.x);
    shift(low.y, high.y);
    return {low, Vec2(high.x, low.y), high, Vec2(low.x, high.y)};
}

// ---- drawing ----

V3F_C4B_T2F ProgressTimer::vertexAt(const Vec2& unit) const {
    const V3F_C4B_T2F_Quad& quad = sprite_->getQuad();
    // Three corners are enough, as the fourth follows from them. Both texture coordinates vary
    // along both axes, so a flipped or turned texture rectangle maps correctly. The caller must
    // have checked sprite_.
    auto mix = [&](const Vec3& bl, const Vec3& br, const Vec3& tl) {
        return Vec3(bl.x + (br.x - bl.x) * unit.x + (tl.x - bl.x) * unit.y,
                    bl.y + (br.y - bl.y) * unit.x + (tl.y - bl.y) * unit.y, bl.z);
    };
    V3F_C4B_T2F vertex;
    vertex.vertices = mix(quad.bl.vertices, quad.br.vertices, quad.tl.vertices);
    const Vec3 tex = mix(Vec3(quad.bl.texCoords.u, quad.bl.texCoords.v, 0),
                         Vec3(quad.br.texCoords.u, quad.br.texCoords.v, 0),
                         Vec3(quad.tl.texCoords.u, quad.tl.texCoords.v, 0));
    vertex.texCoords = Tex2F{tex.x, tex.y};
    const Color3B colour = sprite_->getDisplayedColor();
    const uint8_t opacity = sprite_->getDisplayedOpacity();
    const bool premultiplied = sprite_->getTexture() && sprite_->getTexture()->hasPremultipliedAlpha();
    auto channel = [&](uint8_t value) {
        // Premultiplied textures need the colour scaled by the opacity: 200 at opacity 128 becomes
        // 100. The product is computed as int, so it does not overflow a byte.
        return premultiplied ? static_cast<uint8_t>(value * opacity / 255) : value;
    };
    vertex.colors = Color4B(channel(colour.r), channel(colour.g), channel(colour.b), opacity);
    return vertex;
}

void ProgressTimer::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    if (!sprite_ || !sprite_->getTexture() || !sprite_->getTexture()->getName()) return;
    const std::vector<Vec2> polygon = shownPolygon();
    if (polygon.size() < 3) return;
    vertices_.clear();
    indices_.clear();
    for (const Vec2& point : polygon) vertices_.push_back(vertexAt(point));
    // A fan around point 0: n points make n - 2 triangles, so five points give nine indices. A
    // polygon has at most seven points, well within unsigned short.
    for (size_t i = 2; i < polygon.size(); ++i) {
        indices_.push_back(0);
        indices_.push_back(static_cast<unsigned short>(i - 1));
        indices_.push_back(static_cast<unsigned short>(i));
    }
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    TrianglesCommand::Triangles triangles;
    // The command gets bare pointers, so both vectors must stay untouched until the renderer has
    // drawn it. They are refilled only at the next draw.
    triangles.verts = vertices_.data();
    triangles.indices = indices_.data();
    triangles.vertCount = static_cast<unsigned int>(vertices_.size());
    triangles.indexCount = static_cast<unsigned int>(indices_.size());
    command_.init(getGlobalZOrder(), sprite_->getTexture()->getName(), state, sprite_->getBlendFunc(), triangles,
                  transform);
    renderer->addCommand(&command_);
}

} // namespace cocos2d
