#pragma once

#include <jsapi.h>

#include <cstddef>

namespace cocos2d {
class Scheduler;
}

// The script objects paused on each scheduler. A script target's schedules
// are wrappers, each a target of the scheduler's own, so the pause a script
// asks for on the object is kept here as well: a wrapper made later (another
// function, an update, a one-shot that schedules itself again) starts
// paused, and the object answers paused, until it resumes on that scheduler.
//
// The pause lasts while the object has schedules there; it outlives them
// when the last ended during a call of the object's own (a timer's, a
// one-shot's, an update's) that left it paused (the one-shot ran out, or
// the call took the last off, however: the engine's scheduler does not keep
// an engine target's pause through its unscheduleAllForTarget), and goes
// with the last however else that ends. An object is
// never held: its pause goes when it resumes, when it is collected, when its
// native dies, when the scheduler goes and with the context. Found at the
// same cost however many are kept.
class PausedScriptTargets {
public:
    // Starts and stops watching the objects' lives in the context; stopping
    // forgets every object.
    static void attach(JSContext* cx, JS::HandleObject global);
    static void detach(JSContext* cx);
    // Lets go of the pauses of objects that a collection found dead (the
    // host's frame; a lookup of the object's own pauses does it too).
    static void settle();

    static void pause(JSObject* target, cocos2d::Scheduler* scheduler);
    // The object's last schedule there ended while it stayed paused: the
    // pause outlives it.
    static void keep(JSObject* target, cocos2d::Scheduler* scheduler);
    // On the scheduler, or on every one when it is null.
    static void resume(JSObject* target, cocos2d::Scheduler* scheduler);
    // `scheduled`: whether the object has schedules there (one that ended
    // during its own call under way counts until the call returns); a pause
    // that was not kept went with the last of them.
    static bool isPaused(JSObject* target, cocos2d::Scheduler* scheduler, bool scheduled);
    // The pauses kept, on every scheduler (for tests and diagnostics: it
    // lets go first of those of schedulers that went, which otherwise go as
    // a lookup of their object meets them, or with the object).
    static size_t count();
};
