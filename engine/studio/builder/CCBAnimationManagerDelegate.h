#pragma once

namespace cocosbuilder {

// Told by an animation manager when one of its sequences has run to its end.
class CCBAnimationManagerDelegate {
public:
    virtual ~CCBAnimationManagerDelegate() = default;
    virtual void completedAnimationSequenceNamed(const char* name) = 0;
};

} // namespace cocosbuilder
