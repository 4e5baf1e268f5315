/*
 * Creates the lights and works out the values derived from their settings. World directions are
 * computed from the node's transform at each call, while a spot light's cosines are stored when
 * its angles are set.
 */
#include "2d/Light.h"

#include <cmath>

namespace cocos2d {

namespace {

// The light comes back autoreleased, so a caller that wants to keep it must retain it or add it to
// a parent.
template <class T>
T* coloured(T* light, const Color3B& color) {
    light->setColor(color);
    light->autorelease();
    return light;
}

// A vector takes the transform's rotation and scale but not its translation. The result is not
// normalized: under a scale of 2, (1, 0, 0) becomes (2, 0, 0).
Vec3 inWorld(const Node& light, const Vec3& direction) {
    return light.getNodeToWorldTransform().transformVector(direction);
}

} // namespace

AmbientLight* AmbientLight::create(const Color3B& color) { return coloured(new AmbientLight(), color); }

DirectionLight* DirectionLight::create(const Vec3& direction, const Color3B& color) {
    auto* light = new DirectionLight();
    light->setDirection(direction);
    return coloured(light, color);
}

Vec3 DirectionLight::getDirectionInWorld() const { return inWorld(*this, direction_); }

PointLight* PointLight::create(const Vec3& position, const Color3B& color, float range) {
    auto* light = new PointLight();
    light->setPosition3D(position);
    light->setRange(range);
    return coloured(light, color);
}

SpotLight* SpotLight::create(const Vec3& direction, const Vec3& position, const Color3B& color, float innerAngle,
                             float outerAngle, float range) {
    auto* light = new SpotLight();
    light->setDirection(direction);
    light->setPosition3D(position);
    light->setInnerAngle(innerAngle);
    light->setOuterAngle(outerAngle);
    light->setRange(range);
    return coloured(light, color);
}

Vec3 SpotLight::getDirectionInWorld() const { return inWorld(*this, direction_); }

// Angle and cosine change together here, so the two getters agree.
void SpotLight::setInnerAngle(float angle) {
    innerAngle_ = angle;
    cosInnerAngle_ = std::cos(angle);
}

void SpotLight::setOuterAngle(float angle) {
    outerAngle_ = angle;
    cosOuterAngle_ = std::cos(angle);
}

} // namespace cocos2d
