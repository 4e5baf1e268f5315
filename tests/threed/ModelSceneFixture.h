#pragma once

#include "../renderer/RenderFixture.h"
#include "TempFolder.h"

#include "2d/Camera.h"
#include "2d/Scene.h"
#include "3d/Sprite3D.h"

#include <fstream>
#include <string>

// A scene whose last pass is a camera 10 units up z looking at the origin
// (60 degrees: about 5.8 units either side at z = 0), and models read from
// OBJ text written into a temporary folder.
class ModelSceneFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        scene = cocos2d::Scene::create();
        cocos2d::Camera* camera = cocos2d::Camera::createPerspective(60.0f, 1.0f, 1.0f, 100.0f);
        camera->setCameraFlag(static_cast<unsigned short>(cocos2d::CameraFlag::USER1));
        camera->setDepth(1);
        camera->setPosition3D(cocos2d::Vec3(0.0f, 0.0f, 10.0f));
        camera->lookAt(cocos2d::Vec3(0.0f, 0.0f, 0.0f), cocos2d::Vec3(0.0f, 1.0f, 0.0f));
        scene->addChild(camera);
        director->runWithScene(scene);
    }

    void writeModel(const std::string& file, const char* text) { std::ofstream(folder.path() + "/" + file) << text; }

    // The model of a file written before, seen by the camera, at a place.
    cocos2d::Sprite3D* addModel(const std::string& file, const cocos2d::Vec3& place) {
        cocos2d::Sprite3D* model = cocos2d::Sprite3D::create(folder.path() + "/" + file);
        EXPECT_NE(model, nullptr);
        if (!model) return nullptr;
        model->setCameraMask(static_cast<unsigned short>(cocos2d::CameraFlag::USER1));
        model->setPosition3D(place);
        scene->addChild(model);
        return model;
    }

    TempFolder folder;
    cocos2d::Scene* scene = nullptr;
};
