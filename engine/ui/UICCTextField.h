#pragma once

#include "2d/TextFieldTTF.h"
#include "ui/UIEnumerations.h"

#include <functional>

namespace cocos2d {
namespace ui {

// The text field that a text-field widget shows: a TextFieldTTF that is its
// own text-field delegate. It keeps to a maximum length in characters,
// shows its text as repeats of the password style text while password mode
// is on, and notes (in flags that its owner reads and clears) and reports
// each attach, detach, insertion and deletion. The byte length that comes
// with typed text is cut to the text's length, and never splits a
// character.
class UICCTextField : public TextFieldTTF {
public:
    using EventCallback = std::function<void(TextFieldEventType)>;

    static UICCTextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    UICCTextField() = default;

    // The text-field delegate's answers: true refuses the step.
    virtual bool onTextFieldAttachWithIME(TextFieldTTF* sender);
    virtual bool onTextFieldDetachWithIME(TextFieldTTF* sender);
    virtual bool onTextFieldInsertText(TextFieldTTF* sender, const char* text, size_t length);
    virtual bool onTextFieldDeleteBackward(TextFieldTTF* sender, const char* deleted, size_t length);

    bool attachWithIME() override;
    bool detachWithIME() override;
    void insertText(const char* text, size_t length) override;
    void deleteBackward() override;
    void openIME() { attachWithIME(); }
    void closeIME() { detachWithIME(); }

    void setMaxLengthEnabled(bool enabled) { maxLengthEnabled_ = enabled; }
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    void setMaxLength(int length) { maxLength_ = length; }
    int getMaxLength() const { return maxLength_; }
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return passwordEnabled_; }
    void setPasswordStyleText(const std::string& styleText);
    const std::string& getPasswordStyleText() const { return passwordStyleText_; }
    // Shows the text (masked while password mode is on).
    void setPasswordText(const std::string& text) { setString(text); }

    void setAttachWithIME(bool attach) { attachWithIMEFlag_ = attach; }
    bool getAttachWithIME() const { return attachWithIMEFlag_; }
    void setDetachWithIME(bool detach) { detachWithIMEFlag_ = detach; }
    bool getDetachWithIME() const { return detachWithIMEFlag_; }
    void setInsertText(bool insert) { insertTextFlag_ = insert; }
    bool getInsertText() const { return insertTextFlag_; }
    void setDeleteBackward(bool deleted) { deleteBackwardFlag_ = deleted; }
    bool getDeleteBackward() const { return deleteBackwardFlag_; }

    // Who hears of the steps (the widget that shows the field).
    void setEventCallback(const EventCallback& callback) { eventCallback_ = callback; }

    // The byte length of a text cut to at most `length`, on a character
    // boundary.
    static size_t clampedLength(const char* text, size_t length);

protected:
    std::u32string displayedText() const override;

private:
    void tell(TextFieldEventType event);

    bool maxLengthEnabled_ = false;
    int maxLength_ = 0;
    bool passwordEnabled_ = false;
    std::string passwordStyleText_ = "*";
    bool attachWithIMEFlag_ = false;
    bool detachWithIMEFlag_ = false;
    bool insertTextFlag_ = false;
    bool deleteBackwardFlag_ = false;
    EventCallback eventCallback_;
};

} // namespace ui
} // namespace cocos2d
