// A node drawn by renderers of its own (every widget, the old labels, a
// render texture, menu items, a multiplex, a tile map, the controls, an
// armature, a scroll view) is heard where its colour shows. Its renderers keep global z
// 0 whatever the node's: a blue square of global z 0 covers the window,
// and the node lies over its middle. At global z -1, drawn after the
// square, the node's colour shows there and it hears an event first; at
// global z 1, drawn before the square, the square shows and hears first.
// Each frame is read back to show what shows. A menu item is touched
// where it shows: the menu hears a touch on an item at the item's place.
#include "PictureFiles.h"
#include "RenderFixture.h"
#include "TempFolder.h"

#include "2d/Label.h"
#include "2d/LabelBMFont.h"
#include "2d/LabelTTF.h"
#include "2d/LayerColor.h"
#include "2d/LayerMultiplex.h"
#include "2d/Menu.h"
#include "2d/MenuItemAtlasFont.h"
#include "2d/MenuItemFont.h"
#include "2d/MenuItemImage.h"
#include "2d/MenuItemLabel.h"
#include "2d/MenuItemSprite.h"
#include "2d/MenuItemToggle.h"
#include "2d/ProtectedNode.h"
#include "2d/RenderTexture.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "2d/TMXTiledMap.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerCustom.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/EventTouch.h"
#include "events/Touch.h"
#include "extension/ControlButton.h"
#include "extension/ControlPotentiometer.h"
#include "extension/ControlSlider.h"
#include "extension/ControlStepper.h"
#include "extension/ControlSwitch.h"
#include "extension/ScrollView.h"
#include "resources/TextureCache.h"
#include "studio/armature/Armature.h"
#include "studio/armature/Bone.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/EditBox.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/ListView.h"
#include "ui/LoadingBar.h"
#include "ui/PageView.h"
#include "ui/RichElementText.h"
#include "ui/RichText.h"
#include "ui/Scale9Sprite.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"
#include "ui/TextBMFont.h"
#include "ui/TextField.h"

#include <functional>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr Color3B kRed3(255, 0, 0);
constexpr Color4B kRed4(255, 0, 0, 255);
constexpr Color4B kGreen4(0, 255, 0, 255);
const std::string block = "\u2588"; // a full block: the glyph covers its middle

// A red picture of 8 by 8 pixels: a file, its texture and a sprite frame of
// the same name; a bitmap font whose "0" is the whole picture; a map of one
// tile of it. A green picture of the same size, as a file.
struct Pictures {
    Pictures() {
        picture::writePng(red, 8, 8, 6, 8, samplesOf(kRed4));
        picture::writePng(green, 8, 8, 6, 8, samplesOf(kGreen4));
        texture = Director::getInstance()->getTextureCache()->addImage(red);
        SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 8, 8)),
                                                        "red.png");
        font = folder.write("red.fnt", "info face=\"red\" size=8\n"
                                       "common lineHeight=8 base=8 scaleW=8 scaleH=8 pages=1\n"
                                       "page id=0 file=\"red.png\"\n"
                                       "chars count=1\n"
                                       "char id=48 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n");
    }
    static std::vector<uint8_t> samplesOf(const Color4B& colour) {
        std::vector<uint8_t> samples;
        for (int i = 0; i < 8 * 8; ++i) samples.insert(samples.end(), {colour.r, colour.g, colour.b, colour.a});
        return samples;
    }
    Sprite* sprite() const { return Sprite::createWithTexture(texture); }
    std::string map() const {
        return R"(<map orientation="orthogonal" width="1" height="1" tilewidth="8" tileheight="8">
            <tileset firstgid="1" name="red" tilewidth="8" tileheight="8"><image source="red.png" width="8" height="8"/></tileset>
            <layer name="l" width="1" height="1"><data encoding="csv">1</data></layer></map>)";
    }

    TempFolder folder;
    std::string red = folder.pathOf("red.png");
    std::string green = folder.pathOf("green.png");
    std::string font;
    Texture2D* texture = nullptr;
};

// Not clipping: a clipping layout's drawing is a group at its own global z.
ui::Layout* withBackground(ui::Layout* layout) {
    layout->setClippingEnabled(false);
    layout->setContentSize(Size(40, 40));
    layout->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
    layout->setBackGroundColor(kRed3);
    return layout;
}

struct DrawnKind {
    const char* name;
    std::function<Node*(const Pictures&)> make;
};

