#pragma once

#include "2d/Node.h"
#include "3d/TextureCube.h"
#include "base/RefPtr.h"
#include "renderer/MeshCommand.h"

namespace cocos2d {

// Draws a cube texture around the camera that draws it, at the far plane,
// behind everything else and without writing depth.
class Skybox : public Node {
public:
    static Skybox* create();
    // Null when the six pictures do not make a cube texture.
    static Skybox* create(const std::string& positiveX, const std::string& negativeX, const std::string& positiveY,
                          const std::string& negativeY, const std::string& positiveZ, const std::string& negativeZ);
    Skybox();
    ~Skybox() override;

    bool init() override;
    bool init(const std::string& positiveX, const std::string& negativeX, const std::string& positiveY,
              const std::string& negativeY, const std::string& positiveZ, const std::string& negativeZ);
    void setTexture(TextureCube* texture) { texture_ = texture; }
    TextureCube* getTexture() const { return texture_.get(); }
    // Makes the GL buffers again (after a new context they are remade anyway).
    void reload();

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    void drawNow(const Mat4& viewProjection);
    bool makeBuffer();

    RefPtr<TextureCube> texture_;
    MeshCommand command_;
    GLuint vertexBuffer_ = 0;
    unsigned int generation_ = 0;
};

} // namespace cocos2d
