/*
 * Turns input-method calls into edits of text_, the UTF-8 string from which showText draws the
 * label, the scroll and the caret. Typed and deleted characters are handled as UTF-32, stored back
 * as UTF-8, redrawn and then told to the delegate. Editing starts in beginEditing once the input
 * method is attached, and Enter, Escape, an outside touch and endEditing all leave through
 * finishEditing. The caret timer and the two outside listeners capture a bare pointer to the box,
 * so they must be gone before it is.
 */
#include "ui/EditBox.h"

#include "2d/DrawNode.h"
#include "2d/Label.h"
#include "base/Scheduler.h"
#include "base/UTF8.h"
#include "events/EventDispatcher.h"
#include "events/EventKeyboard.h"
#include "events/EventListenerKeyboard.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"
#include "ui/Layout.h"
#include "ui/Scale9Sprite.h"
#include "ui/TextureLoading.h"

#include <algorithm>

namespace cocos2d {
namespace ui {

namespace {

constexpr float editBoxPadding = 5.0f;
constexpr int escapeKeyCode = 6;
constexpr char32_t passwordBullet = U'\u2022';
constexpr float caretWidth = 2.0f;
constexpr float caretGap = 1.0f;
constexpr float caretBlinkInterval = 0.5f;
// The scheduler tells timers apart by key and target together, so all edit boxes can share this
// key.
constexpr char caretBlinkKey[] = "ui.EditBox.caret";

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Whether the input mode lets a character in (`text` is what is there).
bool modeAllows(EditBoxInputMode mode, char32_t c, const std::u32string& text) {
    // insertText cuts only at a line feed, so the carriage return of a CR LF pair gets this far
    // and is dropped here.
    if (c == U'\n' || c == U'\r') return false;
    switch (mode) {
    case EditBoxInputMode::NUMERIC: return isDigit(c);
    // The text passed in includes characters accepted earlier in the same input, so "1.2.3" typed
    // into an empty box becomes "1.23".
    case EditBoxInputMode::DECIMAL: return isDigit(c) || (c == U'.' && text.find(U'.') == std::u32string::npos);
    case EditBoxInputMode::PHONE_NUMBER: return isDigit(c) || std::u32string(U"+-*#() ").find(c) != std::u32string::npos;
    case EditBoxInputMode::EMAIL_ADDRESS:
    case EditBoxInputMode::URL: return c != U' ' && c != U'\t';
    default: return true;
    }
}

// The capital of a small letter (ASCII and Latin-1), else the character.
char32_t editBoxCapital(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // In this Latin-1 range capitals lie 32 below their small letters, as 0xE9 does above 0xC9.
    // The division sign 0xF7 sits among them and has no capital.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    return c;
}

// 0x3000 is the ideographic space of East Asian text.
bool editBoxIsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Whether a letter typed after `before` starts a word, or a sentence.
bool startsWord(const std::u32string& before) { return before.empty() || editBoxIsSpace(before.back()); }

bool startsSentence(const std::u32string& before) {
    size_t end = before.size();
    while (end > 0 && editBoxIsSpace(before[end - 1])) --end;
    if (end == 0) return true;
    const char32_t last = before[end - 1];
    // At least one space must follow the mark. After "Hi. " the scan stops at end 3 of 4 and finds
    // the point, so a sentence starts; after "3." end equals the size, so it does not.
    return end < before.size() && (last == U'.' || last == U'!' || last == U'?');
}

} // namespace

EditBox* EditBox::create() {
    auto* box = new EditBox();
    box->autorelease();
    return box;
}

EditBox* EditBox::create(const Size& size, const std::string& imageName, TextureResType type) {
    auto* box = new EditBox();
    box->autorelease();
    box->initWithSizeAndBackgroundSprite(size, imageName, type);
    return box;
}

EditBox* EditBox::create(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed, Scale9Sprite* disabled) {
    auto* box = new EditBox();
    box->autorelease();
    box->initWithSizeAndBackgroundSprite(size, normal);
    for (Scale9Sprite* extra : {pressed, disabled}) {
        // A missing picture stays null, and showBackground then uses the normal one for that
        // state.
        if (!extra) continue;
        extra->setVisible(false);
        box->addProtectedChild(extra, -1);
    }
    box->pressedBackground_ = pressed;
    box->disabledBackground_ = disabled;
    // The two extra sprites were added after the size was set, so the layout runs again to centre
    // and size them.
    box->onSizeChanged();
    return box;
}

EditBox::EditBox() {
    textWindow_ = Layout::create();
    textWindow_->setClippingType(ClippingType::SCISSOR);
    textWindow_->setClippingEnabled(true);
    // The inner window takes no touches or focus, which leaves both to the edit box itself.
    textWindow_->setTouchEnabled(false);
    textWindow_->setFocusEnabled(false);
    addProtectedChild(textWindow_.get(), 1);
    label_ = Label::create();
    label_->setAnchorPoint(Vec2(0.0f, 0.5f));
    textWindow_->addChild(label_.get(), 1);
    caret_ = DrawNode::create();
    caret_->setVisible(false);
    textWindow_->addChild(caret_.get(), 2);
    setTouchEnabled(true);
    // The box keeps the size it is given instead of taking one from its background.
    ignoreContentAdaptWithSize(false);
    showText();
}

EditBox::~EditBox() {
    // The timer and listeners would otherwise call into a destroyed box, and the delegate would
    // keep a dangling pointer in its list. finishEditing is no substitute here, as it takes a
    // reference to the box and calls the delegate.
    blinkCaret(false);
    watchOutside(false);
    setDelegate(nullptr);
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background) {
    if (background_) removeProtectedChild(background_.get());
    background_ = background;
    if (background_) addProtectedChild(background_.get(), -1);
    // Set last, so that a layout started by the size change already finds the new background.
    setContentSize(size);
    return true;
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, const std::string& imageName, TextureResType type) {
    Scale9Sprite* background = Scale9Sprite::create();
    loadTextureInto(background, imageName, type);
    // Kept so that a clone can load the same image; a sprite handed in ready-made leaves no name
    // to copy.
    backgroundName_ = imageName;
    backgroundType_ = type;
    return initWithSizeAndBackgroundSprite(size, background);
}

void EditBox::setDelegate(EditBoxDelegate* delegate) {
    // The box leaves the old delegate's list before it joins the new one, so setting the same
    // delegate twice still leaves a single entry.
    if (delegate_) {
        auto& boxes = delegate_->editBoxes_;
        boxes.erase(std::remove(boxes.begin(), boxes.end(), this), boxes.end());
    }
    delegate_ = delegate;
    if (delegate_) delegate_->editBoxes_.push_back(this);
}

// ---- settings ----

void EditBox::setText(const std::string& text) {
    // Text set by code skips the input mode, the caps flag and the maximum length, and the
    // delegate is not told.
    text_ = text;
    showText();
}

void EditBox::setPlaceHolder(const std::string& placeholder) {
    placeholder_ = placeholder;
    showText();
}

void EditBox::setFont(const char* name, int size) {
    // A null name keeps the current font, which lets setFontSize share this path.
    if (name) fontName_ = name;
    fontSize_ = size;
    showText();
}

void EditBox::setFontName(const char* name) { setFont(name, fontSize_); }
void EditBox::setFontSize(int size) { setFont(nullptr, size); }

void EditBox::setFontColor(const Color4B& color) {
    fontColor_ = color;
    showText();
}

void EditBox::setFontColor(const Color3B& color) { setFontColor(Color4B(color, 255)); }

void EditBox::setPlaceholderFont(const char* name, int size) {
    if (name) placeholderFontName_ = name;
    placeholderFontSize_ = size;
    showText();
}

void EditBox::setPlaceholderFontName(const char* name) { setPlaceholderFont(name, placeholderFontSize_); }
void EditBox::setPlaceholderFontSize(int size) { setPlaceholderFont(nullptr, size); }

void EditBox::setPlaceholderFontColor(const Color4B& color) {
    placeholderColor_ = color;
    showText();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) { setPlaceholderFontColor(Color4B(color, 255)); }

void EditBox::setInputFlag(InputFlag flag) {
    inputFlag_ = flag;
    showText();
}

// Limits later typing only; text already longer stays as it is.
void EditBox::setMaxLength(int length) { maxLength_ = length; }

// The text (or bullets), else the placeholder, in the window inside the
// padding; the caret after the text, the text moved left as far as the
// caret needs while editing.
void EditBox::showText() {
    const bool empty = text_.empty();
    std::string shown = text_;
    if (!empty && inputFlag_ == InputFlag::PASSWORD) {
        // One bullet for each code point, not each byte: an accented letter stored in two bytes
        // shows as one bullet.
        shown = utf32ToUtf8(std::u32string(utf8ToUtf32(text_).size(), passwordBullet));
    }
    label_->setSystemFontName(empty ? placeholderFontName_ : fontName_);
    label_->setSystemFontSize(static_cast<float>(empty ? placeholderFontSize_ : fontSize_));
    label_->setString(empty ? placeholder_ : shown);
    label_->setTextColor(empty ? placeholderColor_ : fontColor_);
    const Size& size = getContentSize();
    // A box 200 wide leaves a window of 190; one narrower than both paddings gets zero rather than
    // a negative width.
    const float windowWidth = std::max(0.0f, size.width - 2 * editBoxPadding);
    textWindow_->setPosition(Vec2(editBoxPadding, 0.0f));
    textWindow_->setContentSize(Size(windowWidth, size.height));
    // The placeholder's width does not count, so the caret of an empty box stands at the start.
    const float textWidth = empty ? 0.0f : label_->getContentSize().width;
    const float textEnd = textWidth + caretGap + caretWidth;
    // With a window of 190 and text 250 wide, the text end is 250 + 1 + 2 = 253 and the scroll is
    // -63, which puts the caret's right edge exactly at 190. Text 100 wide would give 87, which is
    // capped to 0, so short text stays at the left.
    const float scroll = editing_ ? std::min(0.0f, windowWidth - textEnd) : 0.0f;
    label_->setPosition(Vec2(scroll, size.height / 2));
    const float caretHeight = static_cast<float>(fontSize_);
    const float caretLeft = scroll + textWidth + caretGap;
    // A draw node adds up its shapes, so the caret at the old place has to be cleared first.
    caret_->clear();
    caret_->drawSolidRect(Vec2(caretLeft, (size.height - caretHeight) / 2),
                          Vec2(caretLeft + caretWidth, (size.height + caretHeight) / 2), Color4F(fontColor_));
    // A change shows the caret at once; the blink goes on from there.
    caret_->setVisible(isEditing());
    // Starting the timer anew gives the caret a full interval of being visible after each change,
    // so it does not flicker out during steady typing.
    blinkCaret(isEditing());
}

bool EditBox::isCaretShown() const { return caret_->isVisible(); }

void EditBox::blinkCaret(bool blink) {
    Scheduler* scheduler = getScheduler();
    if (!scheduler) return;
    // Removing the old timer first means repeated calls never leave two of them toggling the same
    // caret.
    scheduler->unschedule(caretBlinkKey, this);
    if (!blink) return;
    scheduler->schedule([this](float) { caret_->setVisible(!caret_->isVisible()); }, this, caretBlinkInterval,
                        !isRunning(), caretBlinkKey);
}

void EditBox::onSizeChanged() {
    Widget::onSizeChanged();
    const Size& size = getContentSize();
    for (Scale9Sprite* background : {background_.get(), pressedBackground_.get(), disabledBackground_.get()}) {
        if (!background) continue;
        background->setPosition(Vec2(size.width / 2, size.height / 2));
        background->setPreferredSize(size);
    }
    // A size change that comes before the label exists has no text to lay out.
    if (label_) showText();
}

void EditBox::showBackground(Scale9Sprite* shown) {
    // A state without its own background shows the normal one, so the box does not go blank.
    Scale9Sprite* chosen = shown ? shown : background_.get();
    for (Scale9Sprite* background : {background_.get(), pressedBackground_.get(), disabledBackground_.get()}) {
        if (background) background->setVisible(background == chosen);
    }
}

void EditBox::onPressStateChangedToNormal() { showBackground(background_.get()); }
void EditBox::onPressStateChangedToPressed() { showBackground(pressedBackground_.get()); }
void EditBox::onPressStateChangedToDisabled() { showBackground(disabledBackground_.get()); }

Node* EditBox::getVirtualRenderer() { return background_.get() ? static_cast<Node*>(background_.get()) : this; }

// ---- editing ----

void EditBox::releaseUpEvent() {
    // Listeners called by the base class may drop the last reference to the box; this one keeps it
    // alive until beginEditing is done.
    const RefPtr<EditBox> self(this);
    Widget::releaseUpEvent();
    beginEditing();
}

void EditBox::beginEditing() {
    // The input method may refuse, and then nothing changes and the delegate hears nothing.
    if (isEditing() || !attachWithIME()) return;
    const RefPtr<EditBox> self(this);
    // Must be set before showText, which reads it to decide on the scroll and the caret.
    editing_ = true;
    watchOutside(true);
    showText();
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::endEditing() { finishEditing(false); }

void EditBox::finishEditing(bool returned) {
    // Tests the flag alone, not isEditing, so the clean-up still runs when the input method is
    // already detached.
    if (!editing_) return;
    const RefPtr<EditBox> self(this);
    // Cleared before anything else is called, so a nested call, such as endEditing from a delegate
    // callback, returns at the check above and the end is told once.
    editing_ = false;
    detachWithIME();
    watchOutside(false);
    showText();
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
    // The delegate is tested again because the callback before may have replaced or removed it.
    if (returned && delegate_) delegate_->editBoxReturn(this);
}

// While editing, a touch where the box does not show (outside it, or where
// a clipping above hides it) and the Escape key end it.
void EditBox::watchOutside(bool watch) {
    EventDispatcher* dispatcher = getEventDispatcher();
    if (!watch) {
        if (outsideListener_ && dispatcher) dispatcher->removeEventListener(outsideListener_);
        if (escapeListener_ && dispatcher) dispatcher->removeEventListener(escapeListener_);
        // Matches the retain made when the listener was created, and runs even when there is no
        // dispatcher to remove it from.
        if (outsideListener_) outsideListener_->release();
        if (escapeListener_) escapeListener_->release();
        outsideListener_ = nullptr;
        escapeListener_ = nullptr;
        return;
    }
    // Listeners already in place are kept, so a second call does not register another pair.
    if (outsideListener_ || !dispatcher) return;
    outsideListener_ = EventListenerTouchOneByOne::create();
    outsideListener_->retain();
    // The touch that ends the editing still reaches whatever lies under it, such as a button.
    outsideListener_->setSwallowTouches(false);
    outsideListener_->onTouchBegan = [this](Touch* touch, Event*) {
        if (!showsAt(touch->getLocation())) endEditing();
        // Declines the touch, as its later moves and its end are of no interest here.
        return false;
    };
    // A negative priority runs before the listeners tied to nodes in the scene.
    dispatcher->addEventListenerWithFixedPriority(outsideListener_, -1);
    escapeListener_ = EventListenerKeyboard::create();
    escapeListener_->retain();
    escapeListener_->onKeyPressed = [this](EventKeyboard::KeyCode code, Event*) {
        if (static_cast<int>(code) == escapeKeyCode) endEditing();
    };
    dispatcher->addEventListenerWithFixedPriority(escapeListener_, -1);
}

std::u32string EditBox::acceptedText(const std::u32string& typed) const {
    std::u32string current = utf8ToUtf32(text_);
    std::u32string accepted;
    for (char32_t c : withCaps(typed, current)) {
        // Counts code points, not bytes, and only accepted ones. With a limit of 5 and "abc"
        // present, typing "defg" adds "de"; a character the mode rejects uses up no room.
        if (maxLength_ > 0 && current.size() + accepted.size() >= static_cast<size_t>(maxLength_)) break;
        if (modeAllows(inputMode_, c, current + accepted)) accepted.push_back(c);
    }
    return accepted;
}

std::u32string EditBox::withCaps(const std::u32string& typed, const std::u32string& before) const {
    // Typed letters are judged against the existing text plus those already handled, so with word
    // capitals "ab cd" typed into an empty box becomes "Ab Cd".
    std::u32string text = before;
    for (char32_t c : typed) {
        const bool capital = inputFlag_ == InputFlag::INITIAL_CAPS_ALL_CHARACTERS ||
                             (inputFlag_ == InputFlag::INITIAL_CAPS_WORD && startsWord(text)) ||
                             (inputFlag_ == InputFlag::INITIAL_CAPS_SENTENCE && startsSentence(text));
        text.push_back(capital ? editBoxCapital(c) : c);
    }
    // Each typed character yields exactly one, so cutting off the old length leaves just the new
    // part.
    return text.substr(before.size());
}

// Typed text up to a line end goes in; a line end (Enter) ends the editing
// and returns.
void EditBox::insertText(const char* text, size_t length) {
    if (!isEditing() || !text) return;
    // The delegate may let go of the box while it is told of the change, yet finishEditing may
    // still have to run on it.
    const RefPtr<EditBox> self(this);
    const std::u32string typed = utf8ToUtf32(std::string(text, length));
    const size_t lineEnd = typed.find(U'\n');
    // Without a line end the position is npos and the whole input is taken. For "ab\ncd" only "ab"
    // goes in and the rest is dropped.
    const std::u32string accepted = acceptedText(typed.substr(0, lineEnd));
    // Enter alone, or input rejected in full, reports no change of text.
    if (!accepted.empty()) {
        text_ += utf32ToUtf8(accepted);
        textChangedByTyping();
    }
    if (lineEnd != std::u32string::npos) finishEditing(true);
}

void EditBox::deleteBackward() {
    if (!isEditing()) return;
    std::u32string characters = utf8ToUtf32(text_);
    if (characters.empty()) return;
    // Removes one whole code point, so a character of several bytes is never cut in half. On empty
    // text the method has already returned without telling the delegate.
    characters.pop_back();
    text_ = utf32ToUtf8(characters);
    textChangedByTyping();
}

void EditBox::textChangedByTyping() {
    // The label is up to date before the delegate is called.
    showText();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

Widget* EditBox::createCloneInstance() { return create(); }

void EditBox::copySpecialProperties(Widget* model) {
    auto* box = dynamic_cast<EditBox*>(model);
    if (!box) return;
    // Only a background loaded by name can be built again for the clone.
    if (!box->backgroundName_.empty()) {
        initWithSizeAndBackgroundSprite(box->getContentSize(), box->backgroundName_, box->backgroundType_);
    }
    // The fields are copied directly because most setters redraw; one showText at the end covers
    // them all. The delegate is not copied.
    text_ = box->text_;
    placeholder_ = box->placeholder_;
    fontName_ = box->fontName_;
    fontSize_ = box->fontSize_;
    fontColor_ = box->fontColor_;
    placeholderFontName_ = box->placeholderFontName_;
    placeholderFontSize_ = box->placeholderFontSize_;
    placeholderColor_ = box->placeholderColor_;
    inputMode_ = box->inputMode_;
    inputFlag_ = box->inputFlag_;
    returnType_ = box->returnType_;
    maxLength_ = box->maxLength_;
    showText();
}

} // namespace ui
} // namespace cocos2d
