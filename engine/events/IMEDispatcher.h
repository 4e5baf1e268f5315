#pragma once

#include <cstddef>
#include <vector>

namespace cocos2d {

class IMEDelegate;

// Hands the window's text input to the one attached delegate: characters
// typed, Backspace and Enter. Delegates join when made and leave when gone.
class IMEDispatcher {
public:
    static IMEDispatcher* sharedDispatcher();

    void addDelegate(IMEDelegate* delegate);
    void removeDelegate(IMEDelegate* delegate);
    // False for a delegate that never joined.
    bool attachDelegateWithIME(IMEDelegate* delegate);
    // False unless the delegate is the attached one.
    bool detachDelegateWithIME(IMEDelegate* delegate);
    bool isAttached(const IMEDelegate* delegate) const { return delegate && delegate == attached_; }
    bool isAnyDelegateAttached() const { return attached_ != nullptr; }

    void dispatchInsertText(const char* text, size_t length);
    void dispatchDeleteBackward();

private:
    IMEDispatcher() = default;

    std::vector<IMEDelegate*> delegates_;
    IMEDelegate* attached_ = nullptr;
};

} // namespace cocos2d
