#pragma once

#include "DouDiZhuRecords.h"

namespace GAME_LOGIC_DOUDIZHU {

// The robot's short list of well-scored candidate plays: four slots of
// (score, group, entry). A new entry overwrites the first slot whose score
// is at least its own; entries are never shifted.
class SlotList {
public:
    static constexpr int kSlotCount = 4;
    static constexpr int kEmptyScore = 20;

    struct Slot {
        int score = kEmptyScore;
        int group = 0;
        int entry = -1; // -1: nothing recorded here
        bool used() const { return entry >= 0; }
    };

    void record(int score, int group, int entry);
    // The lowest slot score (20 while nothing better was recorded).
    int lowestScore() const;
    // Starting from bestEntry, the entry of the best group with the lowest
    // top among the slots scoring at most bestScore.
    int PickLowestTop(const PlayTable& table, int bestGroup, int bestScore, int bestEntry) const;

    // Records a candidate and keeps the best one: the lowest score, later
    // entries winning ties. There is no best while that score is still 20.
    void recordCandidate(int score, int group, int entry);
    bool hasBest() const { return bestScore_ != kEmptyScore; }
    int bestScore() const { return bestScore_; }
    int bestGroup() const { return bestGroup_; }
    // PickLowestTop from the best candidate.
    int pickLowestTopOfBest(const PlayTable& table) const {
        return PickLowestTop(table, bestGroup_, bestScore_, bestEntry_);
    }

    const Slot* begin() const { return slots_; }
    const Slot* end() const { return slots_ + kSlotCount; }

private:
    Slot slots_[kSlotCount];
    int bestScore_ = kEmptyScore;
    int bestGroup_ = 0;
    int bestEntry_ = -1;
};

} // namespace GAME_LOGIC_DOUDIZHU
