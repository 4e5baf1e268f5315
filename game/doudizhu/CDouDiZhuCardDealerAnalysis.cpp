// Hand analysis of the favoured-seat dealer: a greedy split of a count vector
// into plays, tried in three orders, and the rules that compare two splits.
#include "CDouDiZhuCardDealer.h"

#include <algorithm>

using namespace ddzdealer;

namespace {

// How a run is looked for: cards of each value, the shortest run, the
// highest lowest value, and how far past a failed run's end the scan goes on
// (runs of pairs and triples skip the value after the end).
struct RunRule {
    uint8_t width;
    int minLength;
    int lastStart;
    int stepPastEnd;
    HandPlan::Group group;
};

constexpr RunRule kStraightRule{1, 5, 7, 1, HandPlan::Straight};
constexpr RunRule kPairRunRule{2, 2, 9, 2, HandPlan::PairRun};
constexpr RunRule kTripleRunRule{3, 2, 10, 2, HandPlan::TripleRun};

constexpr int kLongStraight = 8;
constexpr int kVeryLongStraight = 10;
constexpr int kShortestStraight = 5;
constexpr int kWildsReplaced = 3;

// The first value index from low on whose count is below width; runs never
// take the two.
int runEnd(const CountVector& counts, int low, int width)
{
    int end = low;
    while (end < kTwoIndex && counts[end] >= width) {
        ++end;
    }
    return end;
}

bool recordRun(HandPlan& plan, CountVector& counts, const RunRule& rule, int low, int length)
{
    if (plan[rule.group].append(static_cast<uint8_t>(low), static_cast<uint8_t>(length)) == nullptr) {
        return false;
    }
    for (int value = low; value < low + length; ++value) {
        counts[value] -= rule.width;
    }
    return true;
}

bool takeFirstRun(HandPlan& plan, CountVector& counts, int start, const RunRule& rule)
{
    for (int low = std::max(start, 0); low <= rule.lastStart;) {
        const int end = runEnd(counts, low, rule.width);
        if (end - low >= rule.minLength) {
            return recordRun(plan, counts, rule, low, end - low);
        }
        low = end + rule.stepPastEnd;
    }
    return false;
}

// Splits a pair run of 3 (or 4) values off one end of a long straight, from
// the straight's own cards and one leftover card of each of those values.
// direction +1 works at the low end, -1 at the high end.
bool splitStraightEnd(HandPlan& plan, CountVector& counts, int entry, int direction)
{
    PlanGroup& straights = plan[HandPlan::Straight];
    const int low = straights.entries[entry][0];
    const int length = straights.lengths[entry];
    const int edge = direction > 0 ? low : low + length - 1;
    auto valueAt = [&](int step) { return edge + step * direction; };

    for (int step = 0; step < 3; ++step) {
        if (counts[valueAt(step)] == 0) {
            return false;
        }
    }
    const int pairLength = (length >= kVeryLongStraight && counts[valueAt(3)] > 0) ? 4 : 3;
    const int pairLow = std::min(edge, valueAt(pairLength - 1));
    if (plan[HandPlan::PairRun].append(static_cast<uint8_t>(pairLow),
                                       static_cast<uint8_t>(pairLength)) == nullptr) {
        return false;
    }
    for (int step = 0; step < pairLength; ++step) {
        --counts[valueAt(step)];
    }
    int kept = length - pairLength;
    // The straight takes back the pair run's inner end when a card of it is left.
    const int innerEnd = valueAt(pairLength - 1);
    if (counts[innerEnd] > 0) {
        --counts[innerEnd];
        ++kept;
    }
    straights.lengths[entry] = static_cast<uint8_t>(kept);
    if (direction > 0) {
        straights.entries[entry][0] = static_cast<uint8_t>(low + length - kept);
    }
    return true;
}

// Ascending values of single or pair entries, the free wings of the attach steps.
class SortedValues {
public:
    explicit SortedValues(const PlanGroup& group)
    {
        for (int i = 0; i < group.count; ++i) {
            insert(group.entries[i][0]);
        }
    }

    int size() const { return size_; }
    bool empty() const { return size_ == 0; }
    uint8_t at(int index) const { return values_[index]; }

    uint8_t takeLowest()
    {
        const uint8_t value = values_[0];
        std::copy(values_ + 1, values_ + size_, values_);
        --size_;
        return value;
    }

    void insert(uint8_t value)
    {
        if (size_ == kCapacity) {
            return;
        }
        int index = size_;
        while (index > 0 && values_[index - 1] > value) {
            values_[index] = values_[index - 1];
            --index;
        }
        values_[index] = value;
        ++size_;
    }

