#pragma once

#include <functional>

namespace cocos2d {

class Scheduler;

// Hands functions from any thread to the main thread, into the updates of
// the scheduler the director runs now: a scheduler put in its place later
// runs what was handed over before and not yet run, so work that began
// before the change ends after it. Functions run in the order they were
// handed over, and are destroyed on the main thread (they may hold engine
// objects made there).
namespace MainThreadHandOver {

// Any thread.
void handOver(std::function<void()> function);

// Main thread: the scheduler whose updates run what is handed over (the
// director's, as it changes); null drops what waits (the director ends).
void follow(Scheduler* scheduler);

} // namespace MainThreadHandOver

} // namespace cocos2d
