#pragma once

#include "actions/ActionGrid.h"

namespace cocos2d {

// The effects over a Grid3D's vertices. In the formulas t is the action's
// time (0 to 1), v a vertex as it was at the start, rate the amplitude rate.

// z = v.z + sin(2 pi t waves + (v.x + v.y) / 100) * amplitude * rate
class Waves3D : public Grid3DAction {
public:
    static Waves3D* create(float duration, const Size& gridSize, unsigned int waves, float amplitude);
    bool initWithDuration(float duration, const Size& gridSize, unsigned int waves, float amplitude);
    float getAmplitude() const { return amplitude_; }
    void setAmplitude(float amplitude) { amplitude_ = amplitude; }
    Waves3D* clone() const override;
    void update(float time) override;

private:
    unsigned int waves_ = 0;
    float amplitude_ = 0.0f;
};

// Turns the picture half a turn about its vertical axis: with a = pi t,
// the left edge moves right by w (1 - cos(a / 2)) and the right edge left
// by as much, lifting by |floor(w sin(a) / 4)|; at the end it is mirrored.
// The grid is one tile.
class FlipX3D : public Grid3DAction {
public:
    static FlipX3D* create(float duration);
    bool initWithDuration(float duration);
    virtual bool initWithSize(const Size& gridSize, float duration);
    FlipX3D* clone() const override;
    void update(float time) override;
};

// FlipX3D about the horizontal axis: bottom and top edges swap.
class FlipY3D : public FlipX3D {
public:
    static FlipY3D* create(float duration);
    FlipY3D* clone() const override;
    void update(float time) override;
};

// A lens of the radius over the position: a vertex at distance d < radius
// rises (concave: sinks) by radius * ((radius - d) / radius)^effect * effect.
class Lens3D : public Grid3DAction {
public:
    static Lens3D* create(float duration, const Size& gridSize, const Vec2& position, float radius);
    bool initWithDuration(float duration, const Size& gridSize, const Vec2& position, float radius);
    float getLensEffect() const { return lensEffect_; }
    void setLensEffect(float effect) { lensEffect_ = effect; }
    void setConcave(bool concave) { concave_ = concave; }
    const Vec2& getPosition() const { return position_; }
    void setPosition(const Vec2& position) { position_ = position; }
    Lens3D* clone() const override;
    void update(float time) override;

private:
    Vec2 position_;
    float radius_ = 0.0f;
    float lensEffect_ = 0.7f;
    bool concave_ = false;
};

// Rings from the position: a vertex at distance d < radius rises by
// sin(2 pi t waves + (radius - d) / 10) * amplitude * rate * ((radius - d) / radius)^2.
class Ripple3D : public Grid3DAction {
public:
    static Ripple3D* create(float duration, const Size& gridSize, const Vec2& position, float radius,
                            unsigned int waves, float amplitude);
    bool initWithDuration(float duration, const Size& gridSize, const Vec2& position, float radius,
                          unsigned int waves, float amplitude);
    float getAmplitude() const { return amplitude_; }
    void setAmplitude(float amplitude) { amplitude_ = amplitude; }
    const Vec2& getPosition() const { return position_; }
    void setPosition(const Vec2& position) { position_ = position; }
    Ripple3D* clone() const override;
    void update(float time) override;

private:
    Vec2 position_;
    float radius_ = 0.0f;
    unsigned int waves_ = 0;
    float amplitude_ = 0.0f;
};

// Every vertex moves by a random whole offset in [-range, range) on x and y
// (and z when asked), each step anew.
class Shaky3D : public Grid3DAction {
public:
    static Shaky3D* create(float duration, const Size& gridSize, int range, bool shakeZ);
    bool initWithDuration(float duration, const Size& gridSize, int range, bool shakeZ);
    Shaky3D* clone() const override;
    void update(float time) override;

private:
    int range_ = 0;
    bool shakeZ_ = false;
};

// Inner vertices sway: x += sin(2 pi t waves + v.x / 100) * amplitude * rate,
// y += sin(2 pi t waves + v.y / 100) * amplitude * rate.
class Liquid : public Grid3DAction {
public:
    static Liquid* create(float duration, const Size& gridSize, unsigned int waves, float amplitude);
    bool initWithDuration(float duration, const Size& gridSize, unsigned int waves, float amplitude);
    float getAmplitude() const { return amplitude_; }
    void setAmplitude(float amplitude) { amplitude_ = amplitude; }
    Liquid* clone() const override;
    void update(float time) override;

private:
    unsigned int waves_ = 0;
    float amplitude_ = 0.0f;
};

// Waves along the axes asked for: vertical moves x by
// sin(2 pi t waves + v.y / 100) * amplitude * rate, horizontal moves y by
// sin(2 pi t waves + v.x / 100) * amplitude * rate.
class Waves : public Grid3DAction {
public:
    static Waves* create(float duration, const Size& gridSize, unsigned int waves, float amplitude, bool horizontal,
                         bool vertical);
    bool initWithDuration(float duration, const Size& gridSize, unsigned int waves, float amplitude, bool horizontal,
                          bool vertical);
    float getAmplitude() const { return amplitude_; }
    void setAmplitude(float amplitude) { amplitude_ = amplitude; }
    Waves* clone() const override;
    void update(float time) override;

private:
    unsigned int waves_ = 0;
    float amplitude_ = 0.0f;
    bool horizontal_ = false;
    bool vertical_ = false;
};

// Turns each vertex about the position by the angle
// r * cos(pi / 2 + 2 pi t twirls) * amplitude * rate / 10, r being the
// vertex's distance from the grid's centre in tiles.
class Twirl : public Grid3DAction {
public:
    static Twirl* create(float duration, const Size& gridSize, Vec2 position, unsigned int twirls, float amplitude);
    bool initWithDuration(float duration, const Size& gridSize, Vec2 position, unsigned int twirls, float amplitude);
    float getAmplitude() const { return amplitude_; }
    void setAmplitude(float amplitude) { amplitude_ = amplitude; }
    const Vec2& getPosition() const { return position_; }
    void setPosition(const Vec2& position) { position_ = position; }
    Twirl* clone() const override;
    void update(float time) override;

private:
    Vec2 position_;
    unsigned int twirls_ = 0;
    float amplitude_ = 0.0f;
};

// Rolls the picture up from its bottom-right corner like a page over a
// cone whose tip climbs and whose angle opens with t; drawn with the depth
// test so the page's back hides what lies under it.
class PageTurn3D : public Grid3DAction {
public:
    static PageTurn3D* create(float duration, const Size& gridSize);
    GridBase* getGrid() override;
    PageTurn3D* clone() const override;
    void update(float time) override;
};

} // namespace cocos2d
