/*
 * Handles typed text, deletion and input-method attachment for a text field that acts as its own
 * delegate. Each step asks the matching onTextField method before acting, and true refuses it; an
 * accepted step sets its flag, changes the text or the attachment, and then tells the event
 * callback. Text is stored as UTF-8 but is cut and deleted as UTF-32 characters. In password mode
 * the stored text stays as it is, and displayedText alone swaps in the mask.
 */
#include "ui/UICCTextField.h"

#include "base/RefPtr.h"
#include "base/UTF8.h"

#include <algorithm>
#include <cstring>

namespace cocos2d {
namespace ui {

UICCTextField* UICCTextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    auto* field = new UICCTextField();
    field->initWithPlaceHolder(placeholder, fontName, fontSize);
    field->autorelease();
    return field;
}

size_t UICCTextField::clampedLength(const char* text, size_t length) {
    if (!text) return 0;
    const size_t available = std::strlen(text);
    // UTF-8 continuation bytes have the form 10xxxxxx. If the cut would land on one, it moves back
    // to the start of that character: for the bytes C3 A9 and a length of 1, text[1] is A9, so
    // kept drops to 0.
    size_t kept = std::min(length, available);
    while (kept > 0 && kept < available && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) --kept;
    return kept;
}

void UICCTextField::tell(TextFieldEventType event) {
    // The copy keeps the function alive while it runs, even if the listener replaces or clears
    // eventCallback_.
    const EventCallback callback = eventCallback_;
    if (callback) callback(event);
}

bool UICCTextField::onTextFieldAttachWithIME(TextFieldTTF*) {
    setAttachWithIME(true);
    return false;
}

bool UICCTextField::onTextFieldDetachWithIME(TextFieldTTF*) {
    setDetachWithIME(true);
    return false;
}

// Refused once the maximum length is reached.
bool UICCTextField::onTextFieldInsertText(TextFieldTTF*, const char* text, size_t length) {
    length = clampedLength(text, length);
    if (length == 0) return true;
    // A lone line end passes even when the text is full, so that Enter can still detach the field.
    if (maxLengthEnabled_ && getCharCount() >= maxLength_ && std::string(text, length) != "\n") return true;
    setInsertText(true);
    return false;
}

bool UICCTextField::onTextFieldDeleteBackward(TextFieldTTF*, const char*, size_t) {
    setDeleteBackward(true);
    return false;
}

bool UICCTextField::attachWithIME() {
    if (isAttachedWithIME() || onTextFieldAttachWithIME(this)) return false;
    if (!TextFieldTTF::attachWithIME()) return false;
    tell(TextFieldEventType::ATTACH_WITH_IME);
    return true;
}

bool UICCTextField::detachWithIME() {
    if (!isAttachedWithIME() || onTextFieldDetachWithIME(this)) return false;
    if (!TextFieldTTF::detachWithIME()) return false;
    tell(TextFieldEventType::DETACH_WITH_IME);
    return true;
}

// Text beyond the maximum length is dropped, a character at a time; a line
// end ends the input. The field is held: the listener told of the text may
// remove its widget, and the input ends after that.
void UICCTextField::insertText(const char* text, size_t length) {
    const RefPtr<UICCTextField> hold(this);
    length = clampedLength(text, length);
    if (onTextFieldInsertText(this, text, length)) return;
    std::u32string typed = utf8ToUtf32(std::string(text, length));
    const size_t lineEnd = typed.find(U'\n');
    const bool endsInput = lineEnd != std::u32string::npos;
    if (endsInput) typed.resize(lineEnd);
    if (maxLengthEnabled_) {
        // With a limit of 5 and 3 characters present, room is 2 and "abcd" is cut to "ab". The
        // floor of 0 covers text already longer than the limit.
        const int room = std::max(0, maxLength_ - getCharCount());
        if (typed.size() > static_cast<size_t>(room)) typed.resize(static_cast<size_t>(room));
    }
    if (!typed.empty()) {
        setString(getString() + utf32ToUtf8(typed));
        tell(TextFieldEventType::INSERT_TEXT);
    }
    if (endsInput) detachWithIME();
}

void UICCTextField::deleteBackward() {
    std::u32string characters = utf8ToUtf32(getString());
    if (characters.empty()) return;
    // The delegate gets the whole last character as UTF-8, which may be several bytes.
    const std::string last = utf32ToUtf8(characters.substr(characters.size() - 1));
    if (onTextFieldDeleteBackward(this, last.c_str(), last.size())) return;
    characters.pop_back();
    setString(utf32ToUtf8(characters));
    tell(TextFieldEventType::DELETE_BACKWARD);
}

void UICCTextField::setPasswordEnabled(bool enabled) {
    passwordEnabled_ = enabled;
    invalidate();
}

// A style text of more than one character keeps its first.
void UICCTextField::setPasswordStyleText(const std::string& styleText) {
    const std::u32string characters = utf8ToUtf32(styleText);
    if (characters.empty()) return;
    passwordStyleText_ = utf32ToUtf8(characters.substr(0, 1));
    invalidate();
}

std::u32string UICCTextField::displayedText() const {
    // An empty field goes to the base class even in password mode, so its placeholder is not
    // masked.
    if (!passwordEnabled_ || getString().empty()) return TextFieldTTF::displayedText();
    const std::u32string mask = utf8ToUtf32(passwordStyleText_);
    return std::u32string(static_cast<size_t>(getCharCount()), mask.empty() ? U'*' : mask[0]);
}

} // namespace ui
} // namespace cocos2d
