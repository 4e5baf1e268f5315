#pragma once

#include "base/Ref.h"
#include "base/Vector.h"
#include "studio/builder/CCBKeyframe.h"

#include <string>

namespace cocosbuilder {

// The keyframes of one property of one node in one sequence, in time order
// (also the keyframes of a sequence's callback and sound channels).
class CCBSequenceProperty : public cocos2d::Ref {
public:
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    PropertyType getType() const { return type_; }
    void setType(PropertyType type) { type_ = type; }
    cocos2d::Vector<CCBKeyframe*>& getKeyframes() { return keyframes_; }
    const cocos2d::Vector<CCBKeyframe*>& getKeyframes() const { return keyframes_; }

private:
    std::string name_;
    PropertyType type_ = PropertyType::POSITION;
    cocos2d::Vector<CCBKeyframe*> keyframes_;
};

} // namespace cocosbuilder
