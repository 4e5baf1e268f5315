/*
 * Turns model data into a node that draws meshes. Loading asks Sprite3DCache for the shared model
 * first and reads the file only when it is absent; buildMeshes then makes this sprite's own Mesh
 * objects from it. The asynchronous path leaves the file reading to a worker and builds the sprite
 * in the finishing callback. When drawn, the sprite tests boxes against the camera and passes its
 * colour and culling settings to the meshes. Nodes attached to bones are ordinary children, also
 * kept by bone name in attachments_.
 */
#include "3d/Sprite3D.h"

#include "2d/Camera.h"
#include "3d/Sprite3DCache.h"
#include "app/Director.h"
#include "base/AsyncTaskPool.h"
#include "base/Log.h"
#include "files/FileUtils.h"
#include "renderer/GLProgram.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "resources/TextureCache.h"

#include <algorithm>

namespace cocos2d {

namespace {

// The attribute list of a read mesh's interleaved vertices.
std::vector<MeshVertexAttrib> objAttributes(const ObjMesh& mesh) {
    std::vector<MeshVertexAttrib> attributes;
    auto add = [&attributes](int size, int which) {
        // The last field is the attribute's size in bytes, 12 for three floats.
        attributes.push_back({size, GL_FLOAT, which, size * static_cast<int>(sizeof(float))});
    };
    // The order must match the interleaved data: position, normal, texture coordinate. With all
    // three a vertex takes 3 + 3 + 2 floats, 32 bytes; an absent part takes no room.
    add(3, GLProgram::VERTEX_ATTRIB_POSITION);
    if (mesh.hasNormals) add(3, GLProgram::VERTEX_ATTRIB_NORMAL);
    if (mesh.hasTexCoords) add(2, GLProgram::VERTEX_ATTRIB_TEX_COORD);
    return attributes;
}

// What an asynchronous load carries from the worker to the main thread.
struct AsyncModelLoad {
    std::string fullPath;
    std::string texturePath;
    Sprite3D::LoadCallback callback;
    void* parameter = nullptr;
    // Set before queueing on a cache hit, otherwise by the worker; still null at the end means the
    // load failed.
    std::shared_ptr<const ObjModel> model;
    std::string error;
};

} // namespace

Sprite3D* Sprite3D::create() {
    auto* sprite = new Sprite3D();
    sprite->autorelease();
    return sprite;
}

Sprite3D* Sprite3D::create(const std::string& modelPath) { return create(modelPath, std::string()); }

Sprite3D* Sprite3D::create(const std::string& modelPath, const std::string& texturePath) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(modelPath);
    std::shared_ptr<const ObjModel> model = Sprite3DCache::getInstance()->getSpriteData(fullPath);
    if (!model) {
        std::string error;
        // When the lookup finds no full path, the path is tried as given.
        model = Sprite3DCache::readModelFile(fullPath.empty() ? modelPath : fullPath, &error);
        if (!model) {
            log("Sprite3D: cannot load \"%s\": %s", modelPath.c_str(), error.c_str());
            return nullptr;
        }
    }
    return createFromModel(fullPath, std::move(model), texturePath);
}

Sprite3D* Sprite3D::createFromModel(const std::string& fullPath, std::shared_ptr<const ObjModel> model,
                                    const std::string& texturePath) {
    // Stored for the next sprite of the same path, which then skips reading and parsing.
    Sprite3DCache::getInstance()->addSpriteData(fullPath, model);
    Sprite3D* sprite = create();
    sprite->buildMeshes(*model);
    // Has to follow buildMeshes, since setTexture only reaches meshes that exist. It replaces the
    // textures named by the model's materials.
    if (!texturePath.empty()) sprite->setTexture(texturePath);
    return sprite;
}

void Sprite3D::createAsync(const std::string& modelPath, const LoadCallback& callback, void* parameter) {
    createAsync(modelPath, std::string(), callback, parameter);
}

