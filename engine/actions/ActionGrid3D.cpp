/*
 * Deforms the vertices of a running node's grid, one formula for each effect. An update reads a
 * vertex as it was at the start, moves it by an amount worked out from time and the action's
 * settings, and writes it to the live grid, so steps do not add up. Settings are stored by the
 * init methods and copied into a new action by clone. The wave, ripple, liquid and twirl effects
 * also scale by the inherited amplitude rate, which can change during a run. The base start must
 * have given the node its grid before updates can show.
 */
#include "actions/ActionGrid3D.h"

#include "actions/ActionCreation.h"
#include "actions/RandomShake.h"
#include "math/Angles.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

// A whole offset in [-range, range), none for a range below 1.
} // namespace

// ---- Waves3D ----

Waves3D* Waves3D::create(float duration, const Size& gridSize, unsigned int waves, float amplitude) {
    return createAction<Waves3D>(
        [&](Waves3D* made) { return made->initWithDuration(duration, gridSize, waves, amplitude); });
}

bool Waves3D::initWithDuration(float duration, const Size& gridSize, unsigned int waves, float amplitude) {
    // The grid size is checked first, so a refused size leaves the wave settings as they were.
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    waves_ = waves;
    amplitude_ = amplitude;
    return true;
}

Waves3D* Waves3D::clone() const { return create(duration_, gridSize_, waves_, amplitude_); }

void Waves3D::update(float time) {
    // With a whole number of waves the phase ends on a multiple of 2 pi, so the last shape equals
    // the first. That shape is not flat, since the position term remains at time 0.
    const float phase = kPi * time * static_cast<float>(waves_) * 2.0f;
    forEachVertex([&](const Vec2& at) {
        Vec3 v = getOriginalVertex(at);
        // With 2 waves at time 0.25 the phase is pi. A vertex whose x + y is 100 then gets sin(pi
        // + 1) = -0.84, so amplitude 10 at rate 1 lowers it by 8.4.
        v.z += std::sin(phase + (v.y + v.x) * 0.01f) * amplitude_ * amplitudeRate_;
        setVertex(at, v);
    });
}

// ---- FlipX3D, FlipY3D ----

FlipX3D* FlipX3D::create(float duration) {
    return createAction<FlipX3D>([&](FlipX3D* made) { return made->initWithDuration(duration); });
}

bool FlipX3D::initWithDuration(float duration) { return initWithSize(Size(1.0f, 1.0f), duration); }

// The flips work on one tile only.
bool FlipX3D::initWithSize(const Size& gridSize, float duration) {
    // flipEdges addresses just the corners (0, 0) to (1, 1), so a finer grid would have vertices
    // that it never moves.
    if (gridSize.width != 1.0f || gridSize.height != 1.0f) return false;
    return GridAction::initWithDuration(duration, gridSize);
}

FlipX3D* FlipX3D::clone() const { return create(duration_); }

namespace {

// Moves the two edges of a one-tile grid towards each other along one axis
// (0 for x, 1 for y) by their distance times (1 - cos(a / 2)), a = pi t, and
// lifts the first edge by |floor(distance sin(a) / 4)|, the other down.
template <class Action>
void flipEdges(Action& action, float time, int axis) {
    const float angle = kPi * time;
    // In floats sin(pi) can come out a hair below 0, and the floor below would turn that into -1,
    // leaving the edges one unit apart in depth at the end.
    const float lift = std::max(0.0f, std::sin(angle)); // never below 0 between 0 and pi
    const float squeeze = std::cos(angle / 2.0f);
    // Opposite corners give the full width or height. They are start positions, so the distance
    // stays the same while the edges move.
    const Vec3 corner = action.getOriginalVertex(Vec2(1.0f, 1.0f));
    const Vec3 origin = action.getOriginalVertex(Vec2(0.0f, 0.0f));
    const float distance = axis == 0 ? corner.x - origin.x : corner.y - origin.y;
    // For a width of 480 at time 0.5, squeeze is 0.707, so each edge moves in by about 141 and
    // rise is 120. At time 1 squeeze is 0, the shift is the whole 480 and the edges have changed
    // places.
    const float shift = distance * (1.0f - squeeze);
    const float rise = std::fabs(std::floor(std::fabs(distance) * lift / 4.0f));
    // For x the pairs are the left and right edges, for y the bottom and top ones. Both corners of
    // an edge move alike, which keeps it straight.
    const Vec2 low[2] = {Vec2(0.0f, 0.0f), axis == 0 ? Vec2(0.0f, 1.0f) : Vec2(1.0f, 0.0f)};
    const Vec2 high[2] = {axis == 0 ? Vec2(1.0f, 0.0f) : Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f)};
    for (const Vec2& at : low) {
        Vec3 v = action.getOriginalVertex(at);
        (axis == 0 ? v.x : v.y) += shift;
        v.z += rise;
        action.setVertex(at, v);
    }
    for (const Vec2& at : high) {
        Vec3 v = action.getOriginalVertex(at);
        (axis == 0 ? v.x : v.y) -= shift;
        v.z -= rise;
        action.setVertex(at, v);
    }
}

} // namespace