    void writeTo(PlanGroup& group) const
    {
        group.clearEntries();
        for (int i = 0; i < size_; ++i) {
            group.append(values_[i], 0);
        }
    }

private:
    // Broken pairs add singles, so room for more than one group.
    static constexpr int kCapacity = 2 * PlanGroup::kMaxEntries;
    uint8_t values_[kCapacity] = {};
    int size_ = 0;
};

// Wings of the w-th lowest single sv and pair pv: pairs when the single is
// clearly higher, or higher and at least an ace.
bool prefersPairs(int singleValue, int pairValue)
{
    return singleValue > pairValue + 1 || (singleValue > pairValue && singleValue >= kAceIndex);
}

enum class WingChoice { Singles, Pairs, Mixed, Bare };

WingChoice chooseWings(int width, const SortedValues& singles, const SortedValues& pairs)
{
    if (width <= singles.size()) {
        if (width > pairs.size()) {
            return WingChoice::Singles;
        }
        return prefersPairs(singles.at(width - 1), pairs.at(width - 1)) ? WingChoice::Pairs
                                                                        : WingChoice::Singles;
    }
    if (width <= pairs.size()) {
        return WingChoice::Pairs;
    }
    return width <= singles.size() + 2 * pairs.size() ? WingChoice::Mixed : WingChoice::Bare;
}

// One wing card of a mixed plane: the lowest single, unless a pair that is no
// higher can be broken while more wings are still to come.
uint8_t takeMixedWing(SortedValues& singles, SortedValues& pairs, bool lastWing)
{
    const bool breakPair = singles.empty() ||
                           (!pairs.empty() && !lastWing && singles.at(0) >= pairs.at(0));
    if (!breakPair) {
        return singles.takeLowest();
    }
    const uint8_t value = pairs.takeLowest();
    singles.insert(value);
    return value;
}

// Takes the entries of one group out of the plan and lets attach() give them
// wings from the free singles and pairs (ascending), then writes back the
// singles and pairs left free.
template <typename Attach>
void attachWings(HandPlan& plan, HandPlan::Group group, Attach attach)
{
    PlanGroup& bare = plan[group];
    if (bare.count == 0) {
        return;
    }
    SortedValues singles(plan[HandPlan::Single]);
    SortedValues pairs(plan[HandPlan::Pair]);
    const PlanGroup found = bare;
    bare.clearEntries();
    attach(found, singles, pairs);
    singles.writeTo(plan[HandPlan::Single]);
    pairs.writeTo(plan[HandPlan::Pair]);
}

struct PlanSummary {
    int plays = 0;
    int kinds = 0;
    int singles = 0;
    int lowestSingle = -1;
};

PlanSummary summarise(const HandPlan& plan)
{
    PlanSummary summary;
    for (int group = HandPlan::Single; group <= HandPlan::Rocket; ++group) {
        const int count = plan.groups[group].count;
        summary.plays += count;
        summary.kinds += count > 0 ? 1 : 0;
    }
    const PlanGroup& singles = plan[HandPlan::Single];
    summary.singles = singles.count;
    if (singles.count > 0) {
        summary.lowestSingle = singles.entries[0][0];
    }
    return summary;
}

int countSmallEntries(const PlanGroup& group)
{
    int small = 0;
    for (int i = 0; i < group.count; ++i) {
        small += group.entries[i][0] < kAceIndex ? 1 : 0;
    }
    return small;
}

void takeRocket(HandPlan& plan, CountVector& counts)
{
    if (counts[kSmallJokerIndex] > 0 && counts[kBigJokerIndex] > 0) {
        plan[HandPlan::Rocket].count = 1;
        --counts[kSmallJokerIndex];
        --counts[kBigJokerIndex];
    }
}

} // namespace

void CDouDiZhuCardDealer::AnalyseHand(HandPlan& out, const CountVector& counts) const
{
    HandPlan plans[3];
    CountVector work[3] = {counts, counts, counts};
    for (HandPlan& plan : plans) {
        plan.reset();
    }
    PlanStraightsFirst(plans[0], work[0]);
    PlanStraightsBeforePairRuns(plans[1], work[1]);
    PlanStraightsLast(plans[2], work[2]);

    const HandPlan* best = CompareHandPlans(plans[0], plans[1]) ? &plans[0] : &plans[1];
    best = CompareHandPlans(*best, plans[2]) ? best : &plans[2];
    out = *best;
}

void CDouDiZhuCardDealer::AnalyseHandWild(HandPlan& out, const CountVector& counts,
                                          int wildIndex) const
{
    if (wildIndex < 0 || wildIndex > kBigJokerIndex || counts[wildIndex] == 0) {
        AnalyseHand(out, counts);
        return;
    }
    const int replaced = std::min<int>(counts[wildIndex], kWildsReplaced);
    CountVector work = counts;
    work[wildIndex] -= static_cast<uint8_t>(replaced);
    out.reset();
    KeepBestReplacement(out, work, replaced, 0);
}

