#pragma once

#include "CardCombo.h"

#include <cstdint>

// Where the play to beat came from, seen from the robot's seat.
enum class PlaySource : uint8_t {
    NextSeat,     // seat + 1, an opponent
    PreviousSeat, // seat + 3, the other opponent
    Partner,      // seat + 2
    Other,        // the robot's own seat, or no seat at all
};

// The source of a play made at playSeat, for a robot sitting at seat.
PlaySource SourceOf(uint8_t seat, int32_t playSeat);

// Bombing chances in percent by the card count m of the opponent who played:
// m >= topFrom, m 16 to topFrom - 1, m 10 to 15, m <= 9.
struct ChanceTable {
    uint8_t topFrom;
    uint8_t percent[4];

    uint8_t PercentFor(uint8_t m) const;
};

// The robot's tables: bomb a single or pair that must be answered (S), a low
// card the partner may still answer (L), a triple with pair (H, Q).
constexpr ChanceTable kChanceS{22, {5, 25, 60, 100}};
constexpr ChanceTable kChanceL{22, {0, 15, 40, 100}};
constexpr ChanceTable kChanceH{22, {20, 40, 80, 100}};
constexpr ChanceTable kChanceQ{22, {10, 25, 60, 100}};
// Answering a bomb with a bomb: table S, with its top band from 21 cards.
constexpr ChanceTable kChanceBombOverBomb{21, {5, 25, 60, 100}};

// Reseeds, draws d = 1 to 100 and answers d <= percent.
bool ChanceHits(uint8_t percent);

// What one decision sees: the split hand's per-type counts, the other
// players' card counts and, when following, the play to beat.
struct RobotTurn {
    TypeCounts counts{};
    uint8_t countA = 0; // cards at seat + 1
    uint8_t countB = 0; // cards at seat + 3
    uint8_t countC = 0; // the partner's cards

    PlaySource source = PlaySource::Other;
    CardByte play[kMaxPlayCards] = {}; // with its wild cards replaced
    uint8_t playCount = 0;
    uint8_t playedType = 0; // the type as played, before replacement
    uint8_t type = 0;       // the type of the replaced play

    // The card count of the opponent who played, 0 for any other seat.
    uint8_t PlayerCount() const;
    // countB is n, or countA is n and the partner is out.
    bool OpponentHolds(uint8_t n) const;
    // The player, or the opponent behind a player who is out, has 1 or 2 cards.
    bool OpponentNearlyOut() const;
    // The robot answers alone: the play came from seat + 3, or from seat + 1
    // with the partner out.
    bool AnswersAlone() const;
    // The play came from seat + 1 and the partner still holds cards.
    bool PartnerStillIn() const;
};
