#pragma once

#include "LowestPlayPicker.h"
#include "SearchHand.h"

#include <cstdint>

// Where the bomb class starts for a search: bombs of fromSize cards and
// more, and a straight flush when it is low enough (one whose top is above
// straightFlushTop, 0 for any).
struct BombLadder {
    uint8_t fromSize;
    bool withStraightFlush;
    uint8_t straightFlushTop;
};

// The candidate plays of one hand against one turn (empty when leading),
// offered to a picker family by family. Plain candidates take the cards as
// they are (level cards at their own value); wild candidates complete cards
// of the hand's plain part with one or two wild cards.
class CandidateSearch {
public:
    // turn (turnCount cards, wild cards replaced) must outlive the search.
    CandidateSearch(const CGuanDanGameLogic& logic, const SearchHand& hand, const CardByte* turn,
                    uint8_t turnCount);

    // A picker that accepts plays beating the turn.
    LowestPlayPicker NewPicker() const;

    // Bombs from the given size (at least 4) when leading.
    static BombLadder LadderFromSize(uint8_t smallest);
    // Bombs above the turn: from 4 cards below a straight flush, from 6 (or a
    // higher straight flush) above one, from the turn's size above a bomb.
    BombLadder LadderAboveTurn() const;

    // The plain candidates of type 1 to 8 (other types offer none): for
    // singles, pairs and triples the first size cards of the groups of size
    // to 3 cards, lowest first, stopping at the first accepted; for the other
    // types the plain search of the type.
    void OfferPlain(LowestPlayPicker& picker, uint8_t type, uint8_t size) const;
    // The wild-card candidates of type 2 to 8 (other types offer none).
    void OfferWild(LowestPlayPicker& picker, uint8_t type) const;
    // Groups of the hand on the ladder, and its plain straight flush.
    void OfferPlainBombs(LowestPlayPicker& picker, const BombLadder& ladder) const;
    // Groups of plain cards with one or two wild cards on the ladder, and,
    // when asked, its straight flushes with wild cards.
    void OfferWildBombs(LowestPlayPicker& picker, const BombLadder& ladder, bool withWildStraightFlush) const;
    // The four jokers at the head of the hand.
    void OfferFourJokers(LowestPlayPicker& picker) const;

    // Any play: the whole hand when it is one play, else the lowest of the
    // smallest groups up to triples, else the lowest card.
    bool LeadAnything(PlayResult& out) const;

private:
    // The top value the runs must beat: 0 for any, 1 when the ace is on top.
    uint8_t RunTopToBeat() const;
    // The third card of a triple-with-pair turn, 0 for any other turn.
    CardByte TripleCardToBeat() const;

    bool OfferGroups(LowestPlayPicker& picker, uint8_t type, uint8_t size) const;
    // A pair from a wild card and a single; a triple from a wild card and a
    // pair, or both wild cards and a single.
    void OfferWildSameValue(LowestPlayPicker& picker, uint8_t type) const;
    // Straights, tubes or plates on every window of values whose gaps the
    // wild cards can fill.
    void OfferWildRuns(LowestPlayPicker& picker, uint8_t type) const;
    // A wild card with two neighbouring pairs (the higher becomes the
    // triple), or both wild cards with a single above a pair.
    void OfferWildTripleWithPair(LowestPlayPicker& picker) const;
    // Four or three cards of one colour within five values, completed by the
    // wild cards.
    void OfferWildStraightFlushes(LowestPlayPicker& picker) const;

    // Offers cards followed by wilds wild cards.
    bool OfferWithWilds(LowestPlayPicker& picker, PlayResult cards, uint8_t wilds, uint8_t type) const;
    // Offers size cards of a group followed by wilds wild cards.
    bool OfferGroupWithWilds(LowestPlayPicker& picker, const CardByte* group, uint8_t size, uint8_t wilds,
                             uint8_t type) const;

    const CGuanDanGameLogic& logic_;
    const SearchHand& hand_;
    const CardByte* turn_;
    uint8_t turnCount_;
};
