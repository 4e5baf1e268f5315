// The GL objects that the engine's owners make (textures, framebuffers,
// renderbuffers) go with them: counted live before an owner is made and
// after it died, once the caches let go of what they keep spare.
#include "RenderFixture.h"

#include "2d/Grid.h"
#include "2d/Label.h"
#include "2d/NodeGrid.h"
#include "2d/RenderTexture.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "actions/ActionGrid3D.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "fonts/FontAtlasCache.h"
#include "renderer/GLNames.h"
#include "renderer/PassTarget.h"
#include "renderer/Texture2D.h"

#include <array>
#include <functional>
#include <vector>

using namespace cocos2d;

namespace {

using Counts = std::array<size_t, 3>;

Counts liveCounts() {
    return {GL::liveNames(GL::NameKind::TEXTURE), GL::liveNames(GL::NameKind::FRAMEBUFFER),
            GL::liveNames(GL::NameKind::RENDERBUFFER)};
}

RefPtr<Texture2D> checkerTexture() {
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release(); // the holder keeps the one reference
    const std::vector<uint8_t> pixels(8 * 8 * 4, 200);
    texture->initWithData(pixels.data(), pixels.size(), Texture2D::PixelFormat::RGBA8888, 8, 8, Size(8, 8));
    return texture;
}

// An owner of GL objects, made in the scene.
struct Owner {
    const char* name;
    std::function<Node*()> make;
};

const Owner owners[] = {
    {"a sprite's own texture", [] { return Sprite::createWithTexture(checkerTexture().get()); }},
    {"a render texture, drawn into",
     [] {
         RenderTexture* texture = RenderTexture::create(24, 16);
         texture->beginWithClear(1, 0, 0, 1);
         texture->end();
         return texture;
     }},
    {"a node grid drawing into the texture it was given",
     [] {
         NodeGrid* node = NodeGrid::create();
         GridBase* grid = Grid3D::create(Size(2, 2), checkerTexture().get(), false);
         grid->setActive(true);
         node->setGrid(grid);
         return node;
     }},
    {"a node grid drawing into lent targets",
     [] {
         NodeGrid* node = NodeGrid::create();
         node->runAction(FlipX3D::create(1));
         return node;
     }},
    {"a label's atlas pages",
     [] {
         Label* label = Label::createWithSystemFont("Ag", "Arial", 23);
         label->enableOutline(Color4B(255, 0, 0, 255), 2);
         return label;
     }},
};

class GLNamesTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        scene = Scene::create();
        director->runWithScene(scene);
        letGo();
    }
    // What the frame, the autorelease pool and the caches keep spare goes.
    void letGo() {
        PoolManager::getInstance()->getCurrentPool()->clear();
        drawFrame();
        PassTarget::deleteWaiting();
        FontAtlasCache::purge();
    }

    Scene* scene = nullptr;
};

TEST_F(GLNamesTest, EveryOwnerDeletesTheGLObjectsItMadeAsItGoes) {
    for (const Owner& owner : owners) {
        SCOPED_TRACE(owner.name);
        const Counts before = liveCounts();
        {
            const RefPtr<Node> made(owner.make());
            scene->addChild(made.get());
            for (int frame = 0; frame < 3; ++frame) drawFrame();
            const Counts drawing = liveCounts();
            EXPECT_GT(drawing[0] + drawing[1] + drawing[2], before[0] + before[1] + before[2]) << "it made some";
            made->removeFromParentAndCleanup(true);
        }
        letGo();
        EXPECT_EQ(liveCounts(), before);
    }
}

} // namespace
