#pragma once

#include "base/Ref.h"
#include "base/Vector.h"
#include "math/Mat4.h"

#include <string>

namespace cocos2d {

// One bone of a skeleton: its name, its parent and children, its local and
// world transforms.
class Bone3D : public Ref {
public:
    static Bone3D* create(const std::string& name);

    const std::string& getName() const { return name_; }
    Bone3D* getParentBone() const { return parent_; }
    void setParentBone(Bone3D* parent) { parent_ = parent; }
    const Vector<Bone3D*>& getChildBones() const { return children_; }
    void addChildBone(Bone3D* child);
    void removeAllChildBone() { children_.clear(); }
    void setLocalTransform(const Mat4& transform) { local_ = transform; }
    const Mat4& getWorldMat() const { return world_; }
    // The world transform of this bone and its children from the parent's.
    void updateWorldMat(const Mat4& parentWorld);

private:
    std::string name_;
    Bone3D* parent_ = nullptr; // the parent holds its children
    Vector<Bone3D*> children_;
    Mat4 local_;
    Mat4 world_;
};

// A model's bones: a flat list, the roots among them, lookups by name and
// index. The engine reads no skeletons from files; bones are added in code.
class Skeleton3D : public Ref {
public:
    static Skeleton3D* create();

    void removeAllBones();
    void addBone(Bone3D* bone);
    Bone3D* getBoneByName(const std::string& name) const;
    // Null past the lists.
    Bone3D* getRootBone(int index) const;
    Bone3D* getBoneByIndex(unsigned int index) const;
    void updateBoneMatrix();
    ssize_t getRootCount() const { return static_cast<ssize_t>(roots_.size()); }
    // -1 for a bone not in the skeleton.
    int getBoneIndex(Bone3D* bone) const;
    ssize_t getBoneCount() const { return static_cast<ssize_t>(bones_.size()); }

private:
    Vector<Bone3D*> bones_;
    Vector<Bone3D*> roots_;
};

} // namespace cocos2d
