#pragma once

#include "base/Ref.h"

namespace cocos2d {

// A mesh's skin: the bones its vertices follow. Models read by the engine
// have none; the class exists for the mesh's getter and setter.
class MeshSkin : public Ref {
public:
    static MeshSkin* create() {
        auto* skin = new MeshSkin();
        skin->autorelease();
        return skin;
    }
};

} // namespace cocos2d
