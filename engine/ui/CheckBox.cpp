/*
 * Keeps five sprites as children of the check box and shows one box picture and at most one cross
 * at a time. A loaded picture, a new selection, a new zoom or a new size ends in refreshLook,
 * which picks one of the three press-state handlers; the handler chooses the pictures and show
 * sets their visibility and scale. A click comes in through releaseUpEvent, which toggles the
 * selection before it tells the listeners. A clone loads its pictures again from the names and
 * types stored with the model's.
 */
#include "ui/CheckBox.h"

#include "2d/Sprite.h"
#include "ui/TextureLoading.h"

namespace cocos2d {
namespace ui {

namespace {

// Negative orders draw the pictures behind content whose order is zero or more.
constexpr int boxZOrder = -1;
constexpr int crossZOrder = -1;

} // namespace

CheckBox* CheckBox::create() {
    auto* checkBox = new CheckBox();
    checkBox->autorelease();
    return checkBox;
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& cross, TextureResType type) {
    // The cross is second here but third in the full form, whose order is box, pressed box, cross,
    // disabled box, disabled cross.
    return create(backGround, "", cross, "", "", type);
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& backGroundSelected,
                           const std::string& cross, const std::string& backGroundDisabled,
                           const std::string& crossDisabled, TextureResType type) {
    CheckBox* checkBox = create();
    checkBox->init(backGround, backGroundSelected, cross, backGroundDisabled, crossDisabled, type);
    return checkBox;
}

CheckBox::CheckBox() {
    backGround_.renderer = addPictureRenderer(boxZOrder);
    backGroundSelected_.renderer = addPictureRenderer(boxZOrder);
    frontCross_.renderer = addPictureRenderer(crossZOrder);
    backGroundDisabled_.renderer = addPictureRenderer(boxZOrder);
    frontCrossDisabled_.renderer = addPictureRenderer(crossZOrder);
    // All five sprites must exist by now, since show goes through every renderer without a null
    // check.
    refreshLook();
    setTouchEnabled(true);
}

Sprite* CheckBox::addPictureRenderer(int localZOrder) {
    Sprite* renderer = Sprite::create();
    addProtectedChild(renderer, localZOrder);
    return renderer;
}

bool CheckBox::init(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
                    const std::string& backGroundDisabled, const std::string& crossDisabled, TextureResType type) {
    loadTextures(backGround, backGroundSelected, cross, backGroundDisabled, crossDisabled, type);
    // A picture that fails to load does not change this result; it is recorded in that picture's
    // loaded flag.
    return true;
}

void CheckBox::loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
    loadTextureBackGround(backGround, type);
    loadTextureBackGroundSelected(backGroundSelected, type);
    loadTextureFrontCross(cross, type);
    loadTextureBackGroundDisabled(backGroundDisabled, type);
    loadTextureFrontCrossDisabled(crossDisabled, type);
}

void CheckBox::loadPicture(Picture& picture, const std::string& name, TextureResType type) {
    // The name and type are kept even when loading fails, because copySpecialProperties reads them
    // to repeat the load in a clone. The loaded flag decides whether the pressed and disabled
    // looks use their own picture or the normal one.
    picture.name = name;
    picture.type = type;
    picture.loaded = loadTextureInto(picture.renderer.get(), name, type);
    refreshLook();
}

void CheckBox::loadTextureBackGround(const std::string& name, TextureResType type) {
    loadPicture(backGround_, name, type);
    // Only the normal box is measured by getVirtualRendererSize, so the other four loaders leave
    // the size alone.
    updateContentSizeWithTextureSize(getVirtualRendererSize());
}

void CheckBox::loadTextureBackGroundSelected(const std::string& name, TextureResType type) {
    loadPicture(backGroundSelected_, name, type);
}

void CheckBox::loadTextureFrontCross(const std::string& name, TextureResType type) {
    loadPicture(frontCross_, name, type);
}

void CheckBox::loadTextureBackGroundDisabled(const std::string& name, TextureResType type) {
    loadPicture(backGroundDisabled_, name, type);
}

void CheckBox::loadTextureFrontCrossDisabled(const std::string& name, TextureResType type) {
    loadPicture(frontCrossDisabled_, name, type);
}

// Changes the look without telling any listener; only releaseUpEvent does that.
void CheckBox::setSelected(bool selected) {
    selected_ = selected;
    refreshLook();
}

void CheckBox::setZoomScale(float scale) {
    zoomScale_ = scale;
    refreshLook();
}

// A click first tells the touch and click listeners, then toggles the box
// and tells its own listeners.
void CheckBox::releaseUpEvent() {
    Widget::releaseUpEvent();
    setSelected(!selected_);
    // Read after the toggle, so the event names the new state: an unselected box that is clicked
    // sends SELECTED.
    const EventType event = selected_ ? EventType::SELECTED : EventType::UNSELECTED;
    listeners_.fire(this, event);
    dispatchCCSEvent(static_cast<int>(event));
}

// The content size leaves out the sprite's scale, so stretching and zoom do not feed back into it.
Size CheckBox::getVirtualRendererSize() const { return backGround_.renderer->getContentSize(); }

Node* CheckBox::getVirtualRenderer() { return backGround_.renderer.get(); }

void CheckBox::onSizeChanged() {
    Widget::onSizeChanged();
    const Size& size = getContentSize();
    for (Picture* picture : {&backGround_, &backGroundSelected_, &frontCross_, &backGroundDisabled_, &frontCrossDisabled_}) {
        // Hidden pictures are centred too, so a later change of state needs no new layout.
        picture->renderer->setPosition(Vec2(size.width / 2, size.height / 2));
    }
    refreshLook();
}

// Pictures keep their size while the check box ignores its own; else each
// is stretched over it.
void CheckBox::fitToSize(const Picture& picture, float zoom) {
    const Size& texture = picture.renderer->getContentSize();
    const Size& size = getContentSize();
    // An empty texture is not stretched, which avoids a division by zero.
    const bool stretch = !isIgnoreContentAdaptWithSize() && texture.width > 0.0f && texture.height > 0.0f;
    // Each axis is scaled on its own, so proportions may change. A 40 by 40 texture on an 80 by 60
    // check box with zoom 0.1 gets 2 * 1.1 = 2.2 across and 1.5 * 1.1 = 1.65 up.
    picture.renderer->setScale(stretch ? size.width / texture.width * (1.0f + zoom) : 1.0f + zoom,
                               stretch ? size.height / texture.height * (1.0f + zoom) : 1.0f + zoom);
}

void CheckBox::show(const Picture& box, const Picture& cross, float zoom) {
    // Hiding all five first means no picture of the previous state stays visible, whichever state
    // that was.
    for (Picture* picture : {&backGround_, &backGroundSelected_, &frontCross_, &backGroundDisabled_, &frontCrossDisabled_}) {
        picture->renderer->setVisible(false);
    }
    box.renderer->setVisible(true);
    fitToSize(box, zoom);
    cross.renderer->setVisible(selected_);
    fitToSize(cross, zoom);
}

void CheckBox::refreshLook() {
    // Disabled is tested first, so it wins over a highlight. The handlers are called directly and
    // only redraw.
    if (!isBright()) {
        onPressStateChangedToDisabled();
    } else if (getBrightStyle() == BrightStyle::HIGHLIGHT) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
}

void CheckBox::onPressStateChangedToNormal() { show(backGround_, frontCross_, 0.0f); }

void CheckBox::onPressStateChangedToPressed() {
    show(backGroundSelected_.loaded ? backGroundSelected_ : backGround_, frontCross_, zoomScale_);
}

void CheckBox::onPressStateChangedToDisabled() {
    // Box and cross fall back separately, so a check box may have just one disabled picture.
    show(backGroundDisabled_.loaded ? backGroundDisabled_ : backGround_,
         frontCrossDisabled_.loaded ? frontCrossDisabled_ : frontCross_, 0.0f);
}

Widget* CheckBox::createCloneInstance() { return create(); }

void CheckBox::copySpecialProperties(Widget* model) {
    auto* checkBox = dynamic_cast<CheckBox*>(model);
    if (!checkBox) return;
    loadTextureBackGround(checkBox->backGround_.name, checkBox->backGround_.type);
    loadTextureBackGroundSelected(checkBox->backGroundSelected_.name, checkBox->backGroundSelected_.type);
    loadTextureFrontCross(checkBox->frontCross_.name, checkBox->frontCross_.type);
    loadTextureBackGroundDisabled(checkBox->backGroundDisabled_.name, checkBox->backGroundDisabled_.type);
    loadTextureFrontCrossDisabled(checkBox->frontCrossDisabled_.name, checkBox->frontCrossDisabled_.type);
    // Set directly, since the setSelected call that follows redraws with the new zoom.
    zoomScale_ = checkBox->zoomScale_;
    setSelected(checkBox->selected_);
}

} // namespace ui
} // namespace cocos2d
