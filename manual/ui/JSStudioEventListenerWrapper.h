#pragma once

#include "JSCallbackWrapper.h"

// A widget listener of the older style (a function and the this value it is
// called with) as the engine calls it: through `forwardEvent`, a member
// function of an engine object. It is kept in the widget's callbacks
// component and held by the widget while it listens; its function and this
// value stay rooted until it goes.
class JSStudioEventListenerWrapper : public JSCallbackWrapper {
public:
    // Calls the function, this being the stored this value, with the
    // sender's script object and the event's number. Nothing is called when
    // the function is null or undefined; an error it throws is reported and
    // goes no further.
    void forwardEvent(cocos2d::Ref* sender, int eventType);
};
