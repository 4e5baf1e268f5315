/*
 * Turns the contours of a display into vertex lists placed by a transform. Contours are added
 * first, each wrapped in a body that the detector's list holds. A later updateTransform places the
 * bodies again from the unchanged contour data, so placements never build on one another.
 */
#include "studio/armature/ColliderDetector.h"

#include "2d/CreateInitialised.h"
#include "studio/armature/Bone.h"

namespace cocostudio {

void ColliderBody::place(const cocos2d::Mat4& transform) {
    // Clearing keeps the vector's capacity, so placing the same contour again needs no new
    // allocation.
    calculated_.clear();
    for (const cocos2d::Vec2& vertex : contour_->vertexList) {
        const cocos2d::Vec3 placed = transform.transformPoint(cocos2d::Vec3(vertex.x, vertex.y, 0.0f));
        calculated_.emplace_back(placed.x, placed.y);
    }
}

ColliderDetector* ColliderDetector::create() {
    return cocos2d::createInitialised<ColliderDetector>(static_cast<bool (ColliderDetector::*)()>(&ColliderDetector::init));
}

ColliderDetector* ColliderDetector::create(Bone* bone) {
    return cocos2d::createInitialised<ColliderDetector>(
        static_cast<bool (ColliderDetector::*)(Bone*)>(&ColliderDetector::init), bone);
}

bool ColliderDetector::init(Bone* bone) {
    bone_ = bone;
    return true;
}

void ColliderDetector::setBone(Bone* bone) { bone_ = bone; }

Bone* ColliderDetector::getBone() const { return bone_.get(); }

void ColliderDetector::addContourData(ContourData* contour) {
    if (!contour) return;
    auto* body = new ColliderBody(contour);
    bodies_.pushBack(body);
    // The body starts with one reference and the list retains it, so this release leaves the list
    // as its owner and removeAll can free it.
    body->release();
}

void ColliderDetector::addContourDataList(const cocos2d::Vector<ContourData*>& contours) {
    for (ContourData* contour : contours) addContourData(contour);
}

void ColliderDetector::updateTransform(cocos2d::Mat4& transform) {
    for (ColliderBody* body : bodies_) body->place(transform);
}

} // namespace cocostudio
