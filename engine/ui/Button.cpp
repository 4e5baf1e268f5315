/*
 * Draws a button with three stacked renderers, one per state, and a title label over them. Loading
 * a picture fills a Face, and its loaded flag then decides which face stands in for which state.
 * State changes and setters that affect the look end in show, which leaves one face visible. The
 * normal picture, or the title when there is none, gives the natural size, and onSizeChanged
 * spreads the actual size to all faces.
 */
#include "ui/Button.h"

#include "2d/Label.h"
#include "math/SaturatedInt.h"
#include "ui/Helper.h"
#include "ui/Scale9Sprite.h"
#include "ui/TextureLoading.h"

namespace cocos2d {
namespace ui {

namespace {

// The faces share one order because only one is visible at a time; the title's higher value draws
// it over them.
constexpr int faceZOrder = -2;
constexpr int titleZOrder = -1;

bool namesFontFile(const std::string& name) {
    static const std::string suffix = ".ttf";
    // The name must be longer than the suffix, so ".ttf" alone is no font file. The match is
    // case-sensitive: "a.ttf" is a file, "a.TTF" a system font.
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

Button* Button::create() {
    auto* button = new Button();
    button->autorelease();
    return button;
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* button = create();
    button->init(normal, pressed, disabled, type);
    return button;
}

Button::Button() {
    normal_.renderer = addFaceRenderer(faceZOrder);
    pressed_.renderer = addFaceRenderer(faceZOrder);
    disabled_.renderer = addFaceRenderer(faceZOrder);
    title_ = Label::create();
    addProtectedChild(title_.get(), titleZOrder);
    applyTitleFont();
    // Needs all three renderers and the title, since show touches every one of them.
    refreshLook();
    setTouchEnabled(true);
}

Scale9Sprite* Button::addFaceRenderer(int localZOrder) {
    Scale9Sprite* renderer = Scale9Sprite::create();
    renderer->setScale9Enabled(false);
    addProtectedChild(renderer, localZOrder);
    return renderer;
}

// Returns true even if a picture fails to load; that result is kept in each face's loaded flag.
bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureResType type) {
    loadTextures(normal, pressed, disabled, type);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadFace(Face& face, const std::string& name, TextureResType type) {
    face.name = name;
    face.type = type;
    face.loaded = loadTextureInto(face.renderer.get(), name, type);
    face.textureSize = face.renderer->getOriginalSize();
    // Slicing, insets and size are applied after the load, so the new picture takes on the
    // button's current settings.
    face.renderer->setScale9Enabled(scale9Enabled_);
    face.renderer->setCapInsets(face.capInsets);
    face.renderer->setPreferredSize(getContentSize());
    // The loaded flag may have changed, and with it the face that the current state shows.
    refreshLook();
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    loadFace(normal_, name, type);
    // Only the normal picture gives the button its natural size, so the other two loads leave the
    // size alone.
    updateContentSizeWithTextureSize(getVirtualRendererSize());
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) { loadFace(pressed_, name, type); }

void Button::loadTextureDisabled(const std::string& name, TextureResType type) { loadFace(disabled_, name, type); }

void Button::setFaceCapInsets(Face& face, const Rect& capInsets) {
    // Without a picture there is no size to cut the insets to, so they are kept as given.
    face.capInsets = face.loaded ? Helper::restrictCapInsetRect(capInsets, face.textureSize) : capInsets;
    face.renderer->setCapInsets(face.capInsets);
}

void Button::setCapInsets(const Rect& capInsets) {
    setCapInsetsNormalRenderer(capInsets);
    setCapInsetsPressedRenderer(capInsets);
    setCapInsetsDisabledRenderer(capInsets);
}

void Button::setCapInsetsNormalRenderer(const Rect& capInsets) { setFaceCapInsets(normal_, capInsets); }

void Button::setCapInsetsPressedRenderer(const Rect& capInsets) { setFaceCapInsets(pressed_, capInsets); }

void Button::setCapInsetsDisabledRenderer(const Rect& capInsets) { setFaceCapInsets(disabled_, capInsets); }

// A sliced button has its own size; back unsliced it ignores its size again
// if it did before.
void Button::setScale9Enabled(bool enabled) {
    // A repeated enable must stop here: it would read the ignore flag already turned off and
    // overwrite the remembered true with false.
    if (scale9Enabled_ == enabled) return;
    scale9Enabled_ = enabled;
    for (Face* face : {&normal_, &pressed_, &disabled_}) face->renderer->setScale9Enabled(enabled);
    if (enabled) {
        // Read before the next call clears it; disabling slicing later restores this value.
        const bool ignoredBefore = isIgnoreContentAdaptWithSize();
        Widget::ignoreContentAdaptWithSize(false);
        prevIgnoreSize_ = ignoredBefore;
    } else {
        Widget::ignoreContentAdaptWithSize(prevIgnoreSize_);
    }
}

void Button::ignoreContentAdaptWithSize(bool ignore) {
    // A sliced button refuses to ignore its size, and the remembered value stays. Passing false
    // does go through and is remembered, so the button keeps its own size once unsliced.
    if (scale9Enabled_ && ignore) return;
    Widget::ignoreContentAdaptWithSize(ignore);
    prevIgnoreSize_ = ignore;
}

void Button::setPressedActionEnabled(bool enabled) {
    pressedActionEnabled_ = enabled;
    refreshLook();
}

void Button::setZoomScale(float scale) {
    zoomScale_ = scale;
    refreshLook();
}

// ---- title ----

void Button::applyTitleFont() {
    if (namesFontFile(titleFontName_)) {
        // Starting from the label's present config keeps the settings other than file and size.
        TTFConfig config = title_->getTTFConfig();
        config.fontFilePath = titleFontName_;
        config.fontSize = saturatedInt(titleFontSize_);
        // If the label refuses the font file, the same name is tried as a system font.
        if (title_->setTTFConfig(config)) return;
    }
    title_->setSystemFontName(titleFontName_);
    title_->setSystemFontSize(titleFontSize_);
}

void Button::setTitleText(const std::string& text) {
    title_->setString(text);
    // With a normal picture loaded, the text has no say in the size.
    if (!normal_.loaded) updateContentSizeWithTextureSize(getVirtualRendererSize());
}

std::string Button::getTitleText() const { return title_->getString(); }

void Button::setTitleFontName(const std::string& name) {
    titleFontName_ = name;
    applyTitleFont();
}

void Button::setTitleFontSize(float size) {
    titleFontSize_ = size;
    applyTitleFont();
}

// The title is made opaque; getTitleColor drops the alpha again.
void Button::setTitleColor(const Color3B& colour) { title_->setTextColor(Color4B(colour, 255)); }

Color3B Button::getTitleColor() const { return Color3B(title_->getTextColor()); }

// ---- size and look ----

Size Button::getVirtualRendererSize() const {
    if (!normal_.loaded && !title_->getString().empty()) return title_->getContentSize();
    return normal_.textureSize;
}

// Follows the state alone, without the fallback to the normal face that the press-state handlers
// apply.
Node* Button::getVirtualRenderer() {
    if (!isBright()) return disabled_.renderer.get();
    return getBrightStyle() == BrightStyle::HIGHLIGHT ? pressed_.renderer.get() : normal_.renderer.get();
}

void Button::onSizeChanged() {
    Widget::onSizeChanged();
    const Size& size = getContentSize();
    const Vec2 middle(size.width / 2, size.height / 2);
    // Hidden faces are resized too, so a state change only has to switch visibility and scale.
    for (Face* face : {&normal_, &pressed_, &disabled_}) {
        face->renderer->setPreferredSize(size);
        face->renderer->setPosition(middle);
    }
    title_->setPosition(middle);
}

void Button::show(const Face& face, float zoom) {
    for (Face* each : {&normal_, &pressed_, &disabled_}) {
        each->renderer->setVisible(each == &face);
        // Clears the zoom a face may have kept from an earlier state.
        each->renderer->setScale(1.0f);
    }
    // The title grows with the face: a zoom of 0.1 scales both to 1.1, and 0 returns both to 1.
    face.renderer->setScale(1.0f + zoom);
    title_->setScale(1.0f + zoom);
}

void Button::refreshLook() {
    // Tested first, so a disabled button looks disabled even if its style is still highlighted.
    if (!isBright()) {
        onPressStateChangedToDisabled();
    } else if (getBrightStyle() == BrightStyle::HIGHLIGHT) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
}

void Button::onPressStateChangedToNormal() { show(normal_, 0.0f); }

void Button::onPressStateChangedToPressed() {
    if (pressed_.loaded) {
        show(pressed_, pressedActionEnabled_ ? zoomScale_ : 0.0f);
    } else {
        // This path ignores pressedActionEnabled_: with the default zoom of 0.1 the normal face is
        // shown at 1.1 even when the action is off.
        show(normal_, zoomScale_);
    }
}

void Button::onPressStateChangedToDisabled() { show(disabled_.loaded ? disabled_ : normal_, 0.0f); }

// ---- copies ----

Widget* Button::createCloneInstance() { return create(); }

void Button::copySpecialProperties(Widget* model) {
    auto* button = dynamic_cast<Button*>(model);
    // A model of another class leaves this button unchanged.
    if (!button) return;
    prevIgnoreSize_ = button->prevIgnoreSize_;
    setScale9Enabled(button->scale9Enabled_);
    loadTextureNormal(button->normal_.name, button->normal_.type);
    loadTexturePressed(button->pressed_.name, button->pressed_.type);
    loadTextureDisabled(button->disabled_.name, button->disabled_.type);
    // The insets follow the pictures because setFaceCapInsets cuts them to the size of a loaded
    // picture.
    setCapInsetsNormalRenderer(button->normal_.capInsets);
    setCapInsetsPressedRenderer(button->pressed_.capInsets);
    setCapInsetsDisabledRenderer(button->disabled_.capInsets);
    // Both fields are set directly so that the font is applied once. It comes before the text,
    // since setTitleText may size the button from the title.
    titleFontName_ = button->titleFontName_;
    titleFontSize_ = button->titleFontSize_;
    applyTitleFont();
    setTitleText(button->getTitleText());
    setTitleColor(button->getTitleColor());
    pressedActionEnabled_ = button->pressedActionEnabled_;
    zoomScale_ = button->zoomScale_;
    // The two fields above were copied without their setters, so the look is refreshed here.
    refreshLook();
}

} // namespace ui
} // namespace cocos2d
