/*
 * Adapts the Dou Di Zhu rules to script calls. Each body gets arguments that callXJutil has
 * already decoded, passes them to the rules and turns the answer into a number, a card array or a
 * small result object. Bodies that leave the native unnamed work on their arguments alone. The
 * others use the rules state inside the script object, so the setters must be called on the same
 * object that is later asked for a bid or a play.
 */
#include "XJutilDouDiZhuFunctions.h"

#include "FavouredSeatDeal.h"
#include "XJutil.h"
#include "XJutilResultObject.h"

namespace xjutilddz {

namespace {

using GAME_LOGIC_DOUDIZHU::CDouDiZhuGameLogic;
using GAME_LOGIC_DOUDIZHU::kDeckSize;
using GAME_LOGIC_DOUDIZHU::kPlayResultSize;

// The setters answer 1 whether or not the rules took their input.
bool returnDone(const XJutilCall& call) {
    call.returnInteger(1);
    return true;
}

// Keeps the low 16 bits: 65537 becomes seat 1.
int16_t seatOf(int32_t number) { return static_cast<int16_t>(number); }

// {"data": the cards of the play, "len": their number, "result": found},
// from a play result (a count, then the cards).
bool returnPlay(const XJutilCall& call, const CardByte* answer, bool found) {
    // The first byte is the count and the cards start at index 1, so an answer of 2, a, b gives
    // two cards and a "len" of 2. Callers zero the buffer first, so a search that writes nothing
    // yields an empty list.
    return XJutilResultObject(call.context())
        .cards("data", answer + 1, answer[0])
        .integer("len", answer[0])
        .integer("result", found ? 1 : 0)
        .returnFrom(call);
}

} // namespace

// The rules take both card pointers first and then both counts, not each list with its own count.
bool CompareCard(const XJutilCall& call, XJutil&, const HandCards& first, const HandCards& next) {
    call.returnInteger(CDouDiZhuGameLogic::CompareCard(first.cards, next.cards, first.count, next.count) ? 1 : 0);
    return true;
}

bool GetAllLineCard(const XJutilCall& call, XJutil&, const HandCards& hand) {
    return XJutilResultObject::returnExtracted(call, hand.cards, hand.count, CDouDiZhuGameLogic::GetAllLineCard);
}

bool GetCardColor(const XJutilCall& call, XJutil&, CardByte card) {
    // The byte is read as signed before its low four bits are cleared: 0x23 gives 32, while 0x95
    // is -107 and gives -112.
    call.returnInteger(static_cast<int8_t>(card) & ~0x0F);
    return true;
}

bool GetCardLogicValue(const XJutilCall& call, XJutil&, CardByte card) {
    call.returnInteger(CDouDiZhuGameLogic::GetCardLogicValue(card));
    return true;
}

bool GetCardType(const XJutilCall& call, XJutil&, const HandCards& cards) {
    call.returnInteger(CDouDiZhuGameLogic::GetCardType(cards.cards, cards.count));
    return true;
}

bool GetCardValue(const XJutilCall& call, XJutil&, CardByte card) {
    call.returnInteger(cardValue(card));
    return true;
}

// The bid is narrowed to a signed byte, so -1 stays -1 and 255 also arrives as -1.
bool LandScore(const XJutilCall& call, XJutil& native, int32_t seat, int32_t currentBid) {
    call.returnInteger(native.doudizhu().LandScore(seatOf(seat), static_cast<int8_t>(currentBid)));
    return true;
}

bool RandCardList(const XJutilCall& call, XJutil&) {
    CardByte deck[kDeckSize] = {};
    CDouDiZhuGameLogic::RandCardList(deck, kDeckSize);
    return call.returnCards(deck, kDeckSize);
}

// The selector goes to favouredseatdeal instead of the plain shuffle, and the object's own game
// state is not touched.
bool RandCardListEx(const XJutilCall& call, XJutil&, int32_t selector) {
    CardByte deck[kDeckSize] = {};
    favouredseatdeal::deal(selector, deck);
    return call.returnCards(deck, kDeckSize);
}

// "data" is what remains of the list: on success the cards left, on
// failure the list's first cards, as many as would have been left.
bool RemoveCard(const XJutilCall& call, XJutil&, const HandCards& removed, const HandCards& from) {
    // The rules remove cards in place, so they work on a copy; the argument itself is const.
    HandCards rest = from;
    const bool removedAll = CDouDiZhuGameLogic::RemoveCard(removed.cards, removed.count, rest.cards, rest.count);
    // The counts are subtracted as int, so the result can be negative: 17 less 3 leaves 14, but 2
    // less 3 gives -1, which is raised to 0 below.
    const int left = from.count - removed.count;
    return XJutilResultObject(call.context())
        .cards("data", rest.cards, left > 0 ? left : 0)
        .integer("result", removedAll ? 1 : 0)
        .returnFrom(call);
}

// Changes the hand held in the native and returns no cards, whereas RemoveCard works only on the
// lists it is given.
bool RemoveUserCardData(const XJutilCall& call, XJutil& native, int32_t seat, const HandCards& cards) {
    native.doudizhu().RemoveUserCardData(seatOf(seat), cards.cards, cards.count);
    return returnDone(call);
}

bool SearchOutCard(const XJutilCall& call, XJutil&, const HandCards& hand, const HandCards& turn) {
    CardByte answer[kPlayResultSize] = {};
    const bool found = CDouDiZhuGameLogic::SearchOutCard(hand.cards, hand.count, turn.cards, turn.count, answer);
    return returnPlay(call, answer, found);
}

// Runs on the object's own rules instance, unlike SearchOutCard, so the search can draw on what
// the setters stored there. The two seats are told apart only by argument order: first the seat of
// the turn, then the robot's.
bool SearchOutCardEx(const XJutilCall& call, XJutil& native, const HandCards& hand, const HandCards& turn,
                     int32_t turnSeat, int32_t robotSeat) {
    CardByte answer[kPlayResultSize] = {};
    const bool found = native.doudizhu().SearchOutCardEx(hand.cards, hand.count, turn.cards, turn.count,
                                                         seatOf(turnSeat), seatOf(robotSeat), answer);
    return returnPlay(call, answer, found);
}

// A list longer than BackCards allows has already been refused while the arguments were read, so
// the rules never see it.
bool SetBackCard(const XJutilCall& call, XJutil& native, int32_t seat, const BackCards& cards) {
    native.doudizhu().SetBackCard(seatOf(seat), cards.cards, cards.count);
    return returnDone(call);
}

bool SetBanker(const XJutilCall& call, XJutil& native, int32_t seat) {
    native.doudizhu().SetBanker(seatOf(seat));
    return returnDone(call);
}

// Takes no seat, unlike SetUserCard: the object holds a single bidding hand.
bool SetLandScoreCardData(const XJutilCall& call, XJutil& native, const HandCards& cards) {
    native.doudizhu().SetLandScoreCardData(cards.cards, cards.count);
    return returnDone(call);
}

bool SetUserCard(const XJutilCall& call, XJutil& native, int32_t seat, const HandCards& cards) {
    native.doudizhu().SetUserCard(seatOf(seat), cards.cards, cards.count);
    return returnDone(call);
}

// Sorts a copy and returns it as a new array, so the script's own array keeps its order. The mode
// is cut to a byte, which makes 256 the same as 0.
bool SortCardList(const XJutilCall& call, XJutil&, const HandCards& cards, int32_t mode) {
    HandCards sorted = cards;
    CDouDiZhuGameLogic::SortCardList(sorted.cards, sorted.count, static_cast<uint8_t>(mode));
    return call.returnCards(sorted.cards, sorted.count);
}

} // namespace xjutilddz
