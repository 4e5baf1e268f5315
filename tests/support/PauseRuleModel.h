#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

// The rule a target's pause on a scheduler follows as its schedules end, over
// the names of its schedules, for a test to hold a scheduler against: the
// pause covers the target while it has schedules, and what is scheduled for
// it meanwhile; the last schedule to end takes the pause with it, unless it
// ended during a call of the target's own, which leaves the target as the
// call leaves it (paused, for whatever is scheduled later, until it resumes).
// A pause asked for with no schedule changes nothing, in a call of the
// target's own or not, however its last schedule ended.
class PauseRuleModel {
public:
    void schedule(const std::string& name) {
        schedules_.insert(name);
        leaving_ = false;
    }
    void end(const std::string& name) {
        schedules_.erase(name);
        if (schedules_.empty() && calls_ == 0) paused_ = false;
    }
    // Every schedule left ends at once (the target's, the scheduler's or
    // those of a priority, which are all the target has).
    void endAll() {
        const std::set<std::string> left = schedules_;
        for (const std::string& name : left) end(name);
    }
    // endAll, and the target is let go of with them, as the engine's
    // scheduler lets go of a target that unscheduleAllForTarget takes off
    // (a node that goes calls it): its pause goes, kept or not, at once or,
    // in a call under way that schedules nothing for it again, when the
    // call returns.
    void leave() {
        endAll();
        if (calls_ == 0) {
            paused_ = false;
        } else {
            leaving_ = true;
        }
    }
    void pause() {
        if (!schedules_.empty()) paused_ = true;
    }
    void resume() { paused_ = false; }
    // A call of one of the target's schedules starts or returns.
    void callStarts() { ++calls_; }
    void callReturns() {
        if (--calls_ > 0) return;
        if (leaving_ && schedules_.empty()) paused_ = false;
        leaving_ = false;
    }
    // A step of pauseRuleOrders that is "pause" or names a schedule that
    // ends (a whole ending is the test's to map: endAll or leave).
    void step(const std::string& what) { what == "pause" ? pause() : end(what); }

    bool isPaused() const { return paused_; }
    // Whether the schedule is called now: in a frame that holds several of
    // a timer's intervals, no more after the call that paused its target
    // or ended it.
    bool runs(const std::string& name) const { return schedules_.count(name) > 0 && !paused_; }
    const std::set<std::string>& schedules() const { return schedules_; }

private:
    std::set<std::string> schedules_;
    bool paused_ = false;
    bool leaving_ = false;
    int calls_ = 0;
};

// Endings in every order, each with a "pause" before, between or after them
// (after the last too, with no schedule left): two or three of the
// schedules named, one after the other; and, for each whole ending given (a
// way to end every schedule left at once), none, one or two of them first,
// then the whole ending.
inline std::vector<std::vector<std::string>> pauseRuleOrders(std::vector<std::string> names,
                                                              const std::vector<std::string>& wholeEndings = {}) {
    std::sort(names.begin(), names.end());
    std::set<std::vector<std::string>> endings;
    do {
        for (size_t length : {size_t{2}, size_t{3}}) endings.emplace(names.begin(), names.begin() + length);
        for (const std::string& whole : wholeEndings) {
            for (size_t first = 0; first < 3 && first < names.size(); ++first) {
                std::vector<std::string> ending(names.begin(), names.begin() + first);
                ending.push_back(whole);
                endings.insert(std::move(ending));
            }
        }
    } while (std::next_permutation(names.begin(), names.end()));
    std::vector<std::vector<std::string>> orders;
    for (const std::vector<std::string>& ending : endings) {
        for (size_t at = 0; at <= ending.size(); ++at) {
            std::vector<std::string> steps = ending;
            steps.insert(steps.begin() + static_cast<std::ptrdiff_t>(at), "pause");
            orders.push_back(std::move(steps));
        }
    }
    return orders;
}

inline std::string pauseRuleSteps(const std::vector<std::string>& steps) {
    std::string joined;
    for (const std::string& step : steps) joined += (joined.empty() ? "" : ", ") + step;
    return joined;
}