void FlipX3D::update(float time) { flipEdges(*this, time, 0); }

FlipY3D* FlipY3D::create(float duration) {
    return createAction<FlipY3D>([&](FlipY3D* made) { return made->initWithDuration(duration); });
}

FlipY3D* FlipY3D::clone() const { return create(duration_); }

void FlipY3D::update(float time) { flipEdges(*this, time, 1); }

// ---- Lens3D ----

Lens3D* Lens3D::create(float duration, const Size& gridSize, const Vec2& position, float radius) {
    return createAction<Lens3D>(
        [&](Lens3D* made) { return made->initWithDuration(duration, gridSize, position, radius); });
}

bool Lens3D::initWithDuration(float duration, const Size& gridSize, const Vec2& position, float radius) {
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    position_ = position;
    radius_ = radius;
    return true;
}

Lens3D* Lens3D::clone() const {
    Lens3D* copy = create(duration_, gridSize_, position_, radius_);
    // These two have no create parameter, so they are copied afterwards, and only if create gave
    // an action.
    if (copy) {
        copy->lensEffect_ = lensEffect_;
        copy->concave_ = concave_;
    }
    return copy;
}

void Lens3D::update(float time) {
    forEachVertex([&](const Vec2& at) {
        Vec3 v = getOriginalVertex(at);
        const float d = (position_ - Vec2(v.x, v.y)).length();
        // A radius of 0 lets no vertex in, which also keeps the division below from dividing by 0.
        if (d < radius_ && d > 0.0f) {
            // The floor of 0.001 keeps the power finite near the rim, even for a negative lens
            // effect.
            const float depth = std::max((radius_ - d) / radius_, 0.001f);
            const float lensRadius = std::pow(depth, lensEffect_) * radius_;
            // With radius 100, distance 50 and effect 0.7, depth is 0.5, lensRadius about 61.6 and
            // the rise about 43.
            v.z += (concave_ ? -1.0f : 1.0f) * lensRadius * lensEffect_;
        }
        // Vertices outside the lens are written too, so those it has left after setPosition go
        // back to their start.
        setVertex(at, v);
    });
}

// ---- Ripple3D ----

Ripple3D* Ripple3D::create(float duration, const Size& gridSize, const Vec2& position, float radius,
                           unsigned int waves, float amplitude) {
    return createAction<Ripple3D>([&](Ripple3D* made) {
        return made->initWithDuration(duration, gridSize, position, radius, waves, amplitude);
    });
}

bool Ripple3D::initWithDuration(float duration, const Size& gridSize, const Vec2& position, float radius,
                                unsigned int waves, float amplitude) {
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    position_ = position;
    radius_ = radius;
    waves_ = waves;
    amplitude_ = amplitude;
    return true;
}

Ripple3D* Ripple3D::clone() const { return create(duration_, gridSize_, position_, radius_, waves_, amplitude_); }

void Ripple3D::update(float time) {
    const float phase = time * kPi * static_cast<float>(waves_) * 2.0f;
    forEachVertex([&](const Vec2& at) {
        Vec3 v = getOriginalVertex(at);
        const float d = (position_ - Vec2(v.x, v.y)).length();
        if (d < radius_) {
            const float r = radius_ - d;
            // The squared falloff reaches 0 at the rim, so the rings fade out with no step there.
            // Halfway in it is 0.25, which leaves a quarter of the swing.
            const float fall = (r / radius_) * (r / radius_);
            v.z += std::sin(phase + r * 0.1f) * amplitude_ * amplitudeRate_ * fall;
        }
        setVertex(at, v);
    });
}

