/*
 * Keeps a list of joined delegates and a pointer to the one taking text. Only a listed delegate
 * can be attached, and input arriving while none is attached is dropped.
 */
#include "events/IMEDispatcher.h"

#include "events/IMEDelegate.h"

#include <algorithm>

namespace cocos2d {

IMEDispatcher* IMEDispatcher::sharedDispatcher() {
    static IMEDispatcher dispatcher;
    return &dispatcher;
}

void IMEDispatcher::addDelegate(IMEDelegate* delegate) {
    if (delegate && std::find(delegates_.begin(), delegates_.end(), delegate) == delegates_.end())
        delegates_.push_back(delegate);
}

void IMEDispatcher::removeDelegate(IMEDelegate* delegate) {
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), delegate), delegates_.end());
    // A delegate's destructor ends up here, so a pointer left behind would have the next dispatch
    // call a destroyed object.
    if (attached_ == delegate) attached_ = nullptr;
}

bool IMEDispatcher::attachDelegateWithIME(IMEDelegate* delegate) {
    if (std::find(delegates_.begin(), delegates_.end(), delegate) == delegates_.end()) return false;
    // Takes over from whichever delegate was attached before, which is not told.
    attached_ = delegate;
    return true;
}

bool IMEDispatcher::detachDelegateWithIME(IMEDelegate* delegate) {
    if (!delegate || attached_ != delegate) return false;
    attached_ = nullptr;
    return true;
}

void IMEDispatcher::dispatchInsertText(const char* text, size_t length) {
    if (attached_ && text && length > 0) attached_->insertText(text, length);
}

void IMEDispatcher::dispatchDeleteBackward() {
    if (attached_) attached_->deleteBackward();
}

} // namespace cocos2d
