#pragma once

#include "2d/Node.h"

#include <vector>

namespace cocos2d {

class Camera;
class EventCustom;

// The root of a scene graph that the director runs: the window's size,
// placed by its corner. It has a default camera of its own (not a child) and
// draws once for each camera registered with it, in the order of depth.
class Scene : public Node {
public:
    static Scene* create();
    static Scene* createWithSize(const Size& size);
    Scene();
    ~Scene() override;

    bool init() override;
    virtual bool initWithSize(const Size& size);
    std::string getDescription() const override;

    virtual Camera* getDefaultCamera() const { return defaultCamera_; }
    // The cameras in drawing order (the default camera among them).
    const std::vector<Camera*>& getCameras();
    void setCameraOrderDirty() { cameraOrderDirty_ = true; }
    bool isCameraOrderDirty() const { return cameraOrderDirty_; }
    // The director's projection changed: the default camera follows it.
    void onProjectionChanged(EventCustom* event);
    // Draws the tree once per camera, clearing depth between the passes;
    // each pass draws the nodes whose mask shares a bit with the camera's flag.
    void render(Renderer* renderer);
    // The projection that the camera's pass draws with: its view and
    // projection, but the default camera's under a custom projection is the
    // director's.
    Mat4 getPassProjection(const Camera* camera) const;

    // Cameras register and unregister themselves (Camera::setScene).
    void addCamera(Camera* camera);
    void removeCamera(Camera* camera);

private:
    void renderPass(Renderer* renderer, Camera* camera, bool clearDepth);

    Camera* defaultCamera_ = nullptr;
    std::vector<Camera*> cameras_;
    bool cameraOrderDirty_ = true;
    // The director's count of projections when the default camera last
    // followed it.
    unsigned projectionSeen_ = 0;
};

} // namespace cocos2d
