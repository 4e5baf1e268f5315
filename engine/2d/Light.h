#pragma once

#include "2d/Node.h"

namespace cocos2d {

// The kinds of light, by the numbers that game scripts use.
enum class LightType { DIRECTIONAL = 0, POINT = 1, SPOT = 2, AMBIENT = 3 };

// Which lights a mesh takes: bit i is light i. Any 32-bit value is kept.
enum class LightFlag : int {
    LIGHT0 = 1,
    LIGHT1 = 1 << 1,
    LIGHT2 = 1 << 2,
    LIGHT3 = 1 << 3,
    LIGHT4 = 1 << 4,
    LIGHT5 = 1 << 5,
    LIGHT6 = 1 << 6,
    LIGHT7 = 1 << 7,
};

// What all lights share: their intensity, whether they shine and which
// meshes they reach. Lights keep state for 3D drawing; they draw nothing.
class BaseLight : public Node {
public:
    virtual LightType getLightType() const = 0;

    float getIntensity() const { return intensity_; }
    void setIntensity(float intensity) { intensity_ = intensity; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    LightFlag getLightFlag() const { return flag_; }
    void setLightFlag(LightFlag flag) { flag_ = flag; }

protected:
    BaseLight() = default;

private:
    float intensity_ = 1.0f;
    bool enabled_ = true;
    LightFlag flag_ = LightFlag::LIGHT0;
};

// A light of one colour everywhere.
class AmbientLight : public BaseLight {
public:
    static AmbientLight* create(const Color3B& color);
    LightType getLightType() const override { return LightType::AMBIENT; }
};

// A light from one direction, as from far away.
class DirectionLight : public BaseLight {
public:
    static DirectionLight* create(const Vec3& direction, const Color3B& color);
    LightType getLightType() const override { return LightType::DIRECTIONAL; }

    void setDirection(const Vec3& direction) { direction_ = direction; }
    Vec3 getDirection() const { return direction_; }
    // The direction turned by the light's place in the world.
    Vec3 getDirectionInWorld() const;

private:
    Vec3 direction_{0.0f, 0.0f, -1.0f};
};

// A light from a point, reaching as far as its range.
class PointLight : public BaseLight {
public:
    static PointLight* create(const Vec3& position, const Color3B& color, float range);
    LightType getLightType() const override { return LightType::POINT; }

    float getRange() const { return range_; }
    void setRange(float range) { range_ = range; }

private:
    float range_ = 0.0f;
};

// A cone of light from a point: full within the inner angle, fading to the
// outer one (angles in radians).
class SpotLight : public BaseLight {
public:
    static SpotLight* create(const Vec3& direction, const Vec3& position, const Color3B& color, float innerAngle,
                             float outerAngle, float range);
    LightType getLightType() const override { return LightType::SPOT; }

    void setDirection(const Vec3& direction) { direction_ = direction; }
    Vec3 getDirection() const { return direction_; }
    Vec3 getDirectionInWorld() const;
    float getRange() const { return range_; }
    void setRange(float range) { range_ = range; }
    void setInnerAngle(float angle);
    float getInnerAngle() const { return innerAngle_; }
    float getCosInnerAngle() const { return cosInnerAngle_; }
    void setOuterAngle(float angle);
    float getOuterAngle() const { return outerAngle_; }
    float getCosOuterAngle() const { return cosOuterAngle_; }

private:
    Vec3 direction_{0.0f, 0.0f, -1.0f};
    float range_ = 0.0f;
    float innerAngle_ = 0.0f;
    float cosInnerAngle_ = 1.0f;
    float outerAngle_ = 0.0f;
    float cosOuterAngle_ = 1.0f;
};

} // namespace cocos2d
