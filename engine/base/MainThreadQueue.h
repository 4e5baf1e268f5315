#pragma once

#include <functional>

namespace cocos2d {

class Scheduler;

// What other threads hand to the main thread. Each function runs there, in
// the order handed over, at the end of an update of the scheduler that the
// director has when the function is due: a function handed over before a
// script swaps the director's scheduler runs at the new one's next update.
// A function is destroyed on the main thread, so it may hold engine objects
// made there; it never runs while no scheduler is followed.
class MainThreadQueue {
public:
    // Any thread.
    static void post(std::function<void()> function);
    // The director's (main thread): the scheduler that runs what is handed
    // over from now on, or none. The scheduler must outlive its turn: the
    // director names its successor, or none, before it lets go of it.
    static void follow(Scheduler* scheduler);

private:
    static void runPosted();
};

} // namespace cocos2d
