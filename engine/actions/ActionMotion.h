#pragma once

#include "actions/ActionInterval.h"
#include "math/Vec3.h"

#include <vector>

namespace cocos2d {

// Moves by a delta: position = start + delta × t, where start takes in what
// other actions moved meanwhile, so two MoveBy on a node add up.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    static MoveBy* create(float duration, const Vec3& delta);
    bool initWithDuration(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec3& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    Vec3 delta_;
    Vec3 start_;
    Vec3 previous_;
    bool is3D_ = false;
};

// Moves to a point: delta = end - position at start.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    static MoveTo* create(float duration, const Vec3& position);
    bool initWithDuration(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec3& position);

    MoveTo* clone() const override;
    MoveTo* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    Vec3 end_;
};

// Jumps: x = start.x + delta.x × t,
// y = start.y + delta.y × t + height × 4 × f × (1 - f) with f = frac(t × jumps).
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& delta, float height, int jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    Vec2 delta_;
    float height_ = 0.0f;
    int jumps_ = 0;
    Vec2 start_;
    Vec2 previous_;
};

// Jumps to a point: delta = end - position at start.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& position, float height, int jumps);

    JumpTo* clone() const override;
    JumpTo* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    Vec2 end_;
};

// The engine's cubic Bezier configuration: end point and two control points.
struct _ccBezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};
using ccBezierConfig = _ccBezierConfig;

// Along a cubic Bezier curve from the start (offsets from it):
// p = (1-t)³·0 + 3t(1-t)²·c1 + 3t²(1-t)·c2 + t³·end.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const ccBezierConfig& config);
    bool initWithDuration(float duration, const ccBezierConfig& config);

    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    ccBezierConfig config_;
    Vec2 start_;
    Vec2 previous_;
};

// Along a cubic Bezier curve to absolute points.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const ccBezierConfig& config);
    bool initWithDuration(float duration, const ccBezierConfig& config);

    BezierTo* clone() const override;
    BezierTo* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    ccBezierConfig absolute_;
};

// The control points of a spline.
class PointArray : public Ref {
public:
    static PointArray* create(size_t capacity);
    void addControlPoint(const Vec2& point) { points_.push_back(point); }
    const Vec2& getControlPointAtIndex(size_t index) const;
    size_t count() const { return points_.size(); }
    PointArray* clone() const;
    PointArray* reverse() const;

private:
    std::vector<Vec2> points_;
};

// Through the control points on a cardinal spline: between p1 and p2 with
// s = (1 - tension) / 2 the point is
// p0·s(-t³+2t²-t) + p1·(s(-t³+t²) + 2t³-3t²+1) + p2·(s(t³-2t²+t) - 2t³+3t²) + p3·s(t³-t²).
// Needs at least two points.
class CardinalSplineTo : public ActionInterval {
public:
    static CardinalSplineTo* create(float duration, PointArray* points, float tension);
    ~CardinalSplineTo() override;
    bool initWithDuration(float duration, PointArray* points, float tension);
    PointArray* getPoints() const { return points_; }

    CardinalSplineTo* clone() const override;
    CardinalSplineTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;
    virtual void updatePosition(Vec2& position);

protected:
    PointArray* points_ = nullptr;
    float tension_ = 0.0f;
    float deltaT_ = 0.0f;
    Vec2 previous_;
    Vec2 accumulated_;
};

// A cardinal spline whose points are offsets from the start position.
class CardinalSplineBy : public CardinalSplineTo {
public:
    static CardinalSplineBy* create(float duration, PointArray* points, float tension);

    CardinalSplineBy* clone() const override;
    CardinalSplineBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void updatePosition(Vec2& position) override;

private:
    Vec2 start_;
};

// A cardinal spline of tension 0.5 through absolute points.
class CatmullRomTo : public CardinalSplineTo {
public:
    static CatmullRomTo* create(float duration, PointArray* points);
    bool initWithDuration(float duration, PointArray* points);
    CatmullRomTo* clone() const override;
};

// A cardinal spline of tension 0.5 through offsets from the start.
class CatmullRomBy : public CardinalSplineBy {
public:
    static CatmullRomBy* create(float duration, PointArray* points);
    bool initWithDuration(float duration, PointArray* points);
    CatmullRomBy* clone() const override;
};

} // namespace cocos2d
