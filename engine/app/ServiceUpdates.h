#pragma once

#include "base/Scheduler.h"

namespace cocos2d {

// The per-frame calls of the engine's own services (the sound engine's
// bookkeeping, the deliveries of network events, a request's timeout clock,
// the script host's job pump): each runs on the director's scheduler. When a
// script hands the director another scheduler, every such call still
// scheduled moves there, in the order scheduled, with its priority and its
// pause, and leaves the old one: a service goes on across the swap and never
// runs on two schedulers. The scheduler's unscheduleAll forms (a script's,
// or the director's at a restart) leave these calls be; a call that
// something else took off the scheduler (unscheduleUpdate or
// unscheduleAllForTarget of its target) stays off until its service
// schedules it again. Main thread only.
class ServiceUpdates {
public:
    // Calls `update` every frame under the target, at the priority, on the
    // director's scheduler. A target whose call is still scheduled keeps it
    // as it is.
    static void schedule(void* target, Scheduler::Callback update, int priority);
    static void unschedule(void* target);
    static bool isScheduled(void* target);

    // The director's: moves every call still scheduled on `from` to `to`;
    // with no `to` (the director goes) the calls end.
    static void move(Scheduler* from, Scheduler* to);
};

} // namespace cocos2d