void Sprite3D::createAsync(const std::string& modelPath, const std::string& texturePath,
                          const LoadCallback& callback, void* parameter) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(modelPath);
    // A raw pointer, because both the worker's function and the finishing one need it; the latter
    // takes ownership and frees it.
    auto* load = new AsyncModelLoad();
    load->fullPath = fullPath.empty() ? modelPath : fullPath;
    load->texturePath = texturePath;
    load->callback = callback;
    load->parameter = parameter;
    load->model = Sprite3DCache::getInstance()->getSpriteData(load->fullPath);
    // Captures nothing and gets the load through its data argument. The sprite is built here
    // rather than in the worker because making it touches the cache and the node classes.
    auto finish = [](void* data) {
        std::unique_ptr<AsyncModelLoad> done(static_cast<AsyncModelLoad*>(data));
        Sprite3D* sprite = nullptr;
        if (done->model) {
            sprite = createFromModel(done->fullPath, done->model, done->texturePath);
        } else {
            log("Sprite3D: cannot load \"%s\": %s", done->fullPath.c_str(), done->error.c_str());
        }
        // Called after a failure too, with a null sprite, so callers must check it.
        if (done->callback) done->callback(sprite, done->parameter);
    };
    auto work = [load] {
        // Skipped on a cache hit, which still goes through the pool so that the callback arrives
        // by the same route.
        if (!load->model) load->model = Sprite3DCache::readModelFile(load->fullPath, &load->error);
    };
    AsyncTaskPool::getInstance()->enqueue(AsyncTaskPool::TaskType::TASK_IO, finish, load, work);
}

// The skeleton starts without bones, so getAttachNode returns null until some are added.
Sprite3D::Sprite3D() : skeleton_(Skeleton3D::create()) {}

Sprite3D::~Sprite3D() = default;

// Fills this sprite instead of making a new one. On failure the meshes it had before stay as they
// were.
bool Sprite3D::initWithFile(const std::string& path) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (loadFromCache(path)) return true;
    std::string error;
    std::shared_ptr<const ObjModel> model = Sprite3DCache::readModelFile(fullPath.empty() ? path : fullPath, &error);
    if (!model) {
        log("Sprite3D: cannot load \"%s\": %s", path.c_str(), error.c_str());
        return false;
    }
    Sprite3DCache::getInstance()->addSpriteData(fullPath, model);
    buildMeshes(*model);
    return true;
}

bool Sprite3D::loadFromCache(const std::string& path) {
    std::shared_ptr<const ObjModel> model =
        Sprite3DCache::getInstance()->getSpriteData(FileUtils::getInstance()->fullPathForFilename(path));
    if (!model) return false;
    buildMeshes(*model);
    return true;
}

// Replaces the present meshes with one per mesh of the model. The model is only read, so several
// sprites can share it.
void Sprite3D::buildMeshes(const ObjModel& model) {
    meshes_.clear();
    for (const ObjMesh& objMesh : model.meshes) {
        MeshIndexData* data = MeshIndexData::create(objMesh.name, objMesh.vertices, objAttributes(objMesh), objMesh.indices);
        // A skipped mesh shifts the later indexes: if the second of three fails, the third is
        // found at index 1.
        if (!data) continue;
        Mesh* mesh = Mesh::create(objMesh.name, data);
        mesh->setMaterialColor(objMesh.material.diffuse);
        if (!objMesh.material.texturePath.empty()) mesh->setTexture(objMesh.material.texturePath);
        // A blend function set before loading carries over to the new meshes.
        mesh->setBlendFunc(blend_);
        meshes_.pushBack(mesh);
    }
    aabbDirty_ = true;
}

void Sprite3D::addMesh(Mesh* mesh) {
    if (mesh && !meshes_.contains(mesh)) meshes_.pushBack(mesh);
    aabbDirty_ = true;
}

void Sprite3D::removeAllAttachNode() {
    // The map is cleared only after the loop, so that it does not change while being walked.
    for (const auto& entry : attachments_) removeChild(entry.second);
    attachments_.clear();
}

Mesh* Sprite3D::getMeshByIndex(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= meshes_.size()) return nullptr;
    return meshes_.at(static_cast<size_t>(index));
}