constexpr auto kPlist = ui::Widget::TextureResType::PLIST;

const DrawnKind drawnKinds[] = {
    {"a layout with a background colour", [](const Pictures&) { return withBackground(ui::Layout::create()); }},
    {"a layout with a gradient background",
     [](const Pictures&) {
         ui::Layout* layout = withBackground(ui::Layout::create());
         layout->setBackGroundColorType(ui::Layout::BackGroundColorType::GRADIENT);
         layout->setBackGroundColor(kRed3, kRed3);
         return layout;
     }},
    {"a layout with a background image",
     [](const Pictures&) {
         auto* layout = ui::Layout::create();
         layout->setContentSize(Size(40, 40));
         layout->setBackGroundImage("red.png", kPlist);
         return layout;
     }},
    {"a scroll view that does not clip", [](const Pictures&) { return withBackground(ui::ScrollView::create()); }},
    {"a list view that does not clip", [](const Pictures&) { return withBackground(ui::ListView::create()); }},
    {"a page view that does not clip", [](const Pictures&) { return withBackground(ui::PageView::create()); }},
    {"a button", [](const Pictures&) { return ui::Button::create("red.png", "", "", kPlist); }},
    {"a check box", [](const Pictures&) { return ui::CheckBox::create("red.png", "red.png", kPlist); }},
    {"an image view", [](const Pictures&) { return ui::ImageView::create("red.png", kPlist); }},
    {"a loading bar", [](const Pictures&) { return ui::LoadingBar::create("red.png", kPlist, 100); }},
    {"a slider", [](const Pictures&) { return ui::Slider::create("red.png", "", kPlist); }},
    {"a text", [](const Pictures&) { return ui::Text::create(block, "DejaVu Sans", 40); }},
    {"a text field", [](const Pictures&) { return ui::TextField::create(block, "DejaVu Sans", 40); }},
    {"a text atlas", [](const Pictures& p) { return ui::TextAtlas::create("0", p.red, 8, 8, "0"); }},
    {"a bitmap font text", [](const Pictures& p) { return ui::TextBMFont::create("0", p.font); }},
    {"an edit box",
     [](const Pictures&) { return ui::EditBox::create(Size(40, 40), ui::Scale9Sprite::createWithSpriteFrameName("red.png")); }},
    {"a rich text",
     [](const Pictures&) {
         auto* text = ui::RichText::create();
         text->pushBackElement(ui::RichElementText::create(0, kRed3, 255, block, "DejaVu Sans", 40));
         text->formatText();
         return text;
     }},
    {"a label of the old kind", [](const Pictures&) { return LabelTTF::create(block, "DejaVu Sans", 40); }},
    {"a bitmap font label of the old kind", [](const Pictures& p) { return LabelBMFont::create("0", p.font); }},
    {"a render texture",
     [](const Pictures&) {
         RenderTexture* texture = RenderTexture::create(40, 40);
         texture->setClearColor(Color4F(1, 0, 0, 1));
         texture->setClearFlags(RenderTexture::CLEAR_COLOR);
         texture->setAutoDraw(true);
         return texture;
     }},
    {"a label menu item",
     [](const Pictures&) { return MenuItemLabel::create(Label::createWithSystemFont(block, "DejaVu Sans", 40)); }},
    {"a sprite menu item", [](const Pictures& p) { return MenuItemSprite::create(p.sprite(), p.sprite()); }},
    {"an image menu item", [](const Pictures& p) { return MenuItemImage::create(p.red, p.red, "", nullptr); }},
    {"a toggle menu item",
     [](const Pictures& p) { return MenuItemToggle::create(MenuItemSprite::create(p.sprite(), p.sprite())); }},
    {"a layer multiplex",
     [](const Pictures&) { return LayerMultiplex::createWithLayer(LayerColor::create(kRed4, 40, 40)); }},
    {"a tile map", [](const Pictures& p) { return TMXTiledMap::createWithXML(p.map(), p.folder.path()); }},
    {"a control button",
     [](const Pictures&) {
         return extension::ControlButton::create(Label::createWithSystemFont(block, "DejaVu Sans", 40),
                                                 ui::Scale9Sprite::createWithSpriteFrameName("red.png"));
     }},
    {"a control slider",
     [](const Pictures& p) { return extension::ControlSlider::create(p.sprite(), p.sprite(), p.sprite()); }},
    {"a control switch",
     [](const Pictures& p) {
         return extension::ControlSwitch::create(p.sprite(), p.sprite(), p.sprite(), p.sprite());
     }},
    {"a potentiometer",
     [](const Pictures& p) {
         return extension::ControlPotentiometer::create(p.red.c_str(), p.red.c_str(), p.red.c_str());
     }},
    {"a stepper", [](const Pictures& p) { return extension::ControlStepper::create(p.sprite(), p.sprite()); }},
    {"an armature, shown by its bone's display",
     [](const Pictures& p) {
         auto* armature = cocostudio::Armature::create();
         cocostudio::Bone* bone = cocostudio::Bone::create("bone");
         armature->addBone(bone, "");
         bone->addDisplay(p.sprite(), 0);
         bone->changeDisplayWithIndex(0, true);
         return armature;
     }},
    {"an extension scroll view that does not clip",
     [](const Pictures&) {
         auto* view = extension::ScrollView::create(Size(40, 40), LayerColor::create(kRed4, 40, 40));
         view->setClippingToBounds(false);
         return view;
     }},
};

class HeardWhereShownTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        scene = Scene::create();
        director->runWithScene(scene);
    }

    // The scene with the square and the node (over the square or under it),
    // the node's middle in the window.
    Vec2 stage(Node* node, bool over) {
        scene->removeAllChildren();
        square = LayerColor::create(Color4B(0, 0, 255, 255), 64, 64);
        node->setGlobalZOrder(over ? -1.0f : 1.0f);
        scene->addChild(over ? square : node);
        scene->addChild(over ? node : square);
        node->setScale(4);
        const Rect box = node->getBoundingBox();
        node->setPosition(node->getPosition() + Vec2(32, 32) - Vec2(box.getMidX(), box.getMidY()));
        return Vec2(32, 32);
    }

    // Which of the node and the square hears an event first.
    const Node* firstToHear(Node* node) {
        const Node* first = nullptr;
        for (Node* listened : {node, static_cast<Node*>(square)}) {
            director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
                EventListenerCustom::create("heard", [&first, listened](EventCustom*) {
                    if (!first) first = listened;
                }),
                listened);
        }
        director->getEventDispatcher()->dispatchCustomEvent("heard");
        return first;
    }

    Scene* scene = nullptr;
    LayerColor* square = nullptr;
};

bool blue(const pixels::Rgba& colour) { return colour.b > 200 && colour.r < 50 && colour.g < 50; }
bool green(const pixels::Rgba& colour) { return colour.g > 200 && colour.r < 50 && colour.b < 50; }
bool red(const pixels::Rgba& colour) { return colour.r > 200 && colour.g < 50 && colour.b < 50; }

TEST_F(HeardWhereShownTest, EveryNodeDrawnByRenderersOfItsOwnIsHeardWhereItsColourShows) {
    const Pictures pictures;
    for (const DrawnKind& kind : drawnKinds) {
        SCOPED_TRACE(kind.name);
        for (bool over : {true, false}) {
            SCOPED_TRACE(over ? "at global z -1, drawn after the square" : "at global z 1, drawn before the square");
            Node* node = kind.make(pictures);
            ASSERT_NE(node, nullptr);
            const Vec2 middle = stage(node, over);
            drawFrame();
            drawFrame();
            const pixels::Rgba shown = pixel(static_cast<int>(middle.x), static_cast<int>(middle.y));
            EXPECT_EQ(!blue(shown), over) << "the middle shows " << pixels::describe(shown);
            EXPECT_EQ(firstToHear(node), over ? node : static_cast<Node*>(square));
        }
    }
}

// ---- renderers hidden ----

// The node made by `make`, put in a state by `state`.
template <class Kind>
std::function<Node*(const Pictures&)> inState(Kind* (*make)(const Pictures&), void (*state)(Kind*)) {
    return [make, state](const Pictures& p) {
        Kind* node = make(p);
        state(node);
        return node;
    };
}

ui::Scale9Sprite* slices() { return ui::Scale9Sprite::createWithSpriteFrameName("red.png"); }

