/*
 * Keeps a camera's projection and takes its view afresh from the node's place in the world each
 * time one is asked for, so moving the camera needs no extra call here. The window conversions and
 * the box test go through the product of the two matrices, the depth through the view alone. The
 * director supplies the window size and the default projection. onEnter registers the camera with
 * its scene; onExit and the destructor withdraw it, so scene_ does not outlast the registration.
 */
#include "2d/Camera.h"

#include "2d/ClipVerdicts.h"
#include "2d/Scene.h"
#include "3d/AABB.h"
#include "app/Director.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

Camera* Camera::_visitingCamera = nullptr;

namespace {

// The rotation whose matrix has the three unit axes as its columns.
Quaternion rotationOfAxes(const Vec3& x, const Vec3& y, const Vec3& z) {
    // The quaternion's w grows with the trace, so w serves as divisor only when the trace is
    // positive; otherwise the largest diagonal entry picks the component, which keeps the divisor
    // away from zero. The identity has trace 3, so s = 0.25 and w = 1. A half turn about x has the
    // diagonal 1, -1, -1, so s = 4 and q = (1, 0, 0, 0).
    const float trace = x.x + y.y + z.z;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = 0.5f / std::sqrt(trace + 1.0f);
        q.set((y.z - z.y) * s, (z.x - x.z) * s, (x.y - y.x) * s, 0.25f / s);
    } else if (x.x > y.y && x.x > z.z) {
        const float s = 2.0f * std::sqrt(1.0f + x.x - y.y - z.z);
        q.set(0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s);
    } else if (y.y > z.z) {
        const float s = 2.0f * std::sqrt(1.0f + y.y - x.x - z.z);
        q.set((y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s);
    } else {
        const float s = 2.0f * std::sqrt(1.0f + z.z - x.x - y.y);
        q.set((z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s);
    }
    q.normalize();
    return q;
}

Vec3 normalized(Vec3 v) {
    v.normalize();
    return v;
}

// The window's size in points, the viewport of the default projection.
Size windowSize() { return Director::getInstance()->getWinSize(); }

} // namespace

Camera* Camera::create() {
    auto* camera = new Camera();
    camera->initDefault();
    camera->setDepth(0);
    camera->autorelease();
    return camera;
}

Camera* Camera::createPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane) {
    auto* camera = new Camera();
    camera->initPerspective(fieldOfView, aspectRatio, nearPlane, farPlane);
    camera->autorelease();
    return camera;
}

Camera* Camera::createOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane) {
    auto* camera = new Camera();
    camera->initOrthographic(zoomX, zoomY, nearPlane, farPlane);
    camera->autorelease();
    return camera;
}

Camera* Camera::getDefaultCamera() {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? scene->getDefaultCamera() : nullptr;
}

Camera::Camera() = default;

Camera::~Camera() {
    if (_visitingCamera == this) _visitingCamera = nullptr;
    setScene(nullptr);
}

bool Camera::initDefault() {
    const Size size = windowSize();
    // Without a window size there is no aspect ratio to divide out, so the zoom of 0 selects the
    // identity projection.
    if (size.width <= 0.0f || size.height <= 0.0f) {
        initOrthographic(0.0f, 0.0f, -1024.0f, 1024.0f);
        return true;
    }
    if (Director::getInstance()->getProjection() == Director::Projection::_2D) {
        initOrthographic(size.width, size.height, -1024.0f, 1024.0f);
        setPosition3D(Vec3(0.0f, 0.0f, 0.0f));
        setRotation3D(Vec3(0.0f, 0.0f, 0.0f));
        return true;
    }
    const float zEye = Director::getInstance()->getZEye();
    // The far plane lies half a window height behind the plane z = 0. The position must be set
    // before lookAt, which reads it.
    initPerspective(60.0f, size.width / size.height, 10.0f, zEye + size.height / 2.0f);
    setPosition3D(Vec3(size.width / 2.0f, size.height / 2.0f, zEye));
    lookAt(Vec3(size.width / 2.0f, size.height / 2.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f));
    return true;
}

// A new projection may move the scissor boxes that touches meet.
bool Camera::initPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane) {
    ClipVerdicts::forget();
    projection_ = Mat4::createPerspective(fieldOfView, aspectRatio, nearPlane, farPlane);
    type_ = Type::PERSPECTIVE;
    return true;
}

// The view spans the zoom from the camera's place: a camera at the origin
// shows what the 2D projection shows.
bool Camera::initOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane) {
    ClipVerdicts::forget();
    if (zoomX > 0.0f && zoomY > 0.0f) {
        projection_ = Mat4::createOrthographicOffCenter(0.0f, zoomX, 0.0f, zoomY, nearPlane, farPlane);
    } else {
        projection_ = Mat4::IDENTITY;
    }
    type_ = Type::ORTHOGRAPHIC;
    return true;
}

