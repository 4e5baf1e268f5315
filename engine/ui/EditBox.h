#pragma once

#include "base/RefPtr.h"

#include "events/IMEDelegate.h"
#include "ui/EditBoxDelegate.h"
#include "ui/Widget.h"

namespace cocos2d {

class DrawNode;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Label;

namespace ui {

class Layout;
class Scale9Sprite;

// A field typed into in the window (no native control): a nine-slice
// background, a label showing the text (bullets for a password) or, while
// empty, the placeholder in its own font and colour, and a caret blinking
// after the text while editing. The text is clipped to the box less its
// padding; text longer than that scrolls so that its end and the caret stay
// in view while editing (the start shows otherwise). The caps flags change
// typed letters as a touch keyboard's shift would: all characters, the
// first letter of each word, or of each sentence (the text's start, or
// after ". ", "! " or "? "); the other flags keep them as typed. A click on
// it begins the editing: it takes the input
// method (editBoxEditingDidBegin). Each change of the text is told with the
// new text (editBoxTextChanged). Enter ends the editing
// (editBoxEditingDidEnd) and then returns (editBoxReturn); Escape (key code
// 6) or a touch outside the box only ends it. The input mode keeps the
// characters it allows (numeric: digits; decimal: digits and one point;
// phone: digits and + - * # ( ) and spaces; email and URL: no spaces; single
// line and any: everything but line ends); the maximum length (when above
// 0) counts characters. The delegate is not held (see EditBoxDelegate).
class EditBox : public Widget, public IMEDelegate {
public:
    using InputMode = EditBoxInputMode;
    using InputFlag = EditBoxInputFlag;
    using KeyboardReturnType = ui::KeyboardReturnType;

    static EditBox* create();
    static EditBox* create(const Size& size, const std::string& imageName,
                           TextureResType type = TextureResType::LOCAL);
    static EditBox* create(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed = nullptr,
                           Scale9Sprite* disabled = nullptr);
    EditBox();
    ~EditBox() override;

    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background);
    bool initWithSizeAndBackgroundSprite(const Size& size, const std::string& imageName,
                                         TextureResType type = TextureResType::LOCAL);

    void setDelegate(EditBoxDelegate* delegate);
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // The text and the placeholder are kept as given, NUL characters
    // included.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setFont(const char* name, int size);
    void setFontName(const char* name);
    void setFontSize(int size);
    void setFontColor(const Color4B& color);
    void setFontColor(const Color3B& color);
    void setPlaceholderFont(const char* name, int size);
    void setPlaceholderFontName(const char* name);
    void setPlaceholderFontSize(int size);
    void setPlaceholderFontColor(const Color4B& color);
    void setPlaceholderFontColor(const Color3B& color);
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    KeyboardReturnType getReturnType() const { return returnType_; }
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }

    bool isEditing() const { return editing_ && isAttachedWithIME(); }
    // Whether the caret shows now (it blinks while editing).
    bool isCaretShown() const;
    // Begins the editing (as a click does), or ends it without returning.
    void beginEditing();
    void endEditing();

    // Input method.
    void insertText(const char* text, size_t length) override;
    void deleteBackward() override;
    const std::string& getContentText() const override { return text_; }

    Node* getVirtualRenderer() override;

protected:
    void releaseUpEvent() override;
    void onSizeChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    friend class EditBoxDelegate;
    // Typed text as the input mode and the maximum length keep it.
    std::u32string acceptedText(const std::u32string& typed) const;
    // Typed letters in the case the caps flag gives them after `before`.
    std::u32string withCaps(const std::u32string& typed, const std::u32string& before) const;
    void blinkCaret(bool blink);
    void textChangedByTyping();
    void showText();
    void finishEditing(bool returned);
    void watchOutside(bool watch);
    void showBackground(Scale9Sprite* shown);

    EditBoxDelegate* delegate_ = nullptr;
    RefPtr<Scale9Sprite> background_;
    RefPtr<Scale9Sprite> pressedBackground_;
    RefPtr<Scale9Sprite> disabledBackground_;
    RefPtr<Layout> textWindow_;
    RefPtr<Label> label_;
    RefPtr<DrawNode> caret_;
    std::string backgroundName_;
    TextureResType backgroundType_ = TextureResType::LOCAL;

    std::string text_;
    std::string placeholder_;
    std::string fontName_ = "Arial";
    int fontSize_ = 20;
    Color4B fontColor_ = Color4B::WHITE;
    std::string placeholderFontName_ = "Arial";
    int placeholderFontSize_ = 20;
    Color4B placeholderColor_ = Color4B(166, 166, 166, 255);
    InputMode inputMode_ = InputMode::SINGLE_LINE;
    // Typed text as it comes unless a script asks for capitals.
    InputFlag inputFlag_ = InputFlag::SENSITIVE;
    KeyboardReturnType returnType_ = KeyboardReturnType::DEFAULT;
    int maxLength_ = -1;
    bool editing_ = false;
    EventListenerTouchOneByOne* outsideListener_ = nullptr;
    EventListenerKeyboard* escapeListener_ = nullptr;
};

} // namespace ui
} // namespace cocos2d
