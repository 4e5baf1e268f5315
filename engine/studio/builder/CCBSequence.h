/*
 * Holds one timeline's settings as plain data: setters store values without checking them, and the
 * two channels are shared by reference, not copied.
 */
#pragma once

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "studio/builder/CCBSequenceProperty.h"

#include <string>

namespace cocosbuilder {

// A named timeline of a builder file: its length, the sequence that follows
// it (-1 for none) and its callback and sound channels.
class CCBSequence : public cocos2d::Ref {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    // The pointer leads into name_, so it is good only until the next setName or the end of the
    // sequence.
    const char* getName() const { return name_.c_str(); }
    void setName(const std::string& name) { name_ = name; }
    int getSequenceId() const { return sequenceId_; }
    void setSequenceId(int id) { sequenceId_ = id; }
    int getChainedSequenceId() const { return chainedSequenceId_; }
    void setChainedSequenceId(int id) { chainedSequenceId_ = id; }
    // Null until a channel is set, so check before use; the same goes for the sound channel.
    CCBSequenceProperty* getCallbackChannel() const { return callbackChannel_.get(); }
    void setCallbackChannel(CCBSequenceProperty* channel) { callbackChannel_ = channel; }
    CCBSequenceProperty* getSoundChannel() const { return soundChannel_.get(); }
    void setSoundChannel(CCBSequenceProperty* channel) { soundChannel_ = channel; }

private:
    float duration_ = 0;
    std::string name_;
    int sequenceId_ = 0;
    // Starts at -1 because 0 is a usable id: it is what sequenceId_ itself starts with.
    int chainedSequenceId_ = -1;
    cocos2d::RefPtr<CCBSequenceProperty> callbackChannel_;
    cocos2d::RefPtr<CCBSequenceProperty> soundChannel_;
};

} // namespace cocosbuilder