// ---- Shaky3D ----

Shaky3D* Shaky3D::create(float duration, const Size& gridSize, int range, bool shakeZ) {
    return createAction<Shaky3D>(
        [&](Shaky3D* made) { return made->initWithDuration(duration, gridSize, range, shakeZ); });
}

bool Shaky3D::initWithDuration(float duration, const Size& gridSize, int range, bool shakeZ) {
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    range_ = range;
    shakeZ_ = shakeZ;
    return true;
}

Shaky3D* Shaky3D::clone() const { return create(duration_, gridSize_, range_, shakeZ_); }

void Shaky3D::update(float time) {
    forEachVertex([&](const Vec2& at) {
        Vec3 v = getOriginalVertex(at);
        // Each axis draws its own offset. As the start vertex is the base, the shaking stays
        // around it and does not drift away.
        v.x += randomShake(range_);
        v.y += randomShake(range_);
        if (shakeZ_) v.z += randomShake(range_);
        setVertex(at, v);
    });
}

// ---- Liquid ----

Liquid* Liquid::create(float duration, const Size& gridSize, unsigned int waves, float amplitude) {
    return createAction<Liquid>(
        [&](Liquid* made) { return made->initWithDuration(duration, gridSize, waves, amplitude); });
}

bool Liquid::initWithDuration(float duration, const Size& gridSize, unsigned int waves, float amplitude) {
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    waves_ = waves;
    amplitude_ = amplitude;
    return true;
}

Liquid* Liquid::clone() const { return create(duration_, gridSize_, waves_, amplitude_); }

void Liquid::update(float time) {
    const float phase = time * kPi * static_cast<float>(waves_) * 2.0f;
    const float swing = amplitude_ * amplitudeRate_;
    // The loops leave out the first and last row and column, so the picture's border stays fixed.
    // A grid one tile wide or high has no inner vertex and does not move.
    for (int i = 1; i < static_cast<int>(gridSize_.width); ++i) {
        for (int j = 1; j < static_cast<int>(gridSize_.height); ++j) {
            Vec3 v = getOriginalVertex(Vec2(i, j));
            v.x += std::sin(phase + v.x * 0.01f) * swing;
            v.y += std::sin(phase + v.y * 0.01f) * swing;
            setVertex(Vec2(i, j), v);
        }
    }
}

// ---- Waves ----

Waves* Waves::create(float duration, const Size& gridSize, unsigned int waves, float amplitude, bool horizontal,
                     bool vertical) {
    return createAction<Waves>([&](Waves* made) {
        return made->initWithDuration(duration, gridSize, waves, amplitude, horizontal, vertical);
    });
}

bool Waves::initWithDuration(float duration, const Size& gridSize, unsigned int waves, float amplitude,
                             bool horizontal, bool vertical) {
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    waves_ = waves;
    amplitude_ = amplitude;
    horizontal_ = horizontal;
    vertical_ = vertical;
    return true;
}

Waves* Waves::clone() const { return create(duration_, gridSize_, waves_, amplitude_, horizontal_, vertical_); }

void Waves::update(float time) {
    const float phase = time * kPi * static_cast<float>(waves_) * 2.0f;
    const float swing = amplitude_ * amplitudeRate_;
    forEachVertex([&](const Vec2& at) {
        Vec3 v = getOriginalVertex(at);
        // The y wave must use x as it was before the line for the vertical wave moves it, or the
        // two waves would mix when both are on.
        const Vec3 start = v;
        if (vertical_) v.x += std::sin(phase + start.y * 0.01f) * swing;
        if (horizontal_) v.y += std::sin(phase + start.x * 0.01f) * swing;
        setVertex(at, v);
    });
}

// ---- Twirl ----

Twirl* Twirl::create(float duration, const Size& gridSize, Vec2 position, unsigned int twirls, float amplitude) {
    return createAction<Twirl>(
        [&](Twirl* made) { return made->initWithDuration(duration, gridSize, position, twirls, amplitude); });
}

bool Twirl::initWithDuration(float duration, const Size& gridSize, Vec2 position, unsigned int twirls,
                             float amplitude) {
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    position_ = position;
    twirls_ = twirls;
    amplitude_ = amplitude;
    return true;
}

Twirl* Twirl::clone() const { return create(duration_, gridSize_, position_, twirls_, amplitude_); }

