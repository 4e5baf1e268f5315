#pragma once

#include "2d/Node.h"

namespace cocos2d {

class Camera;
class EventCustom;

// The root of a scene graph that the director runs: the window's size,
// placed by its corner.
class Scene : public Node {
public:
    static Scene* create();
    static Scene* createWithSize(const Size& size);
    Scene();

    bool init() override;
    virtual bool initWithSize(const Size& size);
    std::string getDescription() const override;

    // No cameras yet: there is no default camera and nothing to re-sort.
    virtual Camera* getDefaultCamera() const { return nullptr; }
    void setCameraOrderDirty() { cameraOrderDirty_ = true; }
    bool isCameraOrderDirty() const { return cameraOrderDirty_; }
    void onProjectionChanged(EventCustom* event) { setCameraOrderDirty(); }
    void render(Renderer* renderer);

private:
    bool cameraOrderDirty_ = true;
};

} // namespace cocos2d
