/*
 * Keeps a tree of bones and works out their world transforms. A skeleton holds a flat list of
 * bones and a second list of those without a parent; updateBoneMatrix starts at these roots and
 * each bone passes its result down to its children. Link parents before calling addBone, which
 * decides only once whether a bone is a root.
 */
#include "3d/Skeleton3D.h"

namespace cocos2d {

Bone3D* Bone3D::create(const std::string& name) {
    auto* bone = new Bone3D();
    bone->name_ = name;
    bone->autorelease();
    return bone;
}

void Bone3D::addChildBone(Bone3D* child) {
    if (!child || children_.contains(child)) return;
    children_.pushBack(child);
    child->setParentBone(this);
}

void Bone3D::updateWorldMat(const Mat4& parentWorld) {
    // The parent's matrix goes on the left, and world_ must be ready before the children use it.
    world_ = parentWorld * local_;
    for (Bone3D* child : children_) child->updateWorldMat(world_);
}

Skeleton3D* Skeleton3D::create() {
    auto* skeleton = new Skeleton3D();
    skeleton->autorelease();
    return skeleton;
}

void Skeleton3D::removeAllBones() {
    bones_.clear();
    roots_.clear();
}

void Skeleton3D::addBone(Bone3D* bone) {
    if (!bone || bones_.contains(bone)) return;
    bones_.pushBack(bone);
    if (!bone->getParentBone()) roots_.pushBack(bone);
}

Bone3D* Skeleton3D::getBoneByName(const std::string& name) const {
    for (Bone3D* bone : bones_) {
        if (bone->getName() == name) return bone;
    }
    return nullptr;
}

Bone3D* Skeleton3D::getRootBone(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= roots_.size()) return nullptr;
    return roots_.at(static_cast<size_t>(index));
}

Bone3D* Skeleton3D::getBoneByIndex(unsigned int index) const {
    if (index >= bones_.size()) return nullptr;
    return bones_.at(index);
}

void Skeleton3D::updateBoneMatrix() {
    for (Bone3D* root : roots_) root->updateWorldMat(Mat4::IDENTITY);
}

// Indexes follow the order in which bones were added.
int Skeleton3D::getBoneIndex(Bone3D* bone) const {
    for (size_t i = 0; i < bones_.size(); ++i) {
        if (bones_.at(i) == bone) return static_cast<int>(i);
    }
    return -1;
}

} // namespace cocos2d