MenuItem* spriteItem(const Pictures& p) { return MenuItemSprite::create(p.sprite(), p.sprite(), p.sprite()); }
MenuItem* imageItem(const Pictures& p) { return MenuItemImage::create(p.red, p.red, p.red, nullptr); }
ui::Widget* button(const Pictures&) { return ui::Button::create("red.png", "red.png", "red.png", kPlist); }
ui::Widget* checkBox(const Pictures&) {
    return ui::CheckBox::create("red.png", "red.png", "red.png", "red.png", "red.png", kPlist);
}
ui::Widget* slider(const Pictures&) {
    ui::Slider* made = ui::Slider::create("red.png", "red.png", kPlist);
    made->loadSlidBallTextures("red.png", "red.png", "red.png", kPlist);
    return made;
}
ui::Widget* editBox(const Pictures&) { return ui::EditBox::create(Size(40, 40), slices(), slices(), slices()); }
extension::Control* controlButton(const Pictures&) {
    auto* made = extension::ControlButton::create(Label::createWithSystemFont(block, "DejaVu Sans", 40), slices());
    made->setBackgroundSpriteForState(slices(), extension::Control::State::HIGH_LIGHTED);
    made->setBackgroundSpriteForState(slices(), extension::Control::State::DISABLED);
    return made;
}
extension::Control* controlSlider(const Pictures& p) {
    return extension::ControlSlider::create(p.sprite(), p.sprite(), p.sprite());
}

void selected(MenuItem* item) { item->selected(); }
void disabled(MenuItem* item) { item->setEnabled(false); }
void pressed(ui::Widget* widget) { widget->setHighlighted(true); }
void dimmed(ui::Widget* widget) { widget->setBright(false); }
void switchedOff(ui::Widget* widget) { widget->setEnabled(false); }
void held(extension::Control* control) { control->setSelected(true); }
void highlighted(extension::Control* control) { control->setHighlighted(true); }
template <class Kind>
void asMade(Kind*) {}

// The kinds that show one of several renderers, each in each of its states.
const DrawnKind switchingKinds[] = {
    {"a sprite menu item, normal", inState(spriteItem, asMade<MenuItem>)},
    {"a sprite menu item, selected", inState(spriteItem, selected)},
    {"a sprite menu item, disabled", inState(spriteItem, disabled)},
    {"an image menu item, normal", inState(imageItem, asMade<MenuItem>)},
    {"an image menu item, selected", inState(imageItem, selected)},
    {"an image menu item, disabled", inState(imageItem, disabled)},
    {"a toggle menu item showing its second item",
     [](const Pictures& p) {
         MenuItemToggle* toggle = MenuItemToggle::create(MenuItemSprite::create(p.sprite(), p.sprite()));
         toggle->addSubItem(MenuItemSprite::create(p.sprite(), p.sprite()));
         toggle->setSelectedIndex(1);
         return toggle;
     }},
    {"a layer multiplex showing its second layer",
     [](const Pictures&) {
         auto* multiplex = LayerMultiplex::createWithLayer(LayerColor::create(kRed4, 40, 40));
         multiplex->addLayer(LayerColor::create(kRed4, 40, 40));
         multiplex->switchTo(1);
         return multiplex;
     }},
    {"a button, normal", inState(button, asMade<ui::Widget>)},
    {"a button, pressed", inState(button, pressed)},
    {"a button, disabled", inState(button, dimmed)},
    {"a check box, normal", inState(checkBox, asMade<ui::Widget>)},
    {"a check box, selected",
     inState(checkBox, +[](ui::Widget* box) { static_cast<ui::CheckBox*>(box)->setSelected(true); })},
    {"a check box, pressed", inState(checkBox, pressed)},
    {"a check box, disabled", inState(checkBox, dimmed)},
    {"a slider, normal", inState(slider, asMade<ui::Widget>)},
    {"a slider, pressed", inState(slider, pressed)},
    {"a slider, disabled", inState(slider, dimmed)},
    {"an edit box, normal", inState(editBox, asMade<ui::Widget>)},
    {"an edit box, disabled", inState(editBox, switchedOff)},
    {"a control button, highlighted", inState(controlButton, highlighted)},
    {"a control slider, its thumb held", inState(controlSlider, held)},
};

std::vector<Node*> partsOf(Node* node) {
    std::vector<Node*> parts(node->getChildren().begin(), node->getChildren().end());
    if (auto* holder = dynamic_cast<ProtectedNode*>(node)) {
        parts.insert(parts.end(), holder->getProtectedChildren().begin(), holder->getProtectedChildren().end());
    }
    return parts;
}

