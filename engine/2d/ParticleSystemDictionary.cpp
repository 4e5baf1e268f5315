// Particle files: the value map of a particle file as the common particle
// editors write it, and the texture it names or embeds.
#include "2d/ParticleSystem.h"

#include "app/Director.h"
#include "base/Base64.h"
#include "base/BoundedInflate.h"
#include "base/Configuration.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "base/ValueLookup.h"
#include "files/FileUtils.h"
#include "resources/Image.h"
#include "resources/TextureCache.h"

namespace cocos2d {

namespace {

float number(const ValueMap& map, const char* key) { return valueAt(map, key).asFloat(); }

// The channel name is appended to the prefix, so "startColor" reads "startColorRed",
// "startColorGreen" and so on.
Color4F colour(const ValueMap& map, const std::string& prefix) {
    return Color4F(number(map, (prefix + "Red").c_str()), number(map, (prefix + "Green").c_str()),
                   number(map, (prefix + "Blue").c_str()), number(map, (prefix + "Alpha").c_str()));
}

// The axis letter is lower case and follows directly: "gravity" reads "gravityx" and "gravityy".
Vec2 point(const ValueMap& map, const std::string& prefix) {
    return Vec2(number(map, (prefix + "x").c_str()), number(map, (prefix + "y").c_str()));
}

// The picture of "textureImageData": base64 of zlib or gzip data holding a
// PNG or JPEG, inflated within the engine's bound and no larger than the
// GL limit; null (logged) otherwise.
Image* embeddedImage(const std::string& text) {
    const auto packed = base64::decode(text);
    // Text that decodes to nothing is treated like text that does not decode, so the inflate step
    // always has input.
    if (!packed || packed->empty()) {
        log("ParticleSystem: \"textureImageData\" is not base64");
        return nullptr;
    }
    // The bound holds during inflation, so a small packed text cannot make the engine allocate an
    // arbitrarily large picture.
    const auto bytes =
        boundedInflate(packed->data(), packed->size(), InflateLimit{ParticleSystem::maxEmbeddedImageBytes, false});
    if (!bytes) {
        log("ParticleSystem: \"textureImageData\" does not inflate within %zu bytes",
            ParticleSystem::maxEmbeddedImageBytes);
        return nullptr;
    }
    auto* image = new Image();
    // Autoreleased straight away, so the early returns below need no delete.
    image->autorelease();
    if (!image->initWithImageData(bytes->data(), static_cast<ssize_t>(bytes->size()))) return nullptr;
    const int limit = Configuration::getInstance()->getMaxTextureSize();
    // Compressed size says little about dimensions, so each side is checked once the picture is
    // decoded and before it becomes a texture.
    if (image->getWidth() > limit || image->getHeight() > limit) {
        log("ParticleSystem: an embedded picture of %dx%d passes the texture limit %d", image->getWidth(),
            image->getHeight(), limit);
        return nullptr;
    }
    return image;
}

} // namespace

// Fills the emitter from the map and returns false only when the particle count is refused; a
// missing texture is logged but does not fail the load. The position type is not read from the map
// and stays FREE, as initWithTotalParticles leaves it.
bool ParticleSystem::initWithDictionary(ValueMap& dictionary, const std::string& dirname) {
    const int maxParticles = valueAt(dictionary, "maxParticles").asInt();
    // This has to come first: it resets the blend function and the mode, which are read from the
    // map further down.
    if (!initWithTotalParticles(maxParticles)) return false;
    angle_ = number(dictionary, "angle");
    angleVar_ = number(dictionary, "angleVariance");
    duration_ = number(dictionary, "duration");
    // Read before loadTexture, because setting the texture in the quad system may adjust the blend
    // function to the texture's alpha.
    blendFunc_.src = static_cast<uint32_t>(valueAt(dictionary, "blendFuncSource").asInt());
    blendFunc_.dst = static_cast<uint32_t>(valueAt(dictionary, "blendFuncDestination").asInt());
    startColor_ = colour(dictionary, "startColor");
    startColorVar_ = colour(dictionary, "startColorVariance");
    endColor_ = colour(dictionary, "finishColor");
    endColorVar_ = colour(dictionary, "finishColorVariance");
    startSize_ = number(dictionary, "startParticleSize");
    startSizeVar_ = number(dictionary, "startParticleSizeVariance");
    endSize_ = number(dictionary, "finishParticleSize");
    endSizeVar_ = number(dictionary, "finishParticleSizeVariance");
    // The file's source position moves the node itself. The offset sourcePosition_, which
    // initParticle adds to each new particle, is left alone.
    setPosition(point(dictionary, "sourcePosition"));
    posVar_ = point(dictionary, "sourcePositionVariance");
    startSpin_ = number(dictionary, "rotationStart");
    startSpinVar_ = number(dictionary, "rotationStartVariance");
    endSpin_ = number(dictionary, "rotationEnd");
    endSpinVar_ = number(dictionary, "rotationEndVariance");
    // The integer is cast without a range check. With a value other than 0 or 1 the load still
    // succeeds, but addParticle refuses to emit.
    emitterMode_ = static_cast<Mode>(valueAt(dictionary, "emitterType").asInt());
    // The values of both modes are read whatever the mode is, so switching with setEmitterMode
    // later finds them in place.
    gravity_.gravity = point(dictionary, "gravity");
    gravity_.speed = number(dictionary, "speed");
    gravity_.speedVar = number(dictionary, "speedVariance");
    gravity_.radialAccel = number(dictionary, "radialAcceleration");
    gravity_.radialAccelVar = number(dictionary, "radialAccelVariance");
    gravity_.tangentialAccel = number(dictionary, "tangentialAcceleration");
    gravity_.tangentialAccelVar = number(dictionary, "tangentialAccelVariance");
    gravity_.rotationIsDir = valueAt(dictionary, "rotationIsDir").asBool();
    // The maximum radius is where particles start and the minimum is where they end, so they
    // normally move inward. A minimum of -1 matches START_RADIUS_EQUAL_TO_END_RADIUS and keeps the
    // radius constant.
    radius_.startRadius = number(dictionary, "maxRadius");
    radius_.startRadiusVar = number(dictionary, "maxRadiusVariance");
    radius_.endRadius = number(dictionary, "minRadius");
    radius_.endRadiusVar = number(dictionary, "minRadiusVariance");
    radius_.rotatePerSecond = number(dictionary, "rotatePerSecond");
    radius_.rotatePerSecondVar = number(dictionary, "rotatePerSecondVariance");
    life_ = number(dictionary, "particleLifespan");
    lifeVar_ = number(dictionary, "particleLifespanVariance");
    // The rate is derived, not read: the pool is filled once per average life. With 200 particles
    // living 4 seconds it is 50 per second. Without a positive life the rate is 0 and emit does
    // nothing.
    emissionRate_ = life_ > 0.0f ? static_cast<float>(totalParticles_) / life_ : 0.0f;
    // Only the exact value -1 flips, and advance applies the flip in radius mode alone.
    yCoordFlipped_ = valueAt(dictionary, "yCoordFlipped").asInt() == -1;
    loadTexture(dictionary, dirname);
    return true;
}

// "textureFileName" is relative to the particle file; when it names no
// readable picture, "textureImageData" holds the picture itself.
void ParticleSystem::loadTexture(const ValueMap& dictionary, const std::string& dirname) {
    std::string name = valueAt(dictionary, "textureFileName").asString();
    // An empty name stays empty and an absolute one is kept as it is; only a relative name gets
    // the folder in front.
    if (!name.empty() && !FileUtils::getInstance()->isAbsolutePath(name)) name = dirname + name;
    TextureCache* cache = Director::getInstance()->getTextureCache();
    // The cache is asked first, so systems that share a picture also share its texture without
    // reading the file again.
    Texture2D* texture = cache->getTextureForKey(name);
    if (!texture && !name.empty() && FileUtils::getInstance()->isFileExist(name)) texture = cache->addImage(name);
    if (!texture) {
        const std::string data = valueAt(dictionary, "textureImageData").asString();
        // The embedded picture is decoded only when neither cache nor file gave a texture. It is
        // added under the resolved name, the same key the lookup above uses.
        if (Image* image = data.empty() ? nullptr : embeddedImage(data)) texture = cache->addImage(image, name);
    }
    if (!texture) {
        log("ParticleSystem: no texture for \"%s\"", name.c_str());
        // Any texture the system already had stays in place.
        return;
    }
    // The call is virtual, so the quad system also updates its texture coordinates and blending.
    setTexture(texture);
}

} // namespace cocos2d