void Camera::setDepth(int depth) {
    if (depth_ == depth) return;
    depth_ = depth;
    if (scene_) scene_->setCameraOrderDirty();
}

Mat4 Camera::getViewMatrix() const { return getNodeToWorldTransform().getInversed(); }

Mat4 Camera::getViewProjectionMatrix() const { return projection_ * getViewMatrix(); }

void Camera::setAdditionalProjection(const Mat4& matrix) {
    ClipVerdicts::forget();
    projection_ = projection_ * matrix;
}

Vec2 Camera::project(const Vec3& worldPoint) const {
    const Size size = windowSize();
    const float in[4] = {worldPoint.x, worldPoint.y, worldPoint.z, 1.0f};
    float clip[4];
    getViewProjectionMatrix().transform4(in, clip);
    // A w of 0 skips the division. In a 960 by 640 window, the divided point (0.5, 0.5) lands at
    // (720, 160), y being turned over to count from the top.
    if (clip[3] != 0.0f) {
        clip[0] /= clip[3];
        clip[1] /= clip[3];
    }
    return Vec2((clip[0] + 1.0f) * 0.5f * size.width, (1.0f - (clip[1] + 1.0f) * 0.5f) * size.height);
}

Vec3 Camera::unproject(const Vec3& windowPoint) const {
    Vec3 world;
    unproject(windowSize(), &windowPoint, &world);
    return world;
}

void Camera::unproject(const Size& viewport, const Vec3* windowPoint, Vec3* worldPoint) const {
    if (!windowPoint || !worldPoint) return;
    // Undoes project's window mapping: (720, 160) in 960 by 640 becomes (0.5, 0.5). A viewport
    // side of 0 gives the middle instead of a division by zero.
    const float in[4] = {viewport.width > 0.0f ? windowPoint->x / viewport.width * 2.0f - 1.0f : 0.0f,
                         viewport.height > 0.0f ? 1.0f - windowPoint->y / viewport.height * 2.0f : 0.0f,
                         windowPoint->z * 2.0f - 1.0f, 1.0f};
    float out[4];
    getViewProjectionMatrix().getInversed().transform4(in, out);
    const float w = out[3] != 0.0f ? out[3] : 1.0f;
    *worldPoint = Vec3(out[0] / w, out[1] / w, out[2] / w);
}

// A box is outside when all its corners lie beyond one clip plane.
bool Camera::isVisibleInFrustum(const AABB* box) const {
    if (!box) return false;
    const Mat4 clip = getViewProjectionMatrix();
    float corners[8][4];
    for (int i = 0; i < 8; ++i) {
        const float in[4] = {(i & 1) ? box->_max.x : box->_min.x, (i & 2) ? box->_max.y : box->_min.y,
                             (i & 4) ? box->_max.z : box->_min.z, 1.0f};
        clip.transform4(in, corners[i]);
    }
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            bool allOutside = true;
            // Comparing with w before any division keeps the test right for corners behind the
            // camera, where w is negative. On axis 0, side 1 asks x > w (past the right plane) and
            // side -1 asks -x > w (past the left); a corner exactly on a plane counts as inside.
            for (const auto& c : corners) allOutside = allOutside && side * c[axis] > c[3];
            if (allOutside) return false;
        }
    }
    return true;
}

float Camera::getDepthInView(const Mat4& transform) const {
    const Mat4 inView = getViewMatrix() * transform;
    // Element 14 is the z translation, and the camera looks down its own -z, so the sign is
    // turned: 500 units in front gives 500.
    return -inView.m[14];
}

void Camera::lookAt(const Vec3& target, const Vec3& up) {
    const Vec3 position = getPosition3D();
    // The z axis points from the target back to the camera, since the view runs along -z. An up
    // parallel to that line makes the cross product zero and leaves no x axis.
    const Vec3 zAxis = normalized(position - target);
    const Vec3 xAxis = normalized(normalized(up).cross(zAxis));
    const Vec3 yAxis = normalized(zAxis.cross(xAxis));
    setRotationQuat(rotationOfAxes(xAxis, yAxis, zAxis));
}

void Camera::setScene(Scene* scene) {
    if (scene_ == scene) return;
    // Leaves the old scene before joining the new one, so the camera is never registered with
    // both.
    if (scene_) scene_->removeCamera(this);
    scene_ = scene;
    if (scene_) scene_->addCamera(this);
}

void Camera::onEnter() {
    Node::onEnter();
    // Node's getScene is named outright because the camera's own override only returns scene_, the
    // registration being set here.
    setScene(Node::getScene());
}

void Camera::onExit() {
    setScene(nullptr);
    Node::onExit();
}

} // namespace cocos2d
