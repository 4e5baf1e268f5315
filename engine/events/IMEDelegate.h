#pragma once

#include <cstddef>
#include <string>

namespace cocos2d {

// A receiver of keyboard text: while attached to the input-method
// dispatcher it gets the characters typed, deletions and Enter.
class IMEDelegate {
public:
    virtual ~IMEDelegate();

    // Start and end taking input; false when the dispatcher refuses.
    virtual bool attachWithIME();
    virtual bool detachWithIME();
    bool isAttachedWithIME() const;

    // UTF-8 text typed ("\n" for Enter).
    virtual void insertText(const char* text, size_t length) = 0;
    // Backspace: the character before the end goes.
    virtual void deleteBackward() = 0;
    virtual const std::string& getContentText() const = 0;

protected:
    IMEDelegate();
};

} // namespace cocos2d
