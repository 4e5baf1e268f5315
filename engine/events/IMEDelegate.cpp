/*
 * Ties each delegate's lifetime to the shared dispatcher: the constructor joins its list, the
 * destructor leaves it, and attaching, detaching and the attached check are passed on to it.
 */
#include "events/IMEDelegate.h"

#include "events/IMEDispatcher.h"

namespace cocos2d {

IMEDelegate::IMEDelegate() { IMEDispatcher::sharedDispatcher()->addDelegate(this); }

IMEDelegate::~IMEDelegate() { IMEDispatcher::sharedDispatcher()->removeDelegate(this); }

bool IMEDelegate::attachWithIME() { return IMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this); }

bool IMEDelegate::detachWithIME() { return IMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this); }

bool IMEDelegate::isAttachedWithIME() const { return IMEDispatcher::sharedDispatcher()->isAttached(this); }

} // namespace cocos2d