void raiseAll(Node* node) {
    node->setGlobalZOrder(2);
    for (Node* part : partsOf(node)) raiseAll(part);
}

// Every part hidden at or below the node, with all it holds, to global z 2.
void raiseHidden(Node* node) {
    for (Node* part : partsOf(node)) {
        if (part->isVisible()) {
            raiseHidden(part);
        } else {
            raiseAll(part);
        }
    }
}

// The node's renderers shown keep global z 0, its hidden ones go to 2, and
// a green square of global z 1 drawn before it covers the window: the
// square shows over the node and hears first. Had the hidden renderers
// counted, the node would hear first.
TEST_F(HeardWhereShownTest, ARendererHiddenCountsNot) {
    const Pictures pictures;
    for (const DrawnKind& kind : switchingKinds) {
        SCOPED_TRACE(kind.name);
        Node* node = kind.make(pictures);
        ASSERT_NE(node, nullptr);
        scene->removeAllChildren();
        square = LayerColor::create(Color4B(0, 255, 0, 255), 64, 64);
        square->setGlobalZOrder(1);
        scene->addChild(square);
        scene->addChild(node);
        node->setScale(4);
        const Rect box = node->getBoundingBox();
        node->setPosition(node->getPosition() + Vec2(32, 32) - Vec2(box.getMidX(), box.getMidY()));
        raiseHidden(node);
        drawFrame();
        drawFrame();
        const pixels::Rgba shown = pixel(32, 32);
        EXPECT_TRUE(shown.g > 200 && shown.r < 50) << "the middle shows " << pixels::describe(shown);
        EXPECT_EQ(firstToHear(node), static_cast<Node*>(square));
    }
}

// ---- menu items touched where they show ----

using Names = std::vector<std::string>;

// A menu of one item over the middle of the window (16 to 48 both ways),
// and a green node over the window's left half with a swallowing listener
// of the touches on it: either the green node at global z 0 drawn before
// the menu, the item showing at global z -1 (under it), or the green node
// drawn after the menu, the item showing at global z 1 (over it); the
// item's renderers hidden keep global z 0. A tap on the left of the item
// (x 24), where both are, goes to the colour that shows there; one on its
// right (x 40), where the item alone is, activates it.
class MenuTouchedWhereShownTest : public HeardWhereShownTest {
protected:
    void stageMenu(Node* greenNode, MenuItem* item, bool itemOver) {
        scene->removeAllChildren();
        Menu* menu = Menu::create();
        menu->setPosition(Vec2::ZERO);
        menu->addChild(item);
        scene->addChild(itemOver ? menu : greenNode);
        scene->addChild(itemOver ? greenNode : menu);
        item->setCallback([this](Ref*) { heard.push_back("item"); });
        const Size size = item->getContentSize();
        item->setScale(32 / size.width, 32 / size.height);
        const Rect box = item->getBoundingBox();
        item->setPosition(item->getPosition() + Vec2(32, 32) - Vec2(box.getMidX(), box.getMidY()));
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this, greenNode](Touch* touch, Event*) {
            if (!greenNode->getBoundingBox().containsPoint(touch->getLocation())) return false;
            heard.push_back("green");
            return true;
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, greenNode);
        drawFrame();
        drawFrame();
    }

    Names tapAt(float x) {
        heard.clear();
        for (auto code : {EventTouch::EventCode::BEGAN, EventTouch::EventCode::ENDED}) {
            finger->setTouchInfo(0, x, 32);
            EventTouch event;
            event.setEventCode(code);
            event.setTouches({finger.get()});
            director->getEventDispatcher()->dispatchEvent(&event);
        }
        return heard;
    }

    RefPtr<Touch> finger{[] {
        auto* touch = new Touch();
        touch->autorelease();
        return touch;
    }()};
    Names heard;
};

LayerColor* greenHalf() { return LayerColor::create(kGreen4, 32, 64); }

