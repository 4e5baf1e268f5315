#pragma once

#include "CGuanDanGameLogic.h"
#include "SearchHand.h"

#include <cstdint>

// The lead from one hand when the table is empty, step by step: the whole
// hand when it is one play; around the four jokers or a long bomb when the
// rest is one play; one of two plays that finish the hand; else a low lead
// from the cards outside the bombs, a random one of the high leads found
// there, or a single card.
class LeadPlanner {
public:
    // opponentCount: the cards an opponent still holds.
    LeadPlanner(const CGuanDanGameLogic& logic, const SearchHand& hand, uint8_t opponentCount);

    // Writes the lead to out; true for any hand of at least one card.
    bool Plan(PlayResult& out) const;

private:
    bool IsOnePlay(const CardByte* cards, uint8_t count) const;
    // The rest of the hand after play, when it is one play.
    bool LeavesOnePlay(const PlayResult& play, PlayResult& rest) const;
    // The level value, the ace or a joker: a card worth keeping.
    bool IsBig(CardByte card) const;
    // The bomb when the opponent is close to going out, else the rest.
    bool PlayBombOrRest(const PlayResult& bomb, const PlayResult& rest, PlayResult& out) const;
    bool LeadWholeHand(PlayResult& out) const;
    bool LeadAroundFourJokers(PlayResult& out) const;
    // The highest group of 6 or more cards once the wild cards join it (at
    // least 5 plain cards with one wild card, 4 with two), when the rest of
    // the hand is one play.
    bool LeadLongBomb(PlayResult& out) const;
    // The lowest play of a type that leaves one play; the other one first
    // when the opponent holds as many cards as it has.
    bool LeadOneOfTwoPlays(PlayResult& out) const;
    // Sets aside the groups that could make bombs with the wild cards.
    bool LeadFromBombFreeCards(PlayResult& out) const;
    // Only bomb material is left (so no wild card or joker either): the
    // lowest group of the smallest size.
    bool LeadLowestBomb(uint8_t fromSize, PlayResult& out) const;
    // Its first card below 10, and for the types other than runs no big card.
    bool IsLowLead(const PlayResult& play, uint8_t type) const;
    // The lowest of several plain singles when it is small and the opponent
    // holds more than one card.
    bool LeadLowSingle(PlayResult& out) const;
    // A low lead from the cards outside the bombs; failing that, one of the
    // plays found there at random, or a single card.
    bool LeadSmall(const PlayResult& rest, PlayResult& out) const;
    // The highest card against a last card, the lowest otherwise; singles first.
    bool LeadOneCard(PlayResult& out) const;

    const CGuanDanGameLogic& logic_;
    const SearchHand& hand_;
    uint8_t opponentCount_;
};
