#pragma once

#include <functional>

#include "CardBuffer.h"
#include "DouDiZhuRecords.h"
#include "HandScan.h"
#include "SlotList.h"

// Pure helpers of the robot player's strategies.
namespace GAME_LOGIC_DOUDIZHU::robot {

using handscan::logicValue;

// Scores of EvaluatePlay: 20 or more is a bad play, and also "nothing
// chosen yet"; 32 starts a search for the lowest score.
constexpr int kBadScore = 20;
constexpr int kUnscored = 32;
// A top above every card: no play chosen yet.
constexpr int kNoTop = 18;
constexpr int kDealtCards = 17;

// The top of a play: the value of its first (highest) card; 0 when empty.
inline int topOf(const CardBuffer& cards) { return cards.empty() ? 0 : logicValue(cards.cards[0]); }
inline int topOf(const CardByte* cards) { return logicValue(cards[0]); }

uint8_t typeOf(const CardBuffer& cards);
// One valid play of any type.
inline bool isPlay(const CardBuffer& cards) { return typeOf(cards) != Invalid; }
// One valid play other than a four with attachments.
bool isOnePlay(const CardBuffer& cards);
inline bool isBombType(uint8_t type) { return type == Bomb || type == Rocket; }
inline bool isFourWithAttachments(uint8_t type) { return type == FourWithSingles || type == FourWithPairs; }

// Writing the robot's answer; each returns true so a step can end with it.
bool writePlay(CardByte* result, const CardByte* cards, uint8_t count);
inline bool writePlay(CardByte* result, const CardBuffer& cards) { return writePlay(result, cards.cards, cards.count); }
inline bool writeSingle(CardByte* result, CardByte card) { return writePlay(result, &card, 1); }
bool writeRocket(CardByte* result);
inline bool played(const CardByte* result) { return result[0] != 0; }

CardBuffer entryOf(const PlayTable& table, int group, int index);
inline CardBuffer lastEntryOf(const PlayTable& table, int group) {
    return entryOf(table, group, table.groups[group].count - 1);
}
// True when groups 1 to 12 hold nothing.
bool listsNothing(const PlayTable& table);
inline bool listsBombs(const PlayTable& table) {
    return !table.groups[Bomb].empty() || !table.groups[Rocket].empty();
}

// The cards left alone in the best split of the hand, lowest last.
CardBuffer loneCards(const CardBuffer& hand);
// At most one card of the hand stands alone in its value.
bool atMostOneLone(const CardBuffer& hand);
// Every card of the rocket and of the four-card bombs (rocket first).
CardBuffer bombsOf(const CardBuffer& hand);
// The highest bomb's value (17 for the rocket); 0 without bombs.
int highestBomb(const CardBuffer& hand);
// Some card from the fourth on (the attachments of triples) is at least the value.
bool attachmentAtLeast(const CardBuffer& play, int value);
// The highest and the lowest value among the cards, wherever they stand.
int highestValueOf(const CardBuffer& cards);
int lowestValueOf(const CardBuffer& cards);
// A lone-card threshold: the second-lowest lone card if at most limit,
// else the lowest, else the highest; 0 when none is.
int loneThreshold(const CardBuffer& lone, int limit);
// A lower lead: lists into `plays` every play of the hand from its first
// card below the two on (the whole hand when that would leave one card or
// none), every group but triples alone, and scores (EvaluatePlay over the
// hand) those that `keep` lets through.
using LeadFilter = std::function<bool(const CardBuffer& entry, int group)>;
SlotList scoreLowerLeads(const CardBuffer& hand, PlayTable& plays, const LeadFilter& keep);

// The hand without its last card, and without its first.
CardBuffer headOf(const CardBuffer& hand);
CardBuffer tailOf(const CardBuffer& hand);
CardBuffer firstCards(const CardBuffer& hand, uint8_t count);

} // namespace GAME_LOGIC_DOUDIZHU::robot
