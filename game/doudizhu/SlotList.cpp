/*
 * Keeps four low-scored candidates and, separately, the best one, then lets the lowest top card
 * decide among those scoring well enough. Entries are indices, so picking needs the same table
 * they were recorded from, and a best candidate must exist.
 */
#include "SlotList.h"

#include "HandScan.h"

namespace GAME_LOGIC_DOUDIZHU {

// Recording 5, 7, 3 leaves 3, 7: the 3 replaces the 5 although later slots are empty. A score
// above 20 finds no slot.
void SlotList::record(int score, int group, int entry) {
    for (Slot& slot : slots_) {
        if (slot.score >= score) {
            slot = Slot{score, group, entry};
            return;
        }
    }
}

void SlotList::recordCandidate(int score, int group, int entry) {
    record(score, group, entry);
    if (score <= bestScore_) {
        bestScore_ = score;
        bestGroup_ = group;
        bestEntry_ = entry;
    }
}

int SlotList::lowestScore() const {
    int lowest = slots_[0].score;
    for (const Slot& slot : slots_) {
        lowest = slot.score < lowest ? slot.score : lowest;
    }
    return lowest;
}

int SlotList::PickLowestTop(const PlayTable& table, int bestGroup, int bestScore, int bestEntry) const {
    const PlayGroup& group = table.groups[bestGroup];
    int chosen = bestEntry;
    for (const Slot& slot : slots_) {
        // used() comes first because an empty slot's entry of -1 must not index the table.
        if (slot.used() && slot.group == bestGroup && slot.score <= bestScore &&
            handscan::logicValue(group.cards[slot.entry][0]) < handscan::logicValue(group.cards[chosen][0])) {
            chosen = slot.entry;
        }
    }
    return chosen;
}

} // namespace GAME_LOGIC_DOUDIZHU
