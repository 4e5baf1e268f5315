#pragma once

#include "3d/ParticleScript.h"
#include "3d/ParticleSystem3D.h"
#include "math/Quaternion.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {

// What the particle-script reader keeps of an emitter: its shape (a point, a
// box, or a sphere's surface) and what it gives the particles it emits.
struct PUEmitterDefinition {
    enum class Shape { POINT, BOX, SPHERE_SURFACE };
    Shape shape = Shape::POINT;
    float rate = 10.0f;       // particles per second
    float timeToLive = 3.0f;  // seconds
    float velocity = 1.0f;
    float angle = 20.0f;      // degrees around the direction
    Vec3 direction{0.0f, 1.0f, 0.0f};
    Color4F colour{1.0f, 1.0f, 1.0f, 1.0f};
    float width = 0.0f;       // 0: the technique's default size
    float height = 0.0f;
    Vec3 boxSize{1.0f, 1.0f, 1.0f};
    float radius = 1.0f;
};

struct PUAffectorDefinition {
    enum class Kind { LINEAR_FORCE, SCALE, COLOUR };
    Kind kind = Kind::LINEAR_FORCE;
    Vec3 force;                                      // per second squared
    float scale = 0.0f;                              // size added per second
    std::vector<std::pair<float, Color4F>> colours;  // (share of the life, colour), in time order
};

struct PUTechniqueDefinition {
    unsigned int quota = 500;
    std::string material;
    float defaultWidth = 10.0f;
    float defaultHeight = 10.0f;
    float defaultDepth = 10.0f;
    std::vector<PUEmitterDefinition> emitters;
    std::vector<PUAffectorDefinition> affectors;
};

struct PUMaterialDefinition {
    std::string name;
    std::string texture; // full path
    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

struct PUSystemDefinition {
    std::string name;
    std::vector<PUTechniqueDefinition> techniques;
    std::vector<PUMaterialDefinition> materials;
};

// Reads the particle-script subset the engine plays: "system" blocks with
// "technique" blocks ("visual_particle_quota", "material", default sizes, a
// "renderer Billboard"), "emitter Point|Box|SphereSurface" ("emission_rate",
// "time_to_live", "velocity", "direction", "angle", "colour",
// "all_particle_dimensions", "particle_width", "particle_height", "box_width",
// "box_height", "box_depth", "sphere_surface_em_radius") and "affector
// LinearForce|Scale|Colour" ("force_vector", "xyz_scale", "time_colour");
// and material files ("material" blocks with "texture" and "scene_blend").
// An unknown block is skipped with a log line; a syntax error or a bad
// number fails the read.
class PUScriptLoader {
public:
    static bool readSystem(const std::string& text, PUSystemDefinition* system, std::string* error);
    // Adds the materials of a material file's text; textures relative to `folder`.
    static bool readMaterials(const std::string& text, const std::string& folder,
                              std::vector<PUMaterialDefinition>* materials, std::string* error);
};

// A particle system read from a particle script (and material files): its
// emitters emit into the pool, its affectors act on the particles, seeded
// randomness through the engine's random source.
class PUParticleSystem3D : public ParticleSystem3D {
public:
    static PUParticleSystem3D* create();
    // Null (with a log line) when a file does not load.
    static PUParticleSystem3D* create(const std::string& filePath);
    static PUParticleSystem3D* create(const std::string& filePath, const std::string& materialPath);

    bool initWithFilePath(const std::string& filePath);
    bool initWithFilePathAndMaterialPath(const std::string& filePath, const std::string& materialPath);
    bool initSystem(const std::string& filePath);

    // Steps the system and the particle systems nested in it (its children).
    void forceUpdate(float delta);
    void clearAllParticles() { particles_.clear(); }
    void removeAllEmitter();
    void removeAllListener() {}
    // A new system of this one's attributes, holding clones of the systems
    // nested in it; it starts without particles.
    PUParticleSystem3D* clone();
    void copyAttributesTo(PUParticleSystem3D* system);
    // The particle system this one is nested in (its parent node), if any.
    PUParticleSystem3D* getParentParticleSystem() const;

    float getParticleSystemScaleVelocity() const { return scaleVelocity_; }
    void setParticleSystemScaleVelocity(float scale) { scaleVelocity_ = scale; }
    unsigned int getEmittedSystemQuota() const { return emittedSystemQuota_; }
    void setEmittedSystemQuota(unsigned int quota) { emittedSystemQuota_ = quota; }
    unsigned int getEmittedEmitterQuota() const { return emittedEmitterQuota_; }
    void setEmittedEmitterQuota(unsigned int quota) { emittedEmitterQuota_ = quota; }
    float getDefaultWidth() const { return defaultWidth_; }
    void setDefaultWidth(float width) { defaultWidth_ = width; }
    float getDefaultHeight() const { return defaultHeight_; }
    void setDefaultHeight(float height) { defaultHeight_ = height; }
    float getDefaultDepth() const { return defaultDepth_; }
    void setDefaultDepth(float depth) { defaultDepth_ = depth; }
    const std::string& getMaterialName() const { return materialName_; }
    void setMaterialName(const std::string& name);
    float getMaxVelocity() const { return maxVelocity_; }
    void setMaxVelocity(float velocity) { maxVelocity_ = velocity; }
    float getTimeElapsedSinceStart() const { return timeElapsed_; }
    bool isMarkedForEmission() const { return markedForEmission_; }
    void setMarkedForEmission(bool marked) { markedForEmission_ = marked; }
    // The world place, turn and scale of the system.
    Vec3 getDerivedPosition() const;
    Quaternion getDerivedOrientation() const;
    Vec3 getDerivedScale() const;
    // Turns the vector by the system's orientation.
    void rotationOffset(Vec3& offset) const;
    void calulateRotationOffset() {}

    void startParticleSystem() override;

protected:
    void simulate(float delta) override;

private:
    void emit(const PUEmitterDefinition& emitter, int technique, float delta, size_t emitterIndex);
    void affect(Particle3D& particle, float delta) const;
    void applyDefinition(std::shared_ptr<const PUSystemDefinition> definition);
    std::vector<PUParticleSystem3D*> nestedSystems() const;

    std::shared_ptr<const PUSystemDefinition> definition_;
    std::vector<float> emissionCarry_;
    float scaleVelocity_ = 1.0f;
    unsigned int emittedSystemQuota_ = 0;
    unsigned int emittedEmitterQuota_ = 0;
    float defaultWidth_ = 10.0f;
    float defaultHeight_ = 10.0f;
    float defaultDepth_ = 10.0f;
    std::string materialName_;
    float maxVelocity_ = 1e30f;
    float timeElapsed_ = 0.0f;
    bool markedForEmission_ = false;
    bool emittersRemoved_ = false;
};

} // namespace cocos2d
