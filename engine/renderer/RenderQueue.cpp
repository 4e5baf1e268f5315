#include "renderer/RenderQueue.h"

#include "renderer/RenderCommand.h"

#include <algorithm>

namespace cocos2d {

void RenderQueue::push_back(RenderCommand* command) {
    const float z = command->getGlobalOrder();
    if (z < 0.0f) {
        negative_.push_back(command);
    } else if (z > 0.0f) {
        positive_.push_back(command);
    } else {
        zero_.push_back(command);
    }
}

void RenderQueue::sort() {
    auto byGlobalZ = [](const RenderCommand* a, const RenderCommand* b) {
        return a->getGlobalOrder() < b->getGlobalOrder();
    };
    std::stable_sort(negative_.begin(), negative_.end(), byGlobalZ);
    std::stable_sort(positive_.begin(), positive_.end(), byGlobalZ);
}

void RenderQueue::clear() {
    negative_.clear();
    zero_.clear();
    positive_.clear();
}

} // namespace cocos2d