// Tries every multiset of values 3..2 for the wild cards still to replace
// (values never below lowestValue, so each multiset comes once).
void CDouDiZhuCardDealer::KeepBestReplacement(HandPlan& best, CountVector& counts, int wildsLeft,
                                              int lowestValue) const
{
    if (wildsLeft == 0) {
        HandPlan candidate;
        AnalyseHand(candidate, counts);
        if (CompareHandPlans(candidate, best)) {
            best = candidate;
        }
        return;
    }
    for (int value = lowestValue; value <= kTwoIndex; ++value) {
        ++counts[value];
        KeepBestReplacement(best, counts, wildsLeft - 1, value);
        --counts[value];
    }
}

bool CDouDiZhuCardDealer::CompareHandPlans(const HandPlan& a, const HandPlan& b) const
{
    const PlanSummary first = summarise(a);
    const PlanSummary second = summarise(b);
    if (first.plays == 0) {
        return false;
    }
    if (second.plays == 0) {
        return true;
    }
    // Each test stands on its own: fewer kinds or fewer singles win even
    // with more plays.
    if (first.plays < second.plays || first.kinds < second.kinds ||
        first.singles < second.singles) {
        return true;
    }
    return first.lowestSingle > second.lowestSingle;
}

int CDouDiZhuCardDealer::CountSmallPlays(const HandPlan& plan) const
{
    return countSmallEntries(plan[HandPlan::Single]) + countSmallEntries(plan[HandPlan::Pair]);
}

void CDouDiZhuCardDealer::PlanStraightsFirst(HandPlan& plan, CountVector& counts) const
{
    TakeStraightsSplitAndTrim(plan, counts);
    TakeBombs(plan, counts);
    while (TakeTripleRun(plan, counts)) {
    }
    while (TakePairRun(plan, counts)) {
    }
    FinishPlan(plan, counts);
}

void CDouDiZhuCardDealer::PlanStraightsBeforePairRuns(HandPlan& plan, CountVector& counts) const
{
    TakeBombs(plan, counts);
    while (TakeTripleRun(plan, counts)) {
    }
    TakeStraightsSplitAndTrim(plan, counts);
    while (TakePairRun(plan, counts)) {
    }
    FinishPlan(plan, counts);
}

void CDouDiZhuCardDealer::PlanStraightsLast(HandPlan& plan, CountVector& counts) const
{
    TakeBombs(plan, counts);
    while (TakeTripleRun(plan, counts)) {
    }
    while (TakePairRun(plan, counts)) {
    }
    TakeStraightsSplitAndTrim(plan, counts);
    FinishPlan(plan, counts);
}

void CDouDiZhuCardDealer::TakeStraightsSplitAndTrim(HandPlan& plan, CountVector& counts) const
{
    TakeStraights(plan, counts);
    for (int i = 0; i < plan[HandPlan::Straight].count; ++i) {
        if (!SplitLongStraight(plan, counts)) {
            TrimStraights(plan, counts);
        }
    }
}

void CDouDiZhuCardDealer::FinishPlan(HandPlan& plan, CountVector& counts) const
{
    TakeRest(plan, counts);
    AttachToPlanes(plan, counts);
    AttachToTriples(plan, counts);
}

void CDouDiZhuCardDealer::TakeStraights(HandPlan& plan, CountVector& counts) const
{
    int first = -1;
    int last = -1;
    for (int value = 0; value <= kStraightRule.lastStart; ++value) {
        if (counts[value] > 0) {
            first = first < 0 ? value : first;
            last = value;
        }
    }
    for (int start = first; first >= 0 && start <= last; ++start) {
        TakeStraight(plan, counts, start);
    }
}

bool CDouDiZhuCardDealer::TakeStraight(HandPlan& plan, CountVector& counts, int start) const
{
    return takeFirstRun(plan, counts, start, kStraightRule);
}

bool CDouDiZhuCardDealer::SplitLongStraight(HandPlan& plan, CountVector& counts) const
{
    const PlanGroup& straights = plan[HandPlan::Straight];
    for (int i = 0; i < straights.count; ++i) {
        if (straights.lengths[i] >= kLongStraight &&
            (splitStraightEnd(plan, counts, i, +1) || splitStraightEnd(plan, counts, i, -1))) {
            return true;
        }
    }
    return false;
}

