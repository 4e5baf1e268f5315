#include "2d/Scene.h"

namespace cocos2d {

Scene* Scene::create() {
    auto* scene = new Scene();
    scene->autorelease();
    return scene;
}

std::string Scene::getDescription() const { return "<Scene | tag = " + std::to_string(getTag()) + ">"; }

} // namespace cocos2d
