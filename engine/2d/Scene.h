#pragma once

#include "2d/Node.h"

namespace cocos2d {

// The root of a scene graph that the director runs.
class Scene : public Node {
public:
    static Scene* create();
    std::string getDescription() const override;
};

} // namespace cocos2d
