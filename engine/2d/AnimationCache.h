#pragma once

#include "base/Ref.h"
#include "base/Value.h"

#include <map>
#include <string>

namespace cocos2d {

class Animation;

// Animations by name, added by callers or read from animation files:
// format 1 lists frame names with one "delay"; format 2 lists frames with
// "spriteframe", "delayUnits" and "notification", and loads the sheets its
// "properties" name first. Frames that the frame cache lacks are skipped
// with a log line.
class AnimationCache : public Ref {
public:
    static AnimationCache* getInstance();
    static void destroyInstance();

    AnimationCache() = default;
    ~AnimationCache() override;

    bool init() { return true; }
    void addAnimation(Animation* animation, const std::string& name);
    void removeAnimation(const std::string& name);
    // Null when there is none of the name.
    Animation* getAnimation(const std::string& name) const;

    void addAnimationsWithDictionary(const ValueMap& dictionary, const std::string& plist);
    void addAnimationsWithFile(const std::string& plist);

private:
    void addFormat1(const ValueMap& animations);
    void addFormat2(const ValueMap& animations);

    std::map<std::string, Animation*> animations_;
};

} // namespace cocos2d