void Twirl::update(float time) {
    const Vec2 c = position_;
    // cos(pi / 2 + x) is -sin(x), so the turn is 0 at the start and, for a whole number of twirls,
    // back at about 0 at the end, swinging both ways between.
    const float turn = std::cos(kPi / 2.0f + time * kPi * static_cast<float>(twirls_) * 2.0f);
    const float amount = 0.1f * amplitude_ * amplitudeRate_;
    forEachVertex([&](const Vec2& at) {
        Vec3 v = getOriginalVertex(at);
        // This radius counts tiles from the grid's middle, whatever the position is, while the
        // rotation below is about the position in the vertices' own units.
        const float r = Vec2(at.x - gridSize_.width / 2.0f, at.y - gridSize_.height / 2.0f).length();
        // With 1 twirl at time 0.25, turn is -1. A vertex 4 tiles from the middle, at amplitude 1
        // and rate 1, gets an angle of -0.4 radians.
        const float a = r * turn * amount;
        // Both offsets are worked out from the unmoved v before either coordinate is stored. A
        // positive angle turns clockwise with y pointing up.
        const float dx = std::sin(a) * (v.y - c.y) + std::cos(a) * (v.x - c.x);
        const float dy = std::cos(a) * (v.y - c.y) - std::sin(a) * (v.x - c.x);
        v.x = c.x + dx;
        v.y = c.y + dy;
        setVertex(at, v);
    });
}

// ---- PageTurn3D ----

PageTurn3D* PageTurn3D::create(float duration, const Size& gridSize) {
    return createAction<PageTurn3D>(
        [&](PageTurn3D* made) { return made->GridAction::initWithDuration(duration, gridSize); });
}

GridBase* PageTurn3D::getGrid() {
    GridBase* grid = Grid3DAction::getGrid();
    // A null grid or one of another kind fails the cast and is returned as it is.
    if (auto* mesh = dynamic_cast<Grid3D*>(grid)) mesh->setNeedDepthTestForBlit(true);
    return grid;
}

PageTurn3D* PageTurn3D::clone() const { return create(duration_, gridSize_); }

// The cone's tip sits at ay = -100 - 500 max(0, t - 1/4)^2 below the page and
// its half angle theta follows sqrt(t); each point at distance R from the
// tip wraps onto the cone's surface (points past half a turn fold to x = 0).
void PageTurn3D::update(float time) {
    const float late = std::max(0.0f, time - 0.25f);
    const float ay = -100.0f - late * late * 500.0f;
    // A time below 0, as an overshooting easing may give, would make the root NaN.
    const float opening = std::sqrt(std::max(time, 0.0f));
    // Theta falls from pi / 2 at time 0 to pi / 4 at time 0.25, where both branches agree, then
    // grows again. At time 0 the formulas below give back the same x and y, so the page starts
    // flat.
    const float theta = opening > 0.5f ? kPi / 2.0f * opening : kPi / 2.0f * (1.0f - opening);
    const float sinTheta = std::sin(theta), cosTheta = std::cos(theta);
    const float left = gridRect().origin.x;
    forEachVertex([&](const Vec2& at) {
        Vec3 p = getOriginalVertex(at);
        // The cone stands on x = 0, so the page is moved to have its left edge there and moved
        // back before it is stored.
        p.x -= left;
        const float R = std::sqrt(p.x * p.x + (p.y - ay) * (p.y - ay));
        // Either value at 0 would divide by zero below. The vertex then keeps what was last
        // written to it.
        if (R <= 0.0f || sinTheta <= 0.0f) return;
        const float r = R * sinTheta;
        // Rounding can push the ratio just past 1, for which asin gives NaN.
        const float alpha = std::asin(std::clamp(p.x / R, -1.0f, 1.0f));
        const float beta = alpha / sinTheta;
        const float cosBeta = std::cos(beta);
        p.x = beta <= kPi ? r * std::sin(beta) : 0.0f;
        // At time 0.25 the point (300, 300), with left at 0, has R = 500, r = 353.6 and beta =
        // 0.91, and lands at about x 279, y 303 and z 13.8.
        p.y = R + ay - r * (1.0f - cosBeta) * sinTheta;
        p.z = std::max(r * (1.0f - cosBeta) * cosTheta / 7.0f, 0.5f);
        p.x += left;
        setVertex(at, p);
    });
}

} // namespace cocos2d