// An image view, green, of global z 0, then a menu holding a sprite item
// whose normal image, shown, has global z -1 and whose selected one,
// hidden, keeps global z 0: where the green shows over the item, the touch
// goes to the image view, and the item is not activated; where the item
// shows alone, it is.
TEST_F(MenuTouchedWhereShownTest, AnItemUnderAnImageViewIsNotTouchedThroughIt) {
    const Pictures pictures;
    ui::ImageView* image = ui::ImageView::create(pictures.green);
    image->setScale(4, 8);
    image->setPosition(Vec2(16, 32));
    Sprite* normal = pictures.sprite();
    normal->setGlobalZOrder(-1);
    stageMenu(image, MenuItemSprite::create(normal, pictures.sprite()), false);
    EXPECT_TRUE(green(pixel(24, 32))) << "the overlap shows " << pixels::describe(pixel(24, 32));
    EXPECT_TRUE(red(pixel(40, 32))) << "the item alone shows " << pixels::describe(pixel(40, 32));
    EXPECT_EQ(tapAt(24), Names{"green"});
    EXPECT_EQ(tapAt(40), Names{"item"});
}

Sprite* at(Sprite* sprite, float globalZ) {
    sprite->setGlobalZOrder(globalZ);
    return sprite;
}

struct MenuKind {
    const char* name;
    // The item, red where it shows, its renderer shown at `shownZ`.
    std::function<MenuItem*(const Pictures&, float shownZ)> make;
};

const MenuKind menuKinds[] = {
    {"a sprite item, its normal image shown",
     [](const Pictures& p, float z) -> MenuItem* { return MenuItemSprite::create(at(p.sprite(), z), p.sprite()); }},
    {"a sprite item selected, its selected image shown",
     [](const Pictures& p, float z) -> MenuItem* {
         MenuItem* item = MenuItemSprite::create(p.sprite(), at(p.sprite(), z));
         item->selected();
         return item;
     }},
    {"an image item",
     [](const Pictures& p, float z) -> MenuItem* {
         MenuItemImage* item = MenuItemImage::create(p.red, p.red, "", nullptr);
         item->getNormalImage()->setGlobalZOrder(z);
         return item;
     }},
    {"a toggle, its second item shown",
     [](const Pictures& p, float z) -> MenuItem* {
         MenuItemToggle* toggle = MenuItemToggle::create(MenuItemSprite::create(p.sprite(), p.sprite()));
         toggle->addSubItem(MenuItemSprite::create(at(p.sprite(), z), p.sprite()));
         toggle->setSelectedIndex(1);
         return toggle;
     }},
    {"a label item",
     [](const Pictures&, float z) -> MenuItem* {
         Label* label = Label::createWithSystemFont(block, "DejaVu Sans", 40);
         label->setColor(kRed3);
         label->setGlobalZOrder(z);
         return MenuItemLabel::create(label);
     }},
    {"a label item showing a label of the old kind",
     [](const Pictures&, float z) -> MenuItem* {
         LabelTTF* label = LabelTTF::create(block, "DejaVu Sans", 40);
         label->setColor(kRed3);
         label->getInnerLabel()->setGlobalZOrder(z);
         return MenuItemLabel::create(label);
     }},
    {"a font item",
     [](const Pictures&, float z) -> MenuItem* {
         MenuItemFont* item = MenuItemFont::create(block);
         item->setFontNameObj("DejaVu Sans");
         item->getLabel()->setColor(kRed3);
         item->getLabel()->setGlobalZOrder(z);
         return item;
     }},
    {"an atlas font item",
     [](const Pictures& p, float z) -> MenuItem* {
         MenuItemAtlasFont* item = MenuItemAtlasFont::create("0", p.red, 8, 8, '0');
         item->getLabel()->setGlobalZOrder(z);
         return item;
     }},
};

TEST_F(MenuTouchedWhereShownTest, EveryItemKindIsTouchedWhereItShows) {
    const Pictures pictures;
    for (const MenuKind& kind : menuKinds) {
        SCOPED_TRACE(kind.name);
        for (bool itemOver : {false, true}) {
            SCOPED_TRACE(itemOver ? "the item over the green" : "the item under the green");
            MenuItem* item = kind.make(pictures, itemOver ? 1.0f : -1.0f);
            ASSERT_NE(item, nullptr);
            stageMenu(greenHalf(), item, itemOver);
            const pixels::Rgba overlap = pixel(24, 32);
            EXPECT_TRUE(itemOver ? red(overlap) : green(overlap)) << "the overlap shows " << pixels::describe(overlap);
            EXPECT_TRUE(red(pixel(40, 32))) << "the item alone shows " << pixels::describe(pixel(40, 32));
            EXPECT_EQ(tapAt(24), itemOver ? Names{"item"} : Names{"green"});
            EXPECT_EQ(tapAt(40), Names{"item"});
        }
    }
}

} // namespace
