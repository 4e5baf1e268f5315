#pragma once

#include "2d/Scene.h"

#include <string>
#include <vector>

// A scene that writes its lifecycle ("enter a", "exit a", "cleanup a") into
// the journal.
class JournalScene : public cocos2d::Scene {
public:
    static std::vector<std::string> journal;

    static JournalScene* create(const std::string& name) {
        auto* scene = new JournalScene();
        scene->autorelease();
        scene->setName(name);
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        journal.push_back("enter " + getName());
    }
    void onExit() override {
        Scene::onExit();
        journal.push_back("exit " + getName());
    }
    void cleanup() override {
        Scene::cleanup();
        journal.push_back("cleanup " + getName());
    }
};

inline std::vector<std::string> JournalScene::journal;

// The tests read and clear it by this name.
inline std::vector<std::string>& journal = JournalScene::journal;
