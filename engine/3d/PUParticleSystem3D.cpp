/*
 * Turns particle-script text into plain definitions and plays them as a particle system. The
 * loader takes the block tree from ParticleScriptReader, and the helpers fill in techniques,
 * emitters, affectors and materials from it; a bad value is reported with its line. A loaded
 * definition is constant and shared, so clones point at the same one while holding their own
 * particles and emission remainders. One has to be applied before a step can emit. A step ages the
 * particles, lets the affectors act, moves them, and then emits new ones.
 */
#include "3d/PUParticleSystem3D.h"

#include "app/Director.h"
#include "base/Log.h"
#include "base/RandomSource.h"
#include "files/FileUtils.h"
#include "resources/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace cocos2d {

namespace {

constexpr float puMaxRate = 1.0e6f;

// Accepts a word only when strtod consumes the whole of it, so "12" passes and "12px" fails. The
// limit of 1e30 lies inside float's range, which keeps the cast from overflowing. `out` is written
// only on success.
bool puNumber(const std::string& text, float* out) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || std::fabs(value) > 1.0e30) {
        return false;
    }
    *out = static_cast<float>(value);
    return true;
}

// Reads `count` numbers of a property; a missing or bad one is an error.
class PUValues {
public:
    PUValues(const ScriptBlock::Property& property, std::string* error) : property_(property), error_(error) {}

    // Surplus values are ignored. The numbers are stored one by one, so a bad third value leaves
    // the first two already written.
    bool numbers(size_t count, float* out) const {
        if (property_.values.size() < count) return fail("too few values");
        for (size_t i = 0; i < count; ++i) {
            if (!puNumber(property_.values[i], &out[i])) return fail("bad number \"" + property_.values[i] + "\"");
        }
        return true;
    }
    // The number lands in `out` before its range is tested, so after a failure the target may hold
    // the rejected value. Callers therefore have to abandon the whole read.
    bool nonNegative(float* out, float limit) const {
        if (!numbers(1, out)) return false;
        if (*out < 0.0f || *out > limit) return fail("value out of range");
        return true;
    }

private:
    // Returns false in every case, so a check can report and leave in one statement.
    bool fail(const std::string& what) const {
        *error_ = "line " + std::to_string(property_.line) + ": \"" + property_.key + "\": " + what;
        return false;
    }
    const ScriptBlock::Property& property_;
    std::string* error_;
};

void skipBlock(const ScriptBlock& block) {
    log("PUParticleSystem3D: skipping the unknown block \"%s\" (line %d)", block.type.c_str(), block.line);
}

// Starts from an emitter holding its defaults, so a script states only what differs. A kind other
// than "Box" or "SphereSurface", or none, leaves the shape as it was, and unknown property keys
// pass without a log line.
bool readEmitter(const ScriptBlock& block, PUEmitterDefinition* emitter, std::string* error) {
    const std::string kind = block.names.empty() ? std::string() : block.names[0];
    if (kind == "Box") emitter->shape = PUEmitterDefinition::Shape::BOX;
    if (kind == "SphereSurface") emitter->shape = PUEmitterDefinition::Shape::SPHERE_SURFACE;
    for (const ScriptBlock& inner : block.blocks) skipBlock(inner);
    for (const ScriptBlock::Property& property : block.properties) {
        const PUValues values(property, error);
        const std::string& key = property.key;
        float v[4];
        bool ok = true;
        if (key == "emission_rate") ok = values.nonNegative(&emitter->rate, puMaxRate);
        if (key == "time_to_live") ok = values.nonNegative(&emitter->timeToLive, 1.0e6f);
        if (key == "velocity") ok = values.numbers(1, &emitter->velocity);
        if (key == "angle") ok = values.numbers(1, &emitter->angle);
        // The assignment inside the condition does two jobs: it guards the use of `v`, which is
        // filled only when the read succeeds, and it carries a failure to the `ok` test at the end
        // of the loop.
        if (key == "direction" && (ok = values.numbers(3, v))) emitter->direction = Vec3(v[0], v[1], v[2]);
        if (key == "colour" && (ok = values.numbers(4, v))) emitter->colour = Color4F(v[0], v[1], v[2], v[3]);
        // Properties apply in script order, so a later "particle_width" overrides the width set
        // here, and this overrides an earlier one.
        if (key == "all_particle_dimensions" && (ok = values.nonNegative(v, 1.0e6f))) emitter->width = emitter->height = v[0];
        if (key == "particle_width") ok = values.nonNegative(&emitter->width, 1.0e6f);
        if (key == "particle_height") ok = values.nonNegative(&emitter->height, 1.0e6f);
        if (key == "box_width") ok = values.nonNegative(&emitter->boxSize.x, 1.0e6f);
        if (key == "box_height") ok = values.nonNegative(&emitter->boxSize.y, 1.0e6f);
        if (key == "box_depth") ok = values.nonNegative(&emitter->boxSize.z, 1.0e6f);
        if (key == "sphere_surface_em_radius") ok = values.nonNegative(&emitter->radius, 1.0e6f);
        if (!ok) return false;
    }
    return true;
}

