// The rules class's own lead and follow decisions and the small operations
// they share.
#include "CGuanDanGameLogic.h"
#include "GuanDanRandom.h"
#include "LeadPlanner.h"
#include "PlayResultEdit.h"

#include <algorithm>

namespace {

constexpr uint8_t kDeckCards = 108;
constexpr uint8_t kQueenLogicValue = 12;
constexpr uint8_t kBombPlayOpponentCards = 6;

// Two copies of the 54-card deck.
void FillDeck(CardByte* deck)
{
    uint8_t n = 0;
    for (int copy = 0; copy < 2; ++copy) {
        for (uint8_t colour = 0; colour < 4; ++colour) {
            for (uint8_t valueIndex = 0; valueIndex < 13; ++valueIndex) {
                deck[n++] = CGuanDanGameLogic::MakeCard(valueIndex, colour);
            }
        }
        deck[n++] = kSmallJoker;
        deck[n++] = kBigJoker;
    }
}

} // namespace

bool CGuanDanGameLogic::SearchOutCardActive(const CardByte* hand, uint8_t count, int32_t /*spare*/,
                                            uint8_t opponentCount, PlayResult& out) const
{
    out = PlayResult{};
    SearchHand view;
    // A hand that cannot be built into a search view, or an empty one, ends here with out already
    // cleared.
    if (!BuildSearchHand(*this, hand, count, view) || count == 0) {
        return false;
    }
    return LeadPlanner(*this, view, opponentCount).Plan(out);
}

bool CGuanDanGameLogic::SearchOutCardInActive(const CardByte* hand, uint8_t count, uint8_t mySeat,
                                              const CardByte* turn, uint8_t turnCount, uint8_t turnSeat,
                                              int32_t /*spare*/, uint8_t opponentCount, PlayResult& out) const
{
    out = PlayResult{};
    // Checked before the copy below, because turnCards has room for kMaxPlayCards bytes only.
    if (turnCount > kMaxPlayCards) {
        return false;
    }
    CardByte turnCards[kMaxPlayCards] = {};
    std::copy_n(turn, turnCount, turnCards);
    // Replacing in place works because ReplaceWildCards copies its input first. SearchFollowCard
    // expects the turn with its wild cards already standing for real cards.
    ReplaceWildCards(turnCards, turnCount, turnCards);

    PlayResult play{};
    if (!SearchFollowCard(hand, count, turnCards, turnCount, play)) {
        return false;
    }
    const uint8_t type = GetPlayType(play.cards, play.count);
    // Partners sit two seats apart: seat 3 plays with (3 + 2) % 4 = 1. The cheapest answer is
    // searched first and judged afterwards, so a king (13), ace (14), level card (15) or joker is
    // dropped here.
    if (mySeat == (turnSeat + 2) % 4) {
        // The partner's play is only topped with a low single.
        if (type != kTypeSingle || GetCardLogicValue(play.cards[0]) > kQueenLogicValue) {
            return false;
        }
    } else if (type == kTypeBomb && opponentCount > kBombPlayOpponentCards) {
        // A bomb that does not finish the hand is held back half of the time.
        PlayResult rest{};
        AssignPlay(rest, hand, count);
        // RemoveCard does not update rest.count, so the number of cards left is worked out from
        // the two counts. It keeps the remaining cards in order, which GetPlayType needs to
        // recognise a sorted play.
        const bool finishes = RemoveCard(play.cards, play.count, rest.cards, rest.count) &&
                              GetPlayType(rest.cards, static_cast<uint8_t>(count - play.count)) != kTypeInvalid;
        if (!finishes && RandomBelow(100) >= 50) {
            return false;
        }
    }
    out = play;
    return true;
}

// Works on a copy and marks one matching entry per requested card, so duplicates are counted:
// asking for two 0x05 from a list holding one fails on the second search. The list is written only
// after every card has been found.
bool CGuanDanGameLogic::RemoveCard(const CardByte* removeCards, uint8_t removeCount, CardByte* cards,
                                   uint8_t cardCount)
{
    if (removeCount > cardCount || cardCount > kMaxPlayCards) {
        return false;
    }
    CardByte work[kMaxPlayCards];
    bool present[kMaxPlayCards];
    std::copy_n(cards, cardCount, work);
    std::fill(present, present + cardCount, true);
    for (uint8_t r = 0; r < removeCount; ++r) {
        uint8_t i = 0;
        while (i < cardCount && !(present[i] && work[i] == removeCards[r])) {
            ++i;
        }
        if (i == cardCount) {
            return false;
        }
        present[i] = false;
    }
    uint8_t kept = 0;
    for (uint8_t i = 0; i < cardCount; ++i) {
        if (present[i]) {
            cards[kept++] = work[i];
        }
    }
    return true;
}

// Draws without replacement from the first count entries of the ordered deck, so 108 shuffles both
// decks completely, while a smaller count only reorders that leading part.
void CGuanDanGameLogic::RandCardList(CardByte* out, uint8_t count)
{
    if (count == 0 || count > kDeckCards) {
        return;
    }
    CardByte pool[kDeckCards];
    FillDeck(pool);
    for (uint8_t i = 0; i < count; ++i) {
        const uint8_t left = static_cast<uint8_t>(count - i);
        const auto pick = static_cast<uint8_t>(RandomBelow(left));
        out[i] = pool[pick];
        // The last undrawn card fills the hole, so the next draw, over one entry fewer, cannot
        // return the same entry twice.
        pool[pick] = pool[left - 1];
    }
}

bool CGuanDanGameLogic::SearchFourJokers(const CardByte* cards, uint8_t count, PlayResult& out)
{
    out = PlayResult{};
    // In a sorted hand with at most two of each joker, a big joker at position 0 and a small one
    // at position 3 can only mean big, big, small, small.
    if (count < 4 || cards[0] != kBigJoker || cards[3] != kSmallJoker) {
        return false;
    }
    AssignPlay(out, cards, 4);
    return true;
}
