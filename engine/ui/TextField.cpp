/*
 * Puts a UICCTextField inside a widget and forwards text, font, limit, password and input-method
 * calls to it. Setters such as those for text and font end in textChanged, which passes the
 * renderer's size to the widget and leads to onSizeChanged, where the renderer is centred. Events
 * travel the other way: the renderer runs the callback set in the constructor, which updates the
 * size, fires the listeners and then dispatches the CCS event. A click attaches the renderer to
 * the input method.
 */
#include "ui/TextField.h"

#include "ui/UICCTextField.h"

namespace cocos2d {
namespace ui {

TextField* TextField::create() {
    auto* field = new TextField();
    field->autorelease();
    return field;
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, int fontSize) {
    TextField* field = create();
    field->setFontName(fontName);
    field->setFontSize(fontSize);
    field->setPlaceHolder(placeholder);
    return field;
}

TextField::TextField() {
    renderer_ = UICCTextField::create("input words here", "Thonburi", static_cast<float>(fontSize_));
    fontName_ = "Thonburi";
    // The callback captures a bare this, so the destructor has to clear it. self keeps the widget
    // alive through the last step, since a listener may drop the last other reference to it.
    renderer_->setEventCallback([this](EventType event) {
        const RefPtr<TextField> self(this);
        // The size is brought up to date first, so listeners that measure the widget see the new
        // text.
        textChanged();
        listeners_.fire(this, event);
        dispatchCCSEvent(static_cast<int>(event));
    });
    addProtectedChild(renderer_.get(), -1);
    setTouchEnabled(true);
    textChanged();
}

// The renderer is reference counted and can outlive the widget, for instance while its insertText
// holds it; a later event must not reach a destroyed widget.
TextField::~TextField() { renderer_->setEventCallback(nullptr); }

void TextField::setString(const std::string& text) {
    renderer_->setString(text);
    textChanged();
}

const std::string& TextField::getString() const { return renderer_->getString(); }

int TextField::getStringLength() const { return renderer_->getCharCount(); }

void TextField::setPlaceHolder(const std::string& placeholder) {
    renderer_->setPlaceHolder(placeholder);
    textChanged();
}

const std::string& TextField::getPlaceHolder() const { return renderer_->getPlaceHolder(); }

void TextField::setPlaceHolderColor(const Color4B& color) { renderer_->setColorSpaceHolder(color); }

void TextField::setPlaceHolderColor(const Color3B& color) { renderer_->setColorSpaceHolder(color); }

const Color4B& TextField::getPlaceHolderColor() const { return renderer_->getColorSpaceHolder(); }

void TextField::setTextColor(const Color4B& color) { renderer_->setTextColor(color); }

void TextField::setFontSize(int size) {
    fontSize_ = size;
    renderer_->setSystemFontSize(static_cast<float>(size));
    textChanged();
}

void TextField::setFontName(const std::string& name) {
    fontName_ = name;
    renderer_->setSystemFontName(name);
    textChanged();
}

void TextField::setTextAreaSize(const Size& size) {
    renderer_->setDimensions(size.width, size.height);
    textChanged();
}

void TextField::setTextHorizontalAlignment(TextHAlignment alignment) { renderer_->setHorizontalAlignment(alignment); }

void TextField::setTextVerticalAlignment(TextVAlignment alignment) { renderer_->setVerticalAlignment(alignment); }

Size TextField::getAutoRenderSize() const { return renderer_->getContentSize(); }

void TextField::setMaxLengthEnabled(bool enabled) { renderer_->setMaxLengthEnabled(enabled); }
bool TextField::isMaxLengthEnabled() const { return renderer_->isMaxLengthEnabled(); }
// The limit is in characters and is applied to typed text; lowering it does not shorten text
// already there.
void TextField::setMaxLength(int length) { renderer_->setMaxLength(length); }
int TextField::getMaxLength() const { return renderer_->getMaxLength(); }

void TextField::setPasswordEnabled(bool enabled) {
    renderer_->setPasswordEnabled(enabled);
    textChanged();
}

bool TextField::isPasswordEnabled() const { return renderer_->isPasswordEnabled(); }

void TextField::setPasswordStyleText(const char* styleText) {
    if (styleText) renderer_->setPasswordStyleText(styleText);
}

// The pointer leads into the renderer's own string, so it is good only until the style text
// changes or the renderer goes.
const char* TextField::getPasswordStyleText() const { return renderer_->getPasswordStyleText().c_str(); }

void TextField::attachWithIME() { renderer_->attachWithIME(); }

void TextField::didNotSelectSelf() { renderer_->detachWithIME(); }

// The renderer sets these four flags when it accepts the matching step, and they stay true until a
// caller clears them.
void TextField::setAttachWithIME(bool attach) { renderer_->setAttachWithIME(attach); }
bool TextField::getAttachWithIME() const { return renderer_->getAttachWithIME(); }
void TextField::setDetachWithIME(bool detach) { renderer_->setDetachWithIME(detach); }
bool TextField::getDetachWithIME() const { return renderer_->getDetachWithIME(); }
void TextField::setInsertText(bool insert) { renderer_->setInsertText(insert); }
bool TextField::getInsertText() const { return renderer_->getInsertText(); }
void TextField::setDeleteBackward(bool deleted) { renderer_->setDeleteBackward(deleted); }
bool TextField::getDeleteBackward() const { return renderer_->getDeleteBackward(); }

bool TextField::hitTest(const Vec2& worldPoint) const {
    if (!touchAreaEnabled_) return Widget::hitTest(worldPoint);
    const Size& size = getContentSize();
    const Vec2 local = convertToNodeSpace(worldPoint);
    // The area shares the widget's centre and may reach beyond its edges: for a 200 x 40 widget
    // and a 300 x 100 touch size it starts at -50, -30 and ends at 250, 70.
    const Rect area(size.width / 2 - touchSize_.width / 2, size.height / 2 - touchSize_.height / 2,
                    touchSize_.width, touchSize_.height);
    return area.containsPoint(local);
}

Node* TextField::getVirtualRenderer() { return renderer_.get(); }

// A click attaches the field to the input method.
void TextField::releaseUpEvent() {
    // The base class goes first, so the touch listeners and the click callback run before the
    // attach event.
    Widget::releaseUpEvent();
    renderer_->attachWithIME();
}

// While the widget ignores its own size it takes the renderer's; otherwise customSize_ is applied
// again, which still recentres the renderer.
void TextField::textChanged() { updateContentSizeWithTextureSize(getAutoRenderSize()); }

void TextField::onSizeChanged() {
    Widget::onSizeChanged();
    if (!renderer_) return;
    const Size& size = getContentSize();
    renderer_->setPosition(Vec2(size.width / 2, size.height / 2));
}

Widget* TextField::createCloneInstance() { return create(); }

void TextField::copySpecialProperties(Widget* model) {
    auto* field = dynamic_cast<TextField*>(model);
    if (!field) return;
    setFontName(field->fontName_);
    setFontSize(field->fontSize_);
    setPlaceHolder(field->getPlaceHolder());
    setString(field->getString());
    setMaxLengthEnabled(field->isMaxLengthEnabled());
    setMaxLength(field->getMaxLength());
    setPasswordEnabled(field->isPasswordEnabled());
    renderer_->setPasswordStyleText(field->renderer_->getPasswordStyleText());
    touchAreaEnabled_ = field->touchAreaEnabled_;
    touchSize_ = field->touchSize_;
}

} // namespace ui
} // namespace cocos2d