// An unknown kind is no error: the function returns true with `known` false and `affector`
// untouched, and the caller logs the block and drops it.
bool readAffector(const ScriptBlock& block, PUAffectorDefinition* affector, bool* known, std::string* error) {
    const std::string kind = block.names.empty() ? std::string() : block.names[0];
    *known = kind == "LinearForce" || kind == "Scale" || kind == "Colour";
    if (!*known) return true;
    affector->kind = kind == "LinearForce" ? PUAffectorDefinition::Kind::LINEAR_FORCE
                     : kind == "Scale"     ? PUAffectorDefinition::Kind::SCALE
                                           : PUAffectorDefinition::Kind::COLOUR;
    for (const ScriptBlock& inner : block.blocks) skipBlock(inner);
    for (const ScriptBlock::Property& property : block.properties) {
        const PUValues values(property, error);
        float v[5];
        bool ok = true;
        if (property.key == "force_vector" && (ok = values.numbers(3, v))) affector->force = Vec3(v[0], v[1], v[2]);
        if (property.key == "xyz_scale") ok = values.numbers(1, &affector->scale);
        if (property.key == "time_colour" && (ok = values.numbers(5, v))) {
            // The time is compared with a share of the particle's life, hence the clamp: a stop
            // written at 1.5 counts as 1.
            affector->colours.emplace_back(std::clamp(v[0], 0.0f, 1.0f), Color4F(v[1], v[2], v[3], v[4]));
        }
        if (!ok) return false;
    }
    // affect() walks the stops in ascending order and relies on this sort. Being stable, it keeps
    // stops of equal time in script order.
    std::stable_sort(affector->colours.begin(), affector->colours.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return true;
}

bool readTechnique(const ScriptBlock& block, PUTechniqueDefinition* technique, std::string* error) {
    for (const ScriptBlock::Property& property : block.properties) {
        const PUValues values(property, error);
        float quota = 0.0f;
        bool ok = true;
        // The quota is read as a float and then cut to a whole number, so 12.7 becomes 12.
        if (property.key == "visual_particle_quota" && (ok = values.nonNegative(&quota, ParticleSystem3D::maxQuota))) {
            technique->quota = static_cast<unsigned int>(quota);
        }
        if (property.key == "material" && !property.values.empty()) technique->material = property.values[0];
        if (property.key == "default_particle_width") ok = values.nonNegative(&technique->defaultWidth, 1.0e6f);
        if (property.key == "default_particle_height") ok = values.nonNegative(&technique->defaultHeight, 1.0e6f);
        if (property.key == "default_particle_depth") ok = values.nonNegative(&technique->defaultDepth, 1.0e6f);
        if (!ok) return false;
    }
    for (const ScriptBlock& inner : block.blocks) {
        if (inner.type == "emitter") {
            // The emitter is filled in place. The pointer to it stays valid because nothing is
            // added to the list while readEmitter() runs.
            technique->emitters.emplace_back();
            if (!readEmitter(inner, &technique->emitters.back(), error)) return false;
        } else if (inner.type == "affector") {
            // Built aside rather than in the list, since an unknown kind must not leave a default
            // affector behind.
            PUAffectorDefinition affector;
            bool known = false;
            if (!readAffector(inner, &affector, &known, error)) return false;
            if (known) {
                technique->affectors.push_back(affector);
            } else {
                skipBlock(inner);
            }
        } else if (inner.type != "renderer") {
            // A "renderer" block is passed over without a log line; nothing in it is read.
            skipBlock(inner);
        }
    }
    return true;
}

// Any word other than "add" gives non-premultiplied alpha, so an unfamiliar blend name does not
// fail the read.
BlendFunc sceneBlend(const std::string& name) {
    if (name == "add") return BlendFunc::ADDITIVE;
    if (name == "alpha_blend") return BlendFunc::ALPHA_NON_PREMULTIPLIED;
    return BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

// The first value of the key anywhere in the block or the blocks inside it.
const ScriptBlock::Property* findDeep(const ScriptBlock& block, const std::string& key) {
    // The block's own properties come first, then the inner blocks, depth first. In "material m {
    // pass { texture a.png } }" a search for "texture" finds nothing at the top and succeeds
    // inside "pass". The result points into `block` and must not outlive it.
    for (const ScriptBlock::Property& property : block.properties) {
        if (property.key == key && !property.values.empty()) return &property;
    }
    for (const ScriptBlock& inner : block.blocks) {
        if (const ScriptBlock::Property* found = findDeep(inner, key)) return found;
    }
    return nullptr;
}

// The text of a system or material script; false with why not: "missing",
// or the file there and the cause it cannot be read (one larger than a
// script may be is refused unread).
bool readPUFile(const std::string& name, std::string* text, std::string* error) {
    FileReadFailure failure;
    const size_t limit = ParticleScriptReader::maxTextSize;
    if (FileUtils::getInstance()->readTextFromFile(name, text, &failure, limit)) return true;
    *error = failure.missing ? "missing" : failure.message();
    return false;
}

// Keeps the trailing slash so that a file name can be appended directly: "fx/fire.material" gives
// "fx/", and a bare "fire.material" gives an empty folder.
std::string puFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Unit vector around `axis` within `degrees`, from the shared random source.
Vec3 randomWithinCone(const Vec3& axis, float degrees) {
    // A zero axis has no direction to normalize, so it falls back to straight up.
    const Vec3 d = axis.length() > 0.0f ? axis.getNormalized() : Vec3(0.0f, 1.0f, 0.0f);
    // theta is the tilt away from the axis and phi the turn around it. Separate statements fix the
    // order of the two draws, on which a repeatable seeded sequence depends.
    const float theta = rand_0_1() * degrees * 3.14159265f / 180.0f;
    const float phi = rand_0_1() * 2.0f * 3.14159265f;
    // The helper must not be parallel to d, or the cross product would vanish. For d = (0, 1, 0),
    // |d.y| is 1, so the x axis is taken, giving u = (0, 0, 1) and v = (1, 0, 0).
    const Vec3 helper = std::fabs(d.y) < 0.9f ? Vec3(0.0f, 1.0f, 0.0f) : Vec3(1.0f, 0.0f, 0.0f);
    const Vec3 u = helper.cross(d).getNormalized();
    const Vec3 v = d.cross(u);
    return (d * std::cos(theta) + (u * std::cos(phi) + v * std::sin(phi)) * std::sin(theta)).getNormalized();
}

} // namespace

// Fills a local definition and hands it over only at the end, so a failed read leaves `system` as
// it was. The first "system" block counts; later ones are logged and skipped like unknown blocks.
bool PUScriptLoader::readSystem(const std::string& text, PUSystemDefinition* system, std::string* error) {
    std::vector<ScriptBlock> blocks;
    if (!ParticleScriptReader::read(text, &blocks, error)) return false;
    const ScriptBlock* found = nullptr;
    for (const ScriptBlock& block : blocks) {
        if (block.type == "system" && !found) {
            found = &block;
        } else {
            skipBlock(block);
        }
    }
    if (!found) {
        *error = "no system block";
        return false;
    }
    PUSystemDefinition read;
    read.name = found->names.empty() ? std::string() : found->names[0];
    for (const ScriptBlock& inner : found->blocks) {
        if (inner.type != "technique") {
            skipBlock(inner);
            continue;
        }
        // A technique's place in this list becomes the index its particles carry, by which
        // affect() finds their affectors.
        read.techniques.emplace_back();
        if (!readTechnique(inner, &read.techniques.back(), error)) return false;
    }
    *system = std::move(read);
    return true;
}

// Only the parse can fail, and it runs before the first material is added, so a failure leaves the
// list unchanged. A material without "texture" or "scene_blend" keeps the empty path or the
// default blend.
bool PUScriptLoader::readMaterials(const std::string& text, const std::string& folder,
                                   std::vector<PUMaterialDefinition>* materials, std::string* error) {
    std::vector<ScriptBlock> blocks;
    if (!ParticleScriptReader::read(text, &blocks, error)) return false;
    for (const ScriptBlock& block : blocks) {
        if (block.type != "material") {
            skipBlock(block);
            continue;
        }
        PUMaterialDefinition material;
        material.name = block.names.empty() ? std::string() : block.names[0];
        // The two parts are simply joined, so `folder` has to end in a slash, as puFolderOf()
        // leaves it, or be empty.
        if (const ScriptBlock::Property* texture = findDeep(block, "texture")) material.texture = folder + texture->values[0];
        if (const ScriptBlock::Property* blend = findDeep(block, "scene_blend")) material.blend = sceneBlend(blend->values[0]);
        materials->push_back(material);
    }
    return true;
}

// autorelease() passes the new reference to the pool, so a caller who wants to keep the system
// retains it or adds it to a parent node.
PUParticleSystem3D* PUParticleSystem3D::create() {
    auto* system = new PUParticleSystem3D();
    system->autorelease();
    return system;
}

PUParticleSystem3D* PUParticleSystem3D::create(const std::string& filePath) {
    auto* system = new PUParticleSystem3D();
    if (!system->initWithFilePath(filePath)) {
        // The object has not been given to the autorelease pool yet, so it is deleted directly;
        // after autorelease() this would free it twice.
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

PUParticleSystem3D* PUParticleSystem3D::create(const std::string& filePath, const std::string& materialPath) {
    auto* system = new PUParticleSystem3D();
    if (!system->initWithFilePathAndMaterialPath(filePath, materialPath)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

// The empty material path means that no material file is read: the definition then has no
// materials, and the technique's material name finds no texture.
bool PUParticleSystem3D::initSystem(const std::string& filePath) { return initWithFilePathAndMaterialPath(filePath, ""); }

bool PUParticleSystem3D::initWithFilePath(const std::string& filePath) { return initSystem(filePath); }

// Both files are read into a fresh definition that is applied only when everything succeeded, so a
// failure leaves the system's current definition and particles alone.
bool PUParticleSystem3D::initWithFilePathAndMaterialPath(const std::string& filePath, const std::string& materialPath) {
    FileUtils* files = FileUtils::getInstance();
    auto definition = std::make_shared<PUSystemDefinition>();
    std::string error;
    std::string text;
    if (!readPUFile(filePath, &text, &error) || !PUScriptLoader::readSystem(text, definition.get(), &error)) {
        log("PUParticleSystem3D: cannot load \"%s\": %s", filePath.c_str(), error.c_str());
        return false;
    }
    if (!materialPath.empty()) {
        // Textures are relative to the folder where the material file was really found, which the
        // file lookup may place elsewhere than the path passed in.
        const std::string fullPath = files->fullPathForFilename(materialPath);
        if (!readPUFile(materialPath, &text, &error) ||
            !PUScriptLoader::readMaterials(text, puFolderOf(fullPath), &definition->materials, &error)) {
            log("PUParticleSystem3D: cannot load the materials \"%s\": %s", materialPath.c_str(), error.c_str());
            return false;
        }
    }
    applyDefinition(definition);
    return true;
}

// Live particles are dropped because their technique indices refer to the previous definition. The
// techniques share one pool as large as their quotas together, for example 500 + 200 = 700.
void PUParticleSystem3D::applyDefinition(std::shared_ptr<const PUSystemDefinition> definition) {
    definition_ = std::move(definition);
    particles_.clear();
    unsigned int quota = 0;
    size_t emitters = 0;
    for (const PUTechniqueDefinition& technique : definition_->techniques) {
        quota += technique.quota;
        emitters += technique.emitters.size();
    }
    setParticleQuota(definition_->techniques.empty() ? 0 : quota);
    // One remainder per emitter, counted across all techniques in the same order in which
    // simulate() numbers them, so emit() stays within the list.
    emissionCarry_.assign(emitters, 0.0f);
    if (!definition_->techniques.empty()) {
        // The first technique's default sizes and material serve the whole system, including
        // particles of later techniques. setMaterialName() searches definition_, so it has to run
        // after that is set.
        const PUTechniqueDefinition& first = definition_->techniques.front();
        defaultWidth_ = first.defaultWidth;
        defaultHeight_ = first.defaultHeight;
        defaultDepth_ = first.defaultDepth;
        setMaterialName(first.material);
    }
}

// The texture is cleared first, so a name without a match leaves the system without one, while the
// blend stays as it was. The loop does not stop at a match: of several materials with the same
// name, the last decides the blend.
void PUParticleSystem3D::setMaterialName(const std::string& name) {
    materialName_ = name;
    setTexture(nullptr);
    if (!definition_) return;
    for (const PUMaterialDefinition& material : definition_->materials) {
        if (material.name != name) continue;
        blend_ = material.blend;
        if (!material.texture.empty()) setTexture(Director::getInstance()->getTextureCache()->addImage(material.texture));
    }
}

void PUParticleSystem3D::startParticleSystem() {
    // The clock restarts only from STOP, so starting again after a pause continues the elapsed
    // time. The state is tested before the base class acts on the start.
    if (state_ == State::STOP) timeElapsed_ = 0.0f;
    ParticleSystem3D::startParticleSystem();
}

// The system steps, then the systems nested in it, each by its own state.
void PUParticleSystem3D::forceUpdate(float delta) {
    // A NaN or infinite delta would spread into ages and positions, and a negative one would run
    // them backwards, so neither reaches simulate().
    if (enabled_ && state_ != State::PAUSE && delta > 0.0f && std::isfinite(delta)) simulate(delta);
    for (PUParticleSystem3D* nested : nestedSystems()) nested->forceUpdate(delta);
}

// Only direct children count, so a system below a plain node is not found. Deeper nesting is
// reached because forceUpdate() and clone() recurse. The pointers are borrowed and not retained.
std::vector<PUParticleSystem3D*> PUParticleSystem3D::nestedSystems() const {
    std::vector<PUParticleSystem3D*> nested;
    for (Node* child : getChildren()) {
        if (auto* system = dynamic_cast<PUParticleSystem3D*>(child)) nested.push_back(system);
    }
    return nested;
}

// The definition is constant and may be shared with clones, so its emitters cannot be erased; a
// flag on this system turns them off instead. Particles already alive carry on.
void PUParticleSystem3D::removeAllEmitter() { emittersRemoved_ = true; }

// Emission comes last, so new particles keep their starting place for this step and are first aged
// and moved in the next. It needs the RUNNING state, while existing particles are stepped whatever
// the state.
void PUParticleSystem3D::simulate(float delta) {
    timeElapsed_ += delta;
    ageParticles(delta);
    for (Particle3D& particle : particles_) affect(particle, delta);
    if (state_ != State::RUNNING || !definition_ || emittersRemoved_) return;
    size_t emitterIndex = 0;
    for (size_t t = 0; t < definition_->techniques.size(); ++t) {
        for (const PUEmitterDefinition& emitter : definition_->techniques[t].emitters) {
            emit(emitter, static_cast<int>(t), delta, emitterIndex++);
        }
    }
}

void PUParticleSystem3D::emit(const PUEmitterDefinition& emitter, int technique, float delta, size_t emitterIndex) {
    float& carry = emissionCarry_[emitterIndex];
    // With a rate of 10 and a delta of 0.25 the carry grows from 0 to 2.5: two particles come out
    // and 0.5 waits for the next step. Without the remainder, an emitter yielding less than one
    // particle per step would never emit.
    carry += emitter.rate * delta;
    // The inner min keeps the unsigned subtraction from wrapping if the pool ever holds more than
    // the quota. With 498 of 500 in use, room is 2.
    const float room = static_cast<float>(quota_ - std::min<size_t>(quota_, particles_.size()));
    const auto count = static_cast<size_t>(std::min(std::floor(carry), room));
    // While the pool is full, the unspent carry would pile up and burst out once room appears. It
    // is capped at one step's worth plus one: at 2.5 per step it stops at 3.5.
    carry = std::min(carry - static_cast<float>(count), 1.0f + emitter.rate * delta);
    const Mat4 world = getNodeToWorldTransform();
    for (size_t i = 0; i < count; ++i) {
        Particle3D particle;
        Vec3 offset;
        if (emitter.shape == PUEmitterDefinition::Shape::BOX) {
            // The box is centred on the node: a "box_width" of 4 gives offsets from -2 to 2.
            offset = Vec3(rand_minus1_1() * emitter.boxSize.x / 2, rand_minus1_1() * emitter.boxSize.y / 2,
                          rand_minus1_1() * emitter.boxSize.z / 2);
        } else if (emitter.shape == PUEmitterDefinition::Shape::SPHERE_SURFACE) {
            // A tilt of up to 180 degrees takes in all directions, and scaling the unit vector
            // puts the point at `radius` from the centre.
            offset = randomWithinCone(Vec3(0.0f, 1.0f, 0.0f), 180.0f) * emitter.radius;
        }
        Vec3 velocity = randomWithinCone(emitter.direction, emitter.angle) * (emitter.velocity * scaleVelocity_);
        // The limit applies to the starting speed, after scaling and before the world transform.
        // Affectors may push a particle beyond it later.
        if (velocity.length() > maxVelocity_) velocity = velocity.getNormalized() * maxVelocity_;
        // Without keepLocal_ the particle is converted to world space once, at birth, so later
        // moves of the node do not alter its stored position. The velocity is a direction and must
        // not pick up the node's translation, hence transformVector.
        particle.position = keepLocal_ ? offset : world.transformPoint(offset);
        particle.velocity = keepLocal_ ? velocity : world.transformVector(velocity);
        particle.colour = emitter.colour;
        particle.width = emitter.width > 0.0f ? emitter.width : defaultWidth_;
        particle.height = emitter.height > 0.0f ? emitter.height : defaultHeight_;
        particle.timeToLive = emitter.timeToLive;
        particle.technique = technique;
        particles_.push_back(particle);
    }
}

void PUParticleSystem3D::affect(Particle3D& particle, float delta) const {
    // The cast turns a negative index into a huge one, so a single comparison rejects it along
    // with indices past the end. Such a particle still moves, only without affectors.
    if (definition_ && static_cast<size_t>(particle.technique) < definition_->techniques.size()) {
        for (const PUAffectorDefinition& affector : definition_->techniques[static_cast<size_t>(particle.technique)].affectors) {
            switch (affector.kind) {
            case PUAffectorDefinition::Kind::LINEAR_FORCE: particle.velocity += affector.force * delta; break;
            case PUAffectorDefinition::Kind::SCALE:
                // The size changes by a fixed amount per second and stops at zero: width 10 with
                // scale -4 and a delta of 0.5 gives 8.
                particle.width = std::max(0.0f, particle.width + affector.scale * delta);
                particle.height = std::max(0.0f, particle.height + affector.scale * delta);
                break;
            case PUAffectorDefinition::Kind::COLOUR: {
                // A lifetime of zero counts as fully lived, which avoids the division by zero.
                const float share = particle.timeToLive > 0.0f ? particle.age / particle.timeToLive : 1.0f;
                const auto& stops = affector.colours;
                if (stops.empty()) break;
                size_t next = 0;
                while (next < stops.size() && stops[next].first < share) ++next;
                // `next` is the first stop not earlier than the share. At 0 the share has not
                // passed the first stop, and at the list's size it is past the last; both ends
                // hold their colour instead of extrapolating.
                if (next == 0 || next == stops.size()) {
                    particle.colour = stops[next == 0 ? 0 : stops.size() - 1].second;
                    break;
                }
                const auto& a = stops[next - 1];
                const auto& b = stops[next];
                // Between stops at 0.5 and 1.0, a share of 0.75 gives f = 0.25 / 0.5 = 0.5,
                // halfway between the two colours.
                const float f = b.first > a.first ? (share - a.first) / (b.first - a.first) : 1.0f;
                particle.colour = Color4F(a.second.r + (b.second.r - a.second.r) * f, a.second.g + (b.second.g - a.second.g) * f,
                                          a.second.b + (b.second.b - a.second.b) * f, a.second.a + (b.second.a - a.second.a) * f);
                break;
            }
            }
        }
    }
    // Runs after the affectors, so a force applied in this step already shows in this step's
    // movement.
    particle.position += particle.velocity * delta;
}

// A copy of the system's attributes with copies of the systems nested in
// it (each at its place), without particles.
PUParticleSystem3D* PUParticleSystem3D::clone() {
    PUParticleSystem3D* copy = create();
    copyAttributesTo(copy);
    for (PUParticleSystem3D* nested : nestedSystems()) {
        PUParticleSystem3D* nestedCopy = nested->clone();
        // copyAttributesTo() does not touch the node's transform, so it is carried over here for
        // nested systems. The outermost copy gets no transform from this call, and placing it is
        // up to the caller.
        nestedCopy->setPosition3D(nested->getPosition3D());
        nestedCopy->setRotationQuat(nested->getRotationQuat());
        nestedCopy->setScaleX(nested->getScaleX());
        nestedCopy->setScaleY(nested->getScaleY());
        nestedCopy->setScaleZ(nested->getScaleZ());
        copy->addChild(nestedCopy, nested->getLocalZOrder(), nested->getTag());
    }
    return copy;
}

void PUParticleSystem3D::copyAttributesTo(PUParticleSystem3D* system) {
    if (!system || system == this) return;
    // Has to come first: applyDefinition() resets the quota, default sizes and material name to
    // the script's values, and the lines below then put back those set at run time. It also drops
    // the target's particles.
    if (definition_) system->applyDefinition(definition_);
    system->setParticleQuota(quota_);
    system->setKeepLocal(keepLocal_);
    system->setBlendFunc(blend_);
    system->setEnabled(enabled_);
    system->scaleVelocity_ = scaleVelocity_;
    system->emittedSystemQuota_ = emittedSystemQuota_;
    system->emittedEmitterQuota_ = emittedEmitterQuota_;
    system->defaultWidth_ = defaultWidth_;
    system->defaultHeight_ = defaultHeight_;
    system->defaultDepth_ = defaultDepth_;
    system->maxVelocity_ = maxVelocity_;
    system->markedForEmission_ = markedForEmission_;
    system->emittersRemoved_ = emittersRemoved_;
    // Looks the name up in the target's own definition, by now the shared one, and so finds the
    // texture again.
    system->setMaterialName(materialName_);
}

// Looks at the immediate parent alone; no parent, or a node of another type, gives null.
PUParticleSystem3D* PUParticleSystem3D::getParentParticleSystem() const {
    return dynamic_cast<PUParticleSystem3D*>(const_cast<Node*>(getParent()));
}

Vec3 PUParticleSystem3D::getDerivedPosition() const { return getNodeToWorldTransform().transformPoint(Vec3()); }

Quaternion PUParticleSystem3D::getDerivedOrientation() const {
    Quaternion turn = getRotationQuat();
    // Each ancestor multiplies on the left, so the outermost turn is applied last: with parent P
    // and grandparent G the result is G * P * own.
    for (const Node* node = getParent(); node; node = node->getParent()) turn = node->getRotationQuat() * turn;
    return turn;
}

Vec3 PUParticleSystem3D::getDerivedScale() const {
    // Measures how long the unit axes become in world space: a parent scaled by 2 over an own
    // scale of (3, 1, 1) gives (6, 2, 2). Lengths have no sign, so mirroring does not show.
    const Mat4 world = getNodeToWorldTransform();
    return Vec3(world.transformVector(Vec3(1, 0, 0)).length(), world.transformVector(Vec3(0, 1, 0)).length(),
                world.transformVector(Vec3(0, 0, 1)).length());
}

// Changes `offset` in place. The turn includes the ancestors' rotations, but neither scale nor
// position enters, so the length is kept.
void PUParticleSystem3D::rotationOffset(Vec3& offset) const {
    offset = Mat4::createRotation(getDerivedOrientation()).transformVector(offset);
}

} // namespace cocos2d
