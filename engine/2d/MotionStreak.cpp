/*
 * Draws a fading ribbon behind a moving head. setPosition only records the head; update, run by
 * the scheduler, ages the points, drops the dead ones and lays a new one at the head; draw turns
 * what is left into a strip of triangles. The points stay ordered from oldest to newest, which
 * both the trimming and the drawing rely on.
 */
#include "2d/MotionStreak.h"

#include "app/Director.h"
#include "base/Autoreleased.h"
#include "base/Scheduler.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "resources/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

// Frames a fade lasts at 60 per second, plus both ends; a fade that is not
// a positive number keeps only the newest point.
size_t capacityFor(float fade) {
    // Written as a negation so that NaN is caught too.
    if (!(fade > 0.0f)) return 2;
    // A fade of 0.5 gives 0.5 * 60 + 2 = 32 points. The limit is tested before the cast, since
    // converting a huge or infinite value to size_t is undefined.
    const double wanted = static_cast<double>(fade) * 60.0 + 2.0;
    return wanted >= static_cast<double>(MotionStreak::maxPoints) ? MotionStreak::maxPoints
                                                                   : static_cast<size_t>(wanted);
}

} // namespace

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture) {
    auto* streak = new MotionStreak();
    return autoreleasedIf(streak, streak->initWithFade(fade, minSeg, stroke, color, texture));
}

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& path) {
    auto* streak = new MotionStreak();
    return autoreleasedIf(streak, streak->initWithFade(fade, minSeg, stroke, color, path));
}

MotionStreak::~MotionStreak() {
    // initWithFade gave the scheduler a pointer to this node, which must not outlive it.
    getScheduler()->unscheduleUpdate(this);
    if (texture_) texture_->release();
}

bool MotionStreak::initWithFade(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& path) {
    Texture2D* texture = path.empty() ? nullptr : Director::getInstance()->getTextureCache()->addImage(path);
    return initWithFade(fade, minSeg, stroke, color, texture);
}

bool MotionStreak::initWithFade(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture) {
    startingPositionInitialized_ = false;
    head_ = Vec2::ZERO;
    fastMode_ = true;
    // A minSeg of -1 asks for a fifth of the stroke. The value is then squared to match the
    // squared distance in update: stroke 10 gives 2, kept as 4.
    minSegment_ = minSeg == -1.0f ? stroke / 5.0f : minSeg;
    minSegment_ *= minSegment_;
    stroke_ = stroke;
    // Life lost per second, from a full life of 1: a fade of 0.5 gives 2. A fade of zero gives
    // infinity, so a point lasts only until the next update.
    fadeDelta_ = fade > 0.0f && std::isfinite(fade) ? 1.0f / fade : INFINITY;
    capacity_ = capacityFor(fade);
    points_.clear();
    points_.reserve(capacity_);
    blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    setTexture(texture);
    setColor(color);
    getScheduler()->scheduleUpdate(this, 0, !isRunning());
    return true;
}

void MotionStreak::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    // The streak holds one reference to its texture, given back here on a change or in the
    // destructor.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

void MotionStreak::tintWithColor(const Color3B& colors) { setColor(colors); }

void MotionStreak::reset() { points_.clear(); }

// Does not pass the position on to Node. Of several calls between two updates, only the last
// leaves a point.
void MotionStreak::setPosition(const Vec2& position) {
    startingPositionInitialized_ = true;
    head_ = position;
}

void MotionStreak::update(float delta) {
    // Until a position is set, the head is a mere zero, and a point there would start the ribbon
    // in the wrong place.
    if (!startingPositionInitialized_) return;
    const float fade = delta * fadeDelta_;
    for (Point& point : points_) point.life -= fade;
    // The negated test also drops a life that became NaN, as a zero delta times an infinite
    // fadeDelta_ makes it.
    points_.erase(std::remove_if(points_.begin(), points_.end(), [](const Point& p) { return !(p.life > 0.0f); }),
                  points_.end());
    // An empty streak takes a point even when the head rests; otherwise there would be none to
    // measure from.
    bool append = points_.empty();
    if (!append) {
        const Vec2 step = head_ - points_.back().position;
        const float distance = step.x * step.x + step.y * step.y;
        append = fastMode_ ? distance > 0.0f : distance >= minSegment_;
    }
    if (!append) return;
    // The oldest point makes room, so the reserved storage need not grow.
    if (points_.size() >= capacity_) points_.erase(points_.begin());
    points_.push_back(Point{head_, 1.0f});
}

void MotionStreak::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    if (points_.size() < 2) return;
    vertices_.clear();
    indices_.clear();
    const Color3B colour = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    const size_t count = points_.size();
    for (size_t i = 0; i < count; ++i) {
        // An end point stands in for its own missing neighbour, so the ribbon's direction there
        // comes from one segment instead of two.
        const Vec2 before = points_[i > 0 ? i - 1 : 0].position;
        const Vec2 after = points_[i + 1 < count ? i + 1 : i].position;
        Vec2 along = after - before;
        const float length = along.length();
        // A quarter turn of the direction, scaled to half the stroke: along (10, 0) with stroke 4
        // gives (0, 2). Where the neighbours coincide there is no direction, and a fixed upright
        // side avoids dividing by zero.
        const Vec2 side = length > 0 ? Vec2(-along.y, along.x) * (stroke_ / 2 / length) : Vec2(0, stroke_ / 2);
        const auto alpha = static_cast<uint8_t>(std::clamp(points_[i].life * opacity, 0.0f, 1.0f) * 255.0f);
        const Color4B vertexColour(colour.r, colour.g, colour.b, alpha);
        // The texture stretches once over the whole ribbon, from oldest to newest; count is at
        // least 2 here, so the divisor is not zero.
        const float u = static_cast<float>(i) / static_cast<float>(count - 1);
        const Vec2 left = points_[i].position + side;
        const Vec2 right = points_[i].position - side;
        vertices_.push_back(V3F_C4B_T2F{Vec3(left.x, left.y, 0), vertexColour, Tex2F{u, 0}});
        vertices_.push_back(V3F_C4B_T2F{Vec3(right.x, right.y, 0), vertexColour, Tex2F{u, 1}});
        if (i > 0) {
            // Each point owns two vertices, so for i = 3 the base is 4 and the triangles are 4, 5,
            // 6 and 6, 5, 7. Indices of 16 bits allow at most 32768 points.
            const auto base = static_cast<unsigned short>(2 * (i - 1));
            for (unsigned short corner : {0, 1, 2, 2, 1, 3}) indices_.push_back(static_cast<unsigned short>(base + corner));
        }
    }
    const bool textured = texture_ && texture_->getName();
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(
        textured ? SHADER_POSITION_TEXTURE_COLOR_NO_MVP : SHADER_POSITION_COLOR_NO_MVP);
    TrianglesCommand::Triangles triangles;
    // Only pointers are handed over, and the renderer reads them after draw returns: the vectors
    // and the command must therefore be members, untouched until then.
    triangles.verts = vertices_.data();
    triangles.indices = indices_.data();
    triangles.vertCount = static_cast<unsigned int>(vertices_.size());
    triangles.indexCount = static_cast<unsigned int>(indices_.size());
    command_.init(getGlobalZOrder(), textured ? texture_->getName() : 0, state, blendFunc_, triangles, transform);
    renderer->addCommand(&command_);
}

} // namespace cocos2d
