#pragma once

#include "JSCallbackWrapper.h"

// The script function that runs when an animation of a builder file
// completes, with the this value it runs with. The animation manager holds
// it as the target of its completed-animation callback.
class JSCCBAnimationWrapper : public JSCallbackWrapper {
public:
    // Calls the function when both it and the this value are set; an error
    // it throws is reported and goes no further.
    void onAnimationCompleted();
};
