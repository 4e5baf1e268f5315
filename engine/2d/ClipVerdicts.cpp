/*
 * Answers whether a container hides a point, remembering answers in one map while at least one
 * scope is open. Scopes are only counted, so nested ones share the map and the last to close
 * empties it. Code that changes what a verdict depends on must call forget, as the map cannot
 * notice by itself.
 */
#include "2d/ClipVerdicts.h"

#include "2d/Node.h"
#include "2d/Scene.h"
#include "app/Director.h"
#include "app/GLView.h"
#include "math/AffineTransform.h"
#include "renderer/ScissorClip.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_map>

namespace cocos2d {

// True exactly while the map has entries, so forget costs one test when there is nothing to drop.
bool ClipVerdicts::kept_ = false;

namespace {

// A container and a point, the point by its bits (a point that is not a
// number finds its verdict too).
struct Asked {
    const Node* node;
    uint32_t x;
    uint32_t y;

    bool operator==(const Asked& other) const { return node == other.node && x == other.x && y == other.y; }
};

struct AskedHash {
    size_t operator()(const Asked& asked) const {
        const uint64_t point = (static_cast<uint64_t>(asked.x) << 32) | asked.y;
        return std::hash<const Node*>()(asked.node) ^ (std::hash<uint64_t>()(point) * 31);
    }
};

uint32_t bitsOf(float value) {
    uint32_t bits = 0;
    // Copying the bytes is the defined way to read a float's bits; a pointer cast would break the
    // aliasing rules.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

int openScopes = 0;
std::unordered_map<Asked, bool, AskedHash> verdicts;

} // namespace

ClipVerdicts::Scope::Scope() { ++openScopes; }

ClipVerdicts::Scope::~Scope() {
    if (--openScopes == 0) forget();
}

bool ClipVerdicts::clipsAwayAt(const Node* node, const Vec2& worldPoint) {
    if (openScopes == 0) return node->clipsAwayWhereDrawn(worldPoint, node->getNodeToWorldTransform());
    // The key holds the bare node address, so a verdict left after the node's death could answer
    // for a new node at that address.
    const Asked asked{node, bitsOf(worldPoint.x), bitsOf(worldPoint.y)};
    const auto found = verdicts.find(asked);
    if (found != verdicts.end()) return found->second;
    const bool verdict = node->clipsAwayWhereDrawn(worldPoint, node->getNodeToWorldTransform());
    verdicts.emplace(asked, verdict);
    kept_ = true;
    return verdict;
}

void ClipVerdicts::forgetAll() {
    verdicts.clear();
    kept_ = false;
}

// The window's pass of the running scene's default camera, into the
// viewport the director sets for it (see Director::setViewport).
bool ClipVerdicts::scissorHidesAt(const Mat4& nodeToWorld, const Size& size, const Vec2& worldPoint) {
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (!view) {
        AffineTransform affine;
        // The affine form keeps only the flat part of the transform, so depth and perspective play
        // no part without a view.
        GLToCGAffine(nodeToWorld.m, &affine);
        return !RectApplyAffineTransform(Rect(0, 0, size.width, size.height), affine).containsPoint(worldPoint);
    }
    const Scene* scene = director->getRunningScene();
    const Camera* camera = scene ? scene->getDefaultCamera() : nullptr;
    // Without a running scene or a default camera, the director's current projection stands in for
    // the pass's.
    const Mat4 projection =
        camera ? scene->getPassProjection(camera) : director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    const Size window = director->getWinSize();
    const PixelBox viewport = view->pixelsOfPoints(0, 0, window.width, window.height);
    return !ScissorClip::holdsPointShown(projection, nodeToWorld, size, viewport, worldPoint);
}

} // namespace cocos2d
