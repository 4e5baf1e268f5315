/*
 * Makes the record that carries a node's action tag: create passes the tag to init, which stores
 * it and accepts any value.
 */
#include "studio/ActionTimelineData.h"

#include "2d/CreateInitialised.h"

namespace cocostudio {
namespace timeline {

ActionTimelineData* ActionTimelineData::create(int actionTag) {
    return cocos2d::createInitialised<ActionTimelineData>(&ActionTimelineData::init, actionTag);
}

bool ActionTimelineData::init(int actionTag) {
    actionTag_ = actionTag;
    return true;
}

} // namespace timeline
} // namespace cocostudio