void CDouDiZhuCardDealer::TrimStraights(HandPlan& plan, CountVector& counts) const
{
    PlanGroup& straights = plan[HandPlan::Straight];
    for (int i = 0; i < straights.count; ++i) {
        uint8_t& low = straights.entries[i][0];
        uint8_t& length = straights.lengths[i];
        // Give back an end card where it pairs with a leftover card.
        while (length > kShortestStraight) {
            const int high = low + length - 1;
            if (counts[high] > counts[low]) {
                ++counts[high];
            } else if (counts[low] > 0) {
                ++counts[low];
                ++low;
            } else {
                break;
            }
            --length;
        }
    }
}

void CDouDiZhuCardDealer::TakeBombs(HandPlan& plan, CountVector& counts) const
{
    // Four twos are left to TakeRest.
    for (int value = 0; value < kTwoIndex; ++value) {
        if (counts[value] == 4 && plan[HandPlan::Bomb].append(static_cast<uint8_t>(value), 0)) {
            counts[value] = 0;
        }
    }
    takeRocket(plan, counts);
}

bool CDouDiZhuCardDealer::TakeTripleRun(HandPlan& plan, CountVector& counts) const
{
    return takeFirstRun(plan, counts, 0, kTripleRunRule);
}

bool CDouDiZhuCardDealer::TakePairRun(HandPlan& plan, CountVector& counts) const
{
    return takeFirstRun(plan, counts, 0, kPairRunRule);
}

void CDouDiZhuCardDealer::TakeRest(HandPlan& plan, CountVector& counts) const
{
    static constexpr HandPlan::Group kGroupOfCount[] = {HandPlan::Single, HandPlan::Pair,
                                                        HandPlan::Triple, HandPlan::Bomb};
    for (int value = 0; value <= kTwoIndex; ++value) {
        const int count = counts[value];
        if (count >= 1 && count <= 4 &&
            plan[kGroupOfCount[count - 1]].append(static_cast<uint8_t>(value), 0)) {
            counts[value] = 0;
        }
    }
    takeRocket(plan, counts);
    for (int joker = kSmallJokerIndex; joker <= kBigJokerIndex; ++joker) {
        if (counts[joker] > 0 && plan[HandPlan::Single].append(static_cast<uint8_t>(joker), 0)) {
            --counts[joker];
        }
    }
}

void CDouDiZhuCardDealer::AttachToPlanes(HandPlan& plan, CountVector&) const
{
    attachWings(plan, HandPlan::TripleRun, [&plan](const PlanGroup& runs, SortedValues& singles,
                                                   SortedValues& pairs) {
        for (int i = 0; i < runs.count; ++i) {
            const uint8_t low = runs.entries[i][0];
            const uint8_t width = runs.lengths[i];
            const WingChoice choice = chooseWings(width, singles, pairs);
            const HandPlan::Group group =
                choice == WingChoice::Pairs ? HandPlan::TripleWithPair : HandPlan::TripleWithSingle;
            uint8_t* entry = choice == WingChoice::Bare ? nullptr : plan[group].append(low, width);
            if (entry == nullptr) {
                plan[HandPlan::TripleRun].append(low, width);
                continue;
            }
            for (int wing = 1; wing <= width; ++wing) {
                switch (choice) {
                case WingChoice::Singles: entry[wing] = singles.takeLowest(); break;
                case WingChoice::Pairs: entry[wing] = pairs.takeLowest(); break;
                default: entry[wing] = takeMixedWing(singles, pairs, wing == width); break;
                }
            }
        }
    });
}

void CDouDiZhuCardDealer::AttachToTriples(HandPlan& plan, CountVector&) const
{
    attachWings(plan, HandPlan::Triple, [&plan](const PlanGroup& triples, SortedValues& singles,
                                                SortedValues& pairs) {
        // When every triple can have a single and a pair, all take the same kind.
        const int count = triples.count;
        const bool wingsForAll = count <= singles.size() && count <= pairs.size();
        const bool allTakePairs =
            wingsForAll && prefersPairs(singles.at(count - 1), pairs.at(count - 1));
        for (int i = 0; i < count; ++i) {
            const uint8_t value = triples.entries[i][0];
            SortedValues* wings = nullptr;
            if (wingsForAll) {
                wings = allTakePairs ? &pairs : &singles;
            } else if (!singles.empty()) {
                wings = &singles;
            } else if (!pairs.empty()) {
                wings = &pairs;
            }
            const HandPlan::Group group =
                wings == &pairs ? HandPlan::TripleWithPair : HandPlan::TripleWithSingle;
            uint8_t* entry = wings == nullptr ? nullptr : plan[group].append(value, 1);
            if (entry == nullptr) {
                plan[HandPlan::Triple].append(value, 0);
                continue;
            }
            entry[1] = wings->takeLowest();
        }
    });
}
