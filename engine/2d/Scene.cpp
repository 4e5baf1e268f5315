#include "2d/Scene.h"

#include "app/Director.h"
#include "renderer/Renderer.h"

namespace cocos2d {

Scene* Scene::create() {
    auto* scene = new Scene();
    scene->init();
    scene->autorelease();
    return scene;
}

Scene* Scene::createWithSize(const Size& size) {
    auto* scene = new Scene();
    scene->initWithSize(size);
    scene->autorelease();
    return scene;
}

Scene::Scene() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

bool Scene::init() { return initWithSize(Director::getInstance()->getWinSize()); }

bool Scene::initWithSize(const Size& size) {
    setContentSize(size);
    return true;
}

void Scene::render(Renderer* renderer) {
    if (!renderer) return;
    Node::visit(renderer, Director::getInstance()->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW), 0);
    renderer->render();
}

std::string Scene::getDescription() const { return "<Scene | tag = " + std::to_string(getTag()) + ">"; }

} // namespace cocos2d
