#pragma once

#include "2d/Node.h"
#include "math/Mat4.h"

namespace cocos2d {

class AABB;
class Scene;

// The bits that a camera's flag and a node's camera mask share decide what
// the camera draws.
enum class CameraFlag : unsigned short {
    DEFAULT = 1,
    USER1 = 1 << 1,
    USER2 = 1 << 2,
    USER3 = 1 << 3,
    USER4 = 1 << 4,
    USER5 = 1 << 5,
    USER6 = 1 << 6,
    USER7 = 1 << 7,
    USER8 = 1 << 8,
};

// A point of view on a scene: a projection and, as the inverse of the
// camera's place in the world, a view. A scene draws once for each of its
// cameras, in the order of their depth.
class Camera : public Node {
public:
    enum class Type { PERSPECTIVE = 1, ORTHOGRAPHIC = 2 };

    // A camera set up as the director's projection is.
    static Camera* create();
    static Camera* createPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);
    static Camera* createOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane);
    // The running scene's default camera, or null.
    static Camera* getDefaultCamera();
    // The camera whose pass is drawing, null outside a scene's drawing.
    static const Camera* getVisitingCamera() { return _visitingCamera; }

    Camera();
    ~Camera() override;

    // The director's projection: an orthographic camera at the origin for the
    // 2D projection, else the perspective camera looking down at the window.
    bool initDefault();
    bool initPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);
    bool initOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane);

    Type getType() const { return type_; }
    unsigned short getCameraFlag() const { return flag_; }
    void setCameraFlag(unsigned short flag) { flag_ = flag; }
    int getDepth() const { return depth_; }
    void setDepth(int depth);

    const Mat4& getProjectionMatrix() const { return projection_; }
    Mat4 getViewMatrix() const;
    Mat4 getViewProjectionMatrix() const;
    // Multiplies the projection by the matrix.
    void setAdditionalProjection(const Mat4& matrix);

    // A world point in window coordinates (origin top left, as touches).
    Vec2 project(const Vec3& worldPoint) const;
    // A window point (origin top left; z from -1 near to 1 far) back into the
    // world, over the window's size or a given viewport size.
    Vec3 unproject(const Vec3& windowPoint) const;
    void unproject(const Size& viewport, const Vec3* windowPoint, Vec3* worldPoint) const;
    // Whether any part of the box lies inside the six planes of the view.
    bool isVisibleInFrustum(const AABB* box) const;
    // The depth of the transform's origin in front of the camera.
    float getDepthInView(const Mat4& transform) const;
    // Turns the camera to face the target from where it stands.
    virtual void lookAt(const Vec3& target, const Vec3& up);

    Scene* getScene() const override { return scene_; }
    // Moves the camera's registration to the scene (null: to none).
    void setScene(Scene* scene);

    void onEnter() override;
    void onExit() override;

    // Whether the camera draws a node of this mask.
    bool sees(unsigned short cameraMask) const { return (cameraMask & flag_) != 0; }
    // Drawing of a scene's passes sets this.
    static void setVisitingCamera(Camera* camera) { _visitingCamera = camera; }

private:
    static Camera* _visitingCamera;

    Scene* scene_ = nullptr;
    Mat4 projection_;
    Type type_ = Type::ORTHOGRAPHIC;
    unsigned short flag_ = 1;
    int depth_ = -1;
};

} // namespace cocos2d
