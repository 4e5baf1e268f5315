#pragma once

#include "2d/Node.h"
#include "3d/AABB.h"
#include "3d/AttachNode.h"
#include "3d/Mesh.h"
#include "3d/ObjReader.h"
#include "3d/Skeleton3D.h"
#include "base/Map.h"
#include "base/Vector.h"

#include <functional>
#include <memory>
#include <string>

namespace cocos2d {

class Texture2D;

// A 3D model: a node drawing its meshes unlit in the 3D group of the
// renderer (the depth test on, culling as set). Models are read from
// Wavefront OBJ files with their material libraries, once per file
// (Sprite3DCache); every other model format fails to load with a log line.
class Sprite3D : public Node {
public:
    static Sprite3D* create();
    // Null (with a log line) when the model does not load.
    static Sprite3D* create(const std::string& modelPath);
    // The texture replaces every mesh's own.
    static Sprite3D* create(const std::string& modelPath, const std::string& texturePath);
    // Reads the model on a worker thread and calls back on the main thread in
    // a later frame with the new model (null when it did not load) and the
    // parameter given.
    using LoadCallback = std::function<void(Sprite3D*, void*)>;
    static void createAsync(const std::string& modelPath, const LoadCallback& callback, void* parameter);
    static void createAsync(const std::string& modelPath, const std::string& texturePath,
                            const LoadCallback& callback, void* parameter);

    Sprite3D();
    ~Sprite3D() override;

    bool initWithFile(const std::string& path);
    // Builds the meshes from the cached model of the path; false when the
    // path is not cached.
    bool loadFromCache(const std::string& path);

    void setCullFaceEnabled(bool enabled) { cullFaceEnabled_ = enabled; }
    void setCullFace(GLenum face) { cullFace_ = face; }
    unsigned int getLightMask() const { return lightMask_; }
    void setLightMask(unsigned int mask) { lightMask_ = mask; }
    void addMesh(Mesh* mesh);
    void removeAllAttachNode();
    // Meshes draw with the engine's unlit program whatever is asked.
    void genGLProgramState(bool useLight = false) {}
    Mesh* getMesh() const { return meshes_.empty() ? nullptr : meshes_.at(0); }
    ssize_t getMeshCount() const { return static_cast<ssize_t>(meshes_.size()); }
    void onAABBDirty() { aabbDirty_ = true; }
    Mesh* getMeshByIndex(int index) const;
    Mesh* getMeshByName(const std::string& name) const;
    const Vector<Mesh*>& getMeshes() const { return meshes_; }
    bool isForceDepthWrite() const { return forceDepthWrite_; }
    void setForceDepthWrite(bool force) { forceDepthWrite_ = force; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& blend);
    MeshIndexData* getMeshIndexData(const std::string& id) const;
    void removeAttachNode(const std::string& boneName);
    // The node that follows the bone, made on first use; null without the bone.
    AttachNode* getAttachNode(const std::string& boneName);
    Skeleton3D* getSkeleton() const { return skeleton_.get(); }
    void setTexture(Texture2D* texture);
    void setTexture(const std::string& path);
    // The box of the meshes in world space.
    AABB getAABB() const;

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    std::string getDescription() const override;

    // Meshes from a read model (textures through the texture cache).
    void buildMeshes(const ObjModel& model);

private:
    static Sprite3D* createFromModel(const std::string& fullPath, std::shared_ptr<const ObjModel> model,
                                     const std::string& texturePath);

    // The box of the meshes moved by the matrix.
    AABB meshesBox(const Mat4& transform) const;

    Vector<Mesh*> meshes_;
    RefPtr<Skeleton3D> skeleton_;
    Map<std::string, AttachNode*> attachments_;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    GLenum cullFace_ = GL_BACK;
    unsigned int lightMask_ = 0xFFFFFFFFu;
    bool cullFaceEnabled_ = true;
    bool forceDepthWrite_ = false;
    bool aabbDirty_ = true;
};

} // namespace cocos2d
