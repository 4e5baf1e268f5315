// A long list view scrolled every frame against the same visible items as a
// plain node tree.
//
//   bench_ui    a ListView of 1,000 items (each a Layout holding an ImageView
//               and a Text) scrolled a fixed distance every frame, headless,
//               beside a frame of the items in view as plain nodes (a sprite
//               and a label each) moved the same distance; prints both frame
//               times and their ratio (target: the list within 2 times the
//               plain tree, since only the items in view are visited).
//               (BENCH_SMOKE=1: 40 items, 3 frames)
#include "BenchMode.h"
#include "TargetVerdict.h"

#include "2d/Label.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "app/Director.h"
#include "app/GLViewImpl.h"
#include "renderer/Texture2D.h"
#include "resources/Image.h"
#include "resources/TextureCache.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/Text.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float itemHeight = 40.0f;
constexpr float viewHeight = 600.0f;
constexpr float scrollStep = 3.0f;

// Milliseconds per frame over `frames` frames; `move` runs before each.
template <class Move>
double frameTime(Director* director, int frames, Move move) {
    director->drawScene();
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        move(frame + 1);
        director->drawScene();
        glFinish();
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
}

// A 16 x 16 white picture for the items, a sprite frame named `name`.
Texture2D* itemPicture(Director* director, const std::string& name) {
    std::vector<unsigned char> pixels(16 * 16 * 4, 255);
    auto* image = new Image();
    image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), 16, 16, 8, false);
    Texture2D* texture = director->getTextureCache()->addImage(image, name);
    image->release();
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 16, 16)), name);
    return texture;
}

ui::Widget* listItem(int index, const std::string& picture) {
    ui::Layout* item = ui::Layout::create();
    item->setContentSize(Size(300, itemHeight));
    ui::ImageView* image = ui::ImageView::create(picture, ui::TextureResType::PLIST);
    image->setPosition(Vec2(20, itemHeight / 2));
    item->addChild(image);
    ui::Text* text = ui::Text::create("item " + std::to_string(index), "DejaVu Sans", 18);
    text->setPosition(Vec2(120, itemHeight / 2));
    item->addChild(text);
    return item;
}

} // namespace

int main() {
    const int count = benchmode::count(1000, 40);
    const int frames = benchmode::count(120, 3);
    setenv("ENGINE_HEADLESS", "1", 1);
    Director* director = Director::getInstance();
    auto* view = GLViewImpl::createWithRect("bench_ui", Rect(0, 0, 960, 640));
    director->setOpenGLView(view);
    if (!view->hasGLContext()) {
        std::printf("bench_ui: no GL context\n");
        return 1;
    }
    const std::string pictureName = "bench_ui_item";
    Texture2D* picture = itemPicture(director, pictureName);
    Scene* scene = Scene::create();
    director->runWithScene(scene);

    // The reference: the items a 600-point view shows (and one more), as plain nodes.
    Node* plain = Node::create();
    scene->addChild(plain);
    const int shown = static_cast<int>(viewHeight / itemHeight) + 1;
    for (int i = 0; i < shown; ++i) {
        Node* item = Node::create();
        item->setPosition(Vec2(0, viewHeight - (i + 1) * itemHeight));
        Sprite* sprite = Sprite::createWithTexture(picture);
        sprite->setPosition(Vec2(20, itemHeight / 2));
        item->addChild(sprite);
        Label* label = Label::createWithSystemFont("item " + std::to_string(i), "DejaVu Sans", 18);
        label->setPosition(Vec2(120, itemHeight / 2));
        item->addChild(label);
        plain->addChild(item);
    }
    const double reference = frameTime(director, frames, [&](int frame) {
        plain->setPositionY(static_cast<float>(frame % 10) * scrollStep);
    });
    scene->removeChild(plain);

    ui::ListView* list = ui::ListView::create();
    list->setContentSize(Size(300, viewHeight));
    list->setPosition(Vec2(0, 20));
    for (int i = 0; i < count; ++i) list->pushBackCustomItem(listItem(i, pictureName));
    scene->addChild(list);
    list->refreshView();
    ui::Layout* inner = list->getInnerContainer();
    const float lowest = viewHeight - list->getInnerContainerSize().height;
    const double scrolled = frameTime(director, frames, [&](int frame) {
        inner->setPositionY(std::min(0.0f, lowest + static_cast<float>(frame) * scrollStep));
    });

    const double ratio = reference > 0 ? scrolled / reference : 0.0;
    if (benchmode::smokeRun()) {
        std::printf("bench_ui smoke: list %.2f ms, plain %.2f ms\n", scrolled, reference);
    } else {
        std::printf("GL renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        std::printf("frame of %d plain items in view moving: %.2f ms (reference)\n", shown, reference);
        std::printf("frame of a list view of %d items scrolling: %.2f ms\n", count, scrolled);
        std::printf("ratio: %.2f (target <= 2)\n", ratio);
    }
    Director::destroyInstance();
    TargetVerdict verdict;
    verdict.atMost(scrolled / reference, 2);
    verdict.print();
    return 0;
}
