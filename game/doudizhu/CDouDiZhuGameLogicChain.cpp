// The winning-chain search: can a seat go out by plays that no opponent
// answers? It reads all three stored hands.
#include "CDouDiZhuGameLogic.h"

#include <cstring>

#include "HandScan.h"
#include "RobotSupport.h"

namespace GAME_LOGIC_DOUDIZHU {
namespace {

using namespace handscan;
using namespace robot;

// Counts state scans, including those charged for remembered hands. A search that reaches it
// answers false, and the states still open are not remembered as lost.
constexpr int kChainIterationLimit = 500;

// The seat takes the low two bits and the finish flag the third, so seat 2 gives 2 or 6. Outcomes
// found under the two modes therefore never mix.
uint8_t chainTag(int16_t seat, bool requireFinish) { return static_cast<uint8_t>(seat | (requireFinish ? 4 : 0)); }

bool sharesFaceWith(const CardByte* play, uint8_t playCount, const CardBuffer& cards) {
    for (int i = 0; i < playCount; ++i) {
        for (int j = 0; j < cards.count; ++j) {
            if (face(play[i]) == face(cards.cards[j])) {
                return true;
            }
        }
    }
    return false;
}

CardBuffer handCards(const CardByte* cards, uint8_t count) {
    CardBuffer copy;
    copy.assign(cards, count);
    return copy;
}

bool holdsCardBelowTwo(const CardBuffer& cards) {
    for (int i = 0; i < cards.count; ++i) {
        if (logicValue(cards.cards[i]) < kValueTwo) {
            return true;
        }
    }
    return false;
}

} // namespace

bool CDouDiZhuGameLogic::NoOpponentCanBeat(int16_t seat, const CardByte* play, uint8_t playCount) {
    if (!IsValidSeat(seat) || !IsValidSeat(banker) || playCount > kMaxHandCards) {
        return false;
    }
    return noOpponentCanBeat(seat, play, playCount, storedHands());
}

// Asks each opponent in turn for a beating play and stops at the first that has one. Answers for
// the stored hands are remembered by seat and play; the key does not include the hands, so the
// memo holds only as long as these stay the same.
bool CDouDiZhuGameLogic::noOpponentCanBeat(int16_t seat, const CardByte* play, uint8_t playCount,
                                           const SeatHands& hands) {
    // Compares addresses, not contents. The copies that the recursive search passes down differ
    // here and bypass the memo.
    const bool stored = hands.cards == userCards;
    if (stored) {
        const int known = opponentAnswers.find(static_cast<uint8_t>(seat), play, playCount);
        if (known != CardListMemo::kUnknown) {
            return known == 1;
        }
    }
    PlayTablePool::Lease answers(tables);
    bool unbeaten = true;
    for (int16_t opponent = 0; opponent < kSeatCount && unbeaten; ++opponent) {
        // A farmer's partner is no opponent.
        if (opponent == seat || (seat != banker && opponent != banker)) {
            continue;
        }
        unbeaten = !listBeatingPlays(hands.cards[opponent], hands.counts[opponent], play, playCount, *answers, true);
    }
    if (stored) {
        opponentAnswers.store(static_cast<uint8_t>(seat), play, playCount, unbeaten ? 1 : 0);
    }
    return unbeaten;
}

bool CDouDiZhuGameLogic::IsSoundChainStep(int16_t seat, const CardByte* play, uint8_t playCount,
                                          const CardByte* hand, uint8_t handCount, bool requireFinish) {
    if (!IsValidSeat(seat) || !IsValidSeat(banker) || playCount > kMaxHandCards || handCount > kMaxHandCards) {
        return false;
    }
    return isSoundStep(seat, play, playCount, hand, handCount, requireFinish, storedHands());
}

// Works out all three seats on the first call and then answers from the cache, which is valid only
// while the stored hands do not change. A farmer looks at the banker, the banker at both farmers.
bool CDouDiZhuGameLogic::opponentOnePlayFromFinishing(int16_t seat) const {
    if (!finishingKnown) {
        for (int other = 0; other < kSeatCount; ++other) {
            seatIsOnePlay[other] = isPlay(storedHand(other));
        }
        finishingKnown = true;
    }
    if (seat != banker) {
        return seatIsOnePlay[banker];
    }
    return seatIsOnePlay[seatBefore()] || seatIsOnePlay[seatAfter()];
}

// Remembers the bombs of the last hand asked for and compares by content. The returned reference
// points at that one cache, so a call with a different hand changes what an earlier caller still
// refers to.
const CardBuffer& CDouDiZhuGameLogic::bombsOfHand(const CardByte* hand, uint8_t handCount) const {
    if (handCount != bombsHand.count || (handCount > 0 && std::memcmp(bombsHand.cards, hand, handCount) != 0)) {
        bombsHand.assign(hand, handCount);
        bombsOfBombsHand = bombsOf(bombsHand);
    }
    return bombsOfBombsHand;
}

// Decides whether a play may be one link in a chain of unanswered plays. Beyond being unbeaten, it
// must not waste a bomb or a high card that the rest of the hand needs. The comparisons such as
// type >= Bomb rely on the order of the play types.
bool CDouDiZhuGameLogic::isSoundStep(int16_t seat, const CardByte* play, uint8_t playCount, const CardByte* hand,
                                     uint8_t handCount, bool requireFinish, const SeatHands& hands) {
    const uint8_t type = GetCardType(play, playCount);
    // Stands before the search for answers because a play that empties the hand ends the game.
    // Without requireFinish the last play must be unbeaten as well.
    if (requireFinish && playCount == handCount) {
        return true;
    }
    if (!noOpponentCanBeat(seat, play, playCount, hands)) {
        return false;
    }
    // Built on demand, since several paths decide without needing the remaining cards.
    const auto rest = [&] { return handWithout(hand, handCount, play, playCount); };
    const CardBuffer& bombs = bombsOfHand(hand, handCount);
    if (!bombs.empty()) {
        if (isFourWithAttachments(type)) {
            return false;
        }
        if (type >= Bomb && playCount == handCount) {
            return true;
        }
        // bombs.count is a number of cards, so equality means the seat's hand in hands consists of
        // nothing but bombs, and then a bomb can be spent freely.
        if (bombs.count == hands.counts[seat]) {
            if (type >= Bomb) {
                return true;
            }
        } else if (type >= Bomb) {
            // A bomb nobody beats followed by one last play finishes the hand. When that is not so
            // and a finish is required, a bomb is spent only if an opponent is itself one play
            // from going out.
            if (isOnePlay(rest())) {
                return true;
            }
            if (requireFinish && !opponentOnePlayFromFinishing(seat)) {
                return false;
            }
        }
        // Plays other than straights never break a bomb.
        if (type < FourWithSingles && type != Straight && sharesFaceWith(play, playCount, bombs)) {
            return false;
        }
    }
    if (playCount == handCount || handCount == 0) {
        return true;
    }
    if (handCount < playCount) {
        return false;
    }
    // A two or a joker spent as an attachment while low cards remain.
    const bool withAttachments = type >= TripleWithSingle && type <= FourWithPairs;
    const bool spendsTwo = playCount > 3 && attachmentAtLeast(handCards(play, playCount), kValueTwo);
    // A triple of fives carrying a two is refused while a 7 is still left, but passes when the
    // rest is only twos and jokers.
    if (withAttachments && !requireFinish && spendsTwo) {
        return !holdsCardBelowTwo(rest());
    }
    return true;
}

// The state stack and frames grow together, so that frames[i] describes stateStack[i]. The table
// is cleared and the listed groups start at 0, which makes expandChainState list the plays of this
// hand afresh.
void CDouDiZhuGameLogic::pushChainState(const CardBuffer& cards, int iteration, std::vector<ChainFrame>& frames) {
    std::unique_ptr<SearchState> record = takeSearchRecord();
    std::memcpy(record->cards, cards.cards, kMaxHandCards);
    record->count = cards.count;
    record->table.clear();
    stateStack.push_back(std::move(record));
    frames.push_back(ChainFrame{0, iteration});
}

void CDouDiZhuGameLogic::rememberChainOutcome(int16_t seat, bool requireFinish, const SearchState& state, bool won,
                                              int iterations) {
    // Packs cost and outcome into one number: a win after 7 iterations is stored as 15, read back
    // as 15 / 2 = 7 and 15 % 2 = 1.
    chainOutcomes.store(chainTag(seat, requireFinish), state.cards, state.count, 2 * iterations + (won ? 1 : 0));
}

// A depth-first search on an explicit stack. The given play is checked first, then the remaining
// hand is pushed; each state yields one sound play at a time, whose remainder becomes the next
// state. Emptying a hand proves the chain, and running out of states disproves it.
bool CDouDiZhuGameLogic::FindWinningChain(int16_t seat, const CardByte* play, uint8_t playCount,
                                          bool requireFinish) {
    if (!IsValidSeat(seat) || !IsValidSeat(banker) || playCount > kMaxHandCards) {
        return false;
    }
    const uint8_t handCount = userCardCount[seat];
    if (!isSoundStep(seat, play, playCount, userCards[seat], handCount, requireFinish, storedHands())) {
        return false;
    }
    if (playCount == handCount) {
        return true;
    }
    CardBuffer rest;
    rest.assign(userCards[seat], handCount);
    if (!RemoveCard(play, playCount, rest.cards, rest.count)) {
        return false; // not a play of this hand
    }
    rest.count = static_cast<uint8_t>(rest.count - playCount);

    // A hand's exploration does not depend on how the search reached it:
    // its records start fresh and the stored hands stay put. So a hand
    // explored before is not explored again; its outcome is taken as it
    // was, after as many iterations as it took then.
    std::vector<ChainFrame> frames;
    // Drops states left by an earlier search; otherwise the stack would hold entries without a
    // matching frame.
    ReleaseSearchStates();
    int iteration = 0;
    CardBuffer next = rest;
    for (;;) {
        const int known = chainOutcomes.find(chainTag(seat, requireFinish), next.cards, next.count);
        if (known == CardListMemo::kUnknown) {
            pushChainState(next, iteration, frames);
        } else {
            // Charges the remembered cost before looking at the outcome, so the limit falls where
            // it would if the hand were explored again. A remembered loss pushes nothing, and the
            // scan below goes on with the state on top.
            iteration += known / 2;
            if (iteration >= kChainIterationLimit) {
                return false;
            }
            if (known % 2 == 1) {
                return true;
            }
        }
        // Each state's play groups are listed when the scan first reaches them.
        ChainStep step = ChainStep::Exhausted;
        while (step == ChainStep::Exhausted) {
            if (++iteration >= kChainIterationLimit) {
                return false;
            }
            SearchState* state = PeekSearchState();
            // An empty stack means that every state was exhausted, so no chain exists.
            if (state == nullptr) {
                return false;
            }
            step = expandChainState(seat, *state, frames.back().listedGroups, requireFinish, next);
            if (step == ChainStep::Won) {
                // Each state on the stack leads to the one above it, so a win at the top is a win
                // for them all. A state pushed at iteration 3 and won at 10 is stored with a cost
                // of 7.
                for (size_t depth = 0; depth < frames.size(); ++depth) {
                    const int spent = iteration - frames[depth].pushedAt;
                    rememberChainOutcome(seat, requireFinish, *stateStack[depth], true, spent);
                }
                return true;
            }
            if (step == ChainStep::Exhausted) {
                // Must come before the pop, which takes away the state being recorded. The loop
                // then resumes the parent where it left off.
                rememberChainOutcome(seat, requireFinish, *state, false, iteration - frames.back().pushedAt);
                PopSearchState();
                frames.pop_back();
            }
        }
    }
}

// Finds the next untried sound play of a state and can be called again to continue. Progress lives
// in the state itself: listedGroups marks the groups already listed, and a zero length marks an
// entry already tried. child is set only when the result is Pushed.
CDouDiZhuGameLogic::ChainStep CDouDiZhuGameLogic::expandChainState(int16_t seat, SearchState& state,
                                                                   uint16_t& listedGroups, bool requireFinish,
                                                                   CardBuffer& child) {
    for (uint8_t group = Single; group <= Rocket; ++group) {
        if (group == FourWithSingles || group == FourWithPairs) {
            continue; // fours with attachments are never tried
        }
        PlayGroup& plays = state.table.groups[group];
        // A group is listed once per state, as listing it again would bring back the lengths of
        // tried entries and repeat them.
        if ((listedGroups & (1u << group)) == 0) {
            listPlaysOfType(handCards(state.cards, state.count), group, state.table);
            listedGroups = static_cast<uint16_t>(listedGroups | (1u << group));
        }
        for (int i = 0; i < plays.count; ++i) {
            const uint8_t length = plays.lengths[i];
            if (length == 0) {
                continue; // tried before
            }
            const CardByte* entry = plays.cards[i];
            if (length == state.count) {
                return ChainStep::Won; // the last play ends the game, answered or not
            }
            // The hands do not change during a search: an entry an opponent
            // can beat now stays beatable, so it is done with either way.
            plays.lengths[i] = 0;
            // Turns away beatable entries before the fuller check, which asks the same question
            // again and gets it from the memo.
            if (!NoOpponentCanBeat(seat, entry, length)) {
                continue;
            }
            if (isSoundStep(seat, entry, length, state.cards, state.count, requireFinish, storedHands())) {
                child = handWithout(state.cards, state.count, entry, length);
                return ChainStep::Pushed;
            }
        }
    }
    return ChainStep::Exhausted;
}

// Follows the same idea by recursion, with no iteration limit and no remembered outcomes. It
// removes the play from the hands it is given and does not restore them, so callers must pass
// arrays they can spare.
bool CDouDiZhuGameLogic::FindWinningChainRecursive(int16_t seat, const CardByte* play, uint8_t playCount,
                                                   CardByte (&hands)[kSeatCount][kMaxHandCards],
                                                   uint8_t (&counts)[kSeatCount], bool requireFinish) {
    if (!IsValidSeat(seat) || !IsValidSeat(banker) || playCount > kMaxHandCards) {
        return false;
    }
    if (playCount == counts[seat]) {
        return true;
    }
    // The step is judged against the hand that still contains the play, so the removal has to come
    // second.
    if (!isSoundStep(seat, play, playCount, hands[seat], counts[seat], requireFinish, SeatHands{hands, counts}) ||
        !RemoveCard(play, playCount, hands[seat], counts[seat])) {
        return false;
    }
    counts[seat] = static_cast<uint8_t>(counts[seat] - playCount);
    // Each level holds its own listing; the depth is bounded by the hand size.
    PlayTablePool::Lease plays(tables);
    ListAllPlays(hands[seat], counts[seat], *plays);
    for (int group = Single; group <= Rocket; ++group) {
        for (int i = 0; i < plays->groups[group].count; ++i) {
            CardByte handsCopy[kSeatCount][kMaxHandCards];
            uint8_t countsCopy[kSeatCount];
            // Fresh copies for each entry keep a failed branch from taking cards away from the
            // entries tried after it.
            std::memcpy(handsCopy, hands, sizeof(handsCopy));
            std::memcpy(countsCopy, counts, sizeof(countsCopy));
            const PlayGroup& entries = plays->groups[group];
            if (FindWinningChainRecursive(seat, entries.cards[i], entries.lengths[i], handsCopy, countsCopy,
                                          requireFinish)) {
                return true;
            }
        }
    }
    return false;
}

// Looks for a play, from pairs up to fours with pairs, that neither other seat tops with the same
// type. Bombs and the rocket are not counted as answers, and both seats are asked whatever their
// side, so a farmer's partner counts too.
bool CDouDiZhuGameLogic::HasUnansweredPlay(int16_t seat) {
    if (!IsValidSeat(seat)) {
        return false;
    }
    PlayTablePool::Lease own(tables);
    PlayTablePool::Lease next(tables);
    PlayTablePool::Lease afterNext(tables);
    const int16_t nextSeat = static_cast<int16_t>((seat + 1) % kSeatCount);
    const int16_t afterNextSeat = static_cast<int16_t>((seat + 2) % kSeatCount);
    ListAllPlays(userCards[seat], userCardCount[seat], *own);
    ListAllPlays(userCards[nextSeat], userCardCount[nextSeat], *next);
    ListAllPlays(userCards[afterNextSeat], userCardCount[afterNextSeat], *afterNext);
    const auto beatsIt = [](const PlayGroup& answers, const CardByte* play, uint8_t playCount) {
        for (int i = 0; i < answers.count; ++i) {
            // The own play goes first and the candidate answer second, since CompareCard tells
            // whether the second beats the first.
            if (CompareCard(play, answers.cards[i], playCount, answers.lengths[i])) {
                return true;
            }
        }
        return false;
    };
    for (int type = Pair; type <= FourWithPairs; ++type) {
        const PlayGroup& plays = own->groups[type];
        for (int i = 0; i < plays.count; ++i) {
            if (!beatsIt(next->groups[type], plays.cards[i], plays.lengths[i]) &&
                !beatsIt(afterNext->groups[type], plays.cards[i], plays.lengths[i])) {
                return true;
            }
        }
    }
    return false;
}

} // namespace GAME_LOGIC_DOUDIZHU
