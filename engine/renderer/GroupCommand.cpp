/*
 * Asks the Director's renderer for a queue at each init and keeps its ID.
 */
#include "renderer/GroupCommand.h"

#include "app/Director.h"
#include "renderer/Renderer.h"

namespace cocos2d {

void GroupCommand::init(float globalOrder) {
    setGlobalOrder(globalOrder);
    queueID_ = Director::getInstance()->getRenderer()->createRenderQueue();
}

} // namespace cocos2d
