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
// A pause asked for with no schedule changes nothing.
class PauseRuleModel {
public:
    void schedule(const std::string& name) { schedules_.insert(name); }
    void end(const std::string& name) {
        schedules_.erase(name);
        if (schedules_.empty() && calls_ == 0) paused_ = false;
    }
    void pause() {
        if (!schedules_.empty()) paused_ = true;
    }
    void resume() { paused_ = false; }
    // A call of one of the target's schedules starts or returns.
    void callStarts() { ++calls_; }
    void callReturns() { --calls_; }
    // A step of pauseRuleOrders: "pause", or the name of a schedule that ends.
    void step(const std::string& what) { what == "pause" ? pause() : end(what); }

    bool isPaused() const { return paused_; }
    const std::set<std::string>& schedules() const { return schedules_; }

private:
    std::set<std::string> schedules_;
    bool paused_ = false;
    int calls_ = 0;
};

// Every order of two and of three endings among the three schedules named,
// each with a "pause" before, between or after them while a schedule is left.
inline std::vector<std::vector<std::string>> pauseRuleOrders(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    std::set<std::vector<std::string>> endings;
    do {
        for (size_t length : {size_t{2}, size_t{3}}) endings.emplace(names.begin(), names.begin() + length);
    } while (std::next_permutation(names.begin(), names.end()));
    std::vector<std::vector<std::string>> orders;
    for (const std::vector<std::string>& ending : endings) {
        for (size_t at = 0; at <= ending.size() && at < names.size(); ++at) {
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