Mesh* Sprite3D::getMeshByName(const std::string& name) const {
    for (Mesh* mesh : meshes_) {
        if (mesh->getName() == name) return mesh;
    }
    return nullptr;
}

// Meshes passed to addMesh later keep their own blend function; those made by buildMeshes take the
// stored one.
void Sprite3D::setBlendFunc(const BlendFunc& blend) {
    blend_ = blend;
    for (Mesh* mesh : meshes_) mesh->setBlendFunc(blend);
}

MeshIndexData* Sprite3D::getMeshIndexData(const std::string& id) const {
    for (Mesh* mesh : meshes_) {
        if (mesh->getMeshIndexData() && mesh->getMeshIndexData()->getId() == id) return mesh->getMeshIndexData();
    }
    return nullptr;
}

void Sprite3D::removeAttachNode(const std::string& boneName) {
    if (AttachNode* node = attachments_.at(boneName)) {
        // The child is removed while the map still holds the node, so the pointer stays valid for
        // the call.
        removeChild(node);
        attachments_.erase(boneName);
    }
}

// Makes the node on first request and returns the same one afterwards, so a bone name has at most
// one. Null when the skeleton has no such bone.
AttachNode* Sprite3D::getAttachNode(const std::string& boneName) {
    if (AttachNode* existing = attachments_.at(boneName)) return existing;
    Bone3D* bone = skeleton_->getBoneByName(boneName);
    if (!bone) return nullptr;
    AttachNode* node = AttachNode::create(bone);
    addChild(node);
    attachments_.insert(boneName, node);
    return node;
}

void Sprite3D::setTexture(Texture2D* texture) {
    for (Mesh* mesh : meshes_) mesh->setTexture(texture);
}

void Sprite3D::setTexture(const std::string& path) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(path);
    // If the image cannot be loaded, the meshes keep their textures.
    if (texture) setTexture(texture);
}

AABB Sprite3D::getAABB() const { return meshesBox(getNodeToWorldTransform()); }

// Merges the transformed boxes of the meshes: spans of 0 to 1 and 4 to 6 on an axis give 0 to 6.
// Without a usable mesh the result is a default box.
AABB Sprite3D::meshesBox(const Mat4& transform) const {
    bool any = false;
    AABB box;
    for (Mesh* mesh : meshes_) {
        if (!mesh->getMeshIndexData()) continue;
        const AABB moved = mesh->getAABB().transformed(transform);
        // The first box is taken as it is; merging it with the default box could let that one's
        // corners affect the result.
        box = any ? box.merged(moved) : moved;
        any = true;
    }
    return box;
}

// A model (and then each of its meshes) whose box lies outside the visiting
// camera's frustum queues nothing.
void Sprite3D::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    const Camera* camera = Camera::getVisitingCamera();
    // Without a visiting camera nothing is culled and the meshes are drawn untested.
    if (camera) {
        const AABB box = meshesBox(transform);
        if (!camera->isVisibleInFrustum(&box)) return;
    }
    Mesh::DrawSettings settings;
    settings.globalZOrder = getGlobalZOrder();
    const Color3B& colour = getDisplayedColor();
    // Colour bytes become fractions, 51 giving 0.2; the alpha comes from the displayed opacity.
    settings.nodeColour = Color4F(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, getDisplayedOpacity() / 255.0f);
    settings.cullEnabled = cullFaceEnabled_;
    settings.cullFace = cullFace_;
    settings.forceDepthWrite = forceDepthWrite_;
    for (Mesh* mesh : meshes_) {
        // With a single mesh its box is the model's box, already tested above, so a second test
        // would tell nothing new.
        if (camera && meshes_.size() > 1) {
            const AABB box = mesh->getAABB().transformed(transform);
            if (!camera->isVisibleInFrustum(&box)) continue;
        }
        mesh->draw(renderer, transform, settings);
    }
}

std::string Sprite3D::getDescription() const {
    return "<Sprite3D | Tag = " + std::to_string(getTag()) + ">";
}

} // namespace cocos2d
