#pragma once

#include "app/Director.h"
#include "base/Scheduler.h"

#include <chrono>
#include <functional>
#include <thread>

// Runs frames of the director's scheduler until `done` holds; false when it
// still does not after `within`.
inline bool runFramesUntil(const std::function<bool()>& done, std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        cocos2d::Director::getInstance()->getScheduler()->update(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
