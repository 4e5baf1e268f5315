// The robot's hand model: the split and the queries over it.
#include "CGuanDanRobotAI.h"

#include "CGuanDanGameLogic.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t kJokerColour = 0x40;
// Starting value for the search of the smallest key: logic values end at 18, so the first eligible
// combo always replaces it.
constexpr uint8_t kAboveEveryKey = 19; // above the big joker's logic value

// Relies on the type numbering, which places the straight flush, the bomb and the four jokers
// after all ordinary types. NoOtherTypeBelowBombs ends its loop at the same boundary.
bool IsBombClass(int type)
{
    return type >= kTypeStraightFlush;
}

bool HasBombs(const TypeCounts& counts)
{
    return counts[kTypeStraightFlush] + counts[kTypeBomb] + counts[kTypeFourJokers] > 0;
}

// No type below the bomb class is present other than type.
bool NoOtherTypeBelowBombs(const TypeCounts& counts, int type)
{
    for (int t = 0; t < kTypeStraightFlush; ++t) {
        if (t != type && counts[static_cast<size_t>(t)] != 0) {
            return false;
        }
    }
    return true;
}

// The bombs flag must match exactly: two triples and one bomb satisfy bombs = true and fail bombs
// = false, so a hand never fits both variants of a pattern.
bool AtLeastTwoAndNothingElse(const TypeCounts& counts, int type, bool bombs)
{
    return counts[static_cast<size_t>(type)] >= 2 && NoOtherTypeBelowBombs(counts, type) &&
           HasBombs(counts) == bombs;
}

// Exactly one combo of the type and at least one of the bomb class. A lone combo without a bomb
// does not match.
bool OneBesidesBombs(const TypeCounts& counts, int type)
{
    return counts[static_cast<size_t>(type)] == 1 && NoOtherTypeBelowBombs(counts, type) && HasBombs(counts);
}

bool Holds(const CardCombo& combo, CardByte card)
{
    return std::find(combo.cards, combo.cards + combo.Size(), card) != combo.cards + combo.Size();
}

} // namespace

CGuanDanRobotAI::CGuanDanRobotAI() : order_(TypeOrder::Robot()) {}

// The splitter and the type order get the same rules object, so splitting, sorting and comparing
// follow one level. Call this before SetHand, which uses logic_ without checking it.
void CGuanDanRobotAI::SetLogic(CGuanDanGameLogic* logic)
{
    logic_ = logic;
    splitter_.SetLogic(logic);
    order_.SetLogic(logic);
}

// Sorts the cards into three lists of one-card combos for the splitter: jokers, wild cards and
// everything else. The result goes to combos_, which all the queries below read.
bool CGuanDanRobotAI::SetHand(const CardByte* cards, uint8_t cardCount)
{
    ComboList fixed;
    ComboList wild;
    ComboList rest;
    for (uint8_t i = 0; i < cardCount; ++i) {
        const CardCombo single = MakeCombo(kTypeSingle, &cards[i], 1);
        if (cardColor(cards[i]) == kJokerColour) {
            fixed.push_back(single);
        } else if (logic_->IsWildCard(cards[i])) {
            wild.push_back(single);
        } else {
            rest.push_back(single);
        }
    }
    const bool split = splitter_.BestSplit(combos_, fixed, wild, rest);
    // The searches by End depend on this order, taking the front of combos_ as weakest and the
    // back as strongest. It is applied even when the split reports failure.
    order_.Sort(combos_);
    return split;
}

// Takes a snapshot of the type counts, so a turn made before another SetHand no longer describes
// the hand. The three counts are narrowed to 8 bits and must lie within 0 to 255. The play to beat
// is not filled in here.
RobotTurn CGuanDanRobotAI::MakeTurn(int32_t countA, int32_t countB, int32_t countC) const
{
    RobotTurn turn;
    CGuanDanAIHelper::CountTypes(combos_, turn.counts);
    turn.countA = static_cast<uint8_t>(countA);
    turn.countB = static_cast<uint8_t>(countB);
    turn.countC = static_cast<uint8_t>(countC);
    return turn;
}

// The order of the list is the priority: the first rule that returns true decides and later ones
// are not run. The same result is handed to each rule and is not cleared in between.
bool CGuanDanRobotAI::RunRules(std::initializer_list<Rule> rules, const RobotTurn& turn,
                               PlayResult& result) const
{
    for (const Rule rule : rules) {
        if ((this->*rule)(turn, result)) {
            return true;
        }
    }
    return false;
}

bool CGuanDanRobotAI::FindFirstOfType(int8_t type, CardCombo& out) const
{
    return FindOfType(type, End::Weakest, out);
}

bool CGuanDanRobotAI::FindLastOfType(int8_t type, CardCombo& out) const
{
    return FindOfType(type, End::Strongest, out);
}

// Both directions return the first match, so which combo counts as weakest or strongest comes
// purely from the order SetHand left in combos_. On failure out is an empty combo.
bool CGuanDanRobotAI::FindOfType(int8_t type, End end, CardCombo& out) const
{
    out = CardCombo{};
    const auto isType = [type](const CardCombo& combo) { return combo.type == type; };
    if (end == End::Weakest) {
        const auto found = std::find_if(combos_.begin(), combos_.end(), isType);
        out = found != combos_.end() ? *found : out;
        return found != combos_.end();
    }
    const auto found = std::find_if(combos_.rbegin(), combos_.rend(), isType);
    out = found != combos_.rend() ? *found : out;
    return found != combos_.rend();
}

// Compares the bombs with each other instead of trusting their position in combos_. The pointer
// stays valid because combos_ does not change during the loop.
bool CGuanDanRobotAI::FindWeakestBomb(CardCombo& out) const
{
    const CardCombo* weakest = nullptr;
    for (const CardCombo& combo : combos_) {
        if (!IsBombClass(combo.type)) {
            continue;
        }
        CardByte cards[kMaxPlayCards];
        uint8_t count = 0;
        splitter_.FlattenCombo(combo, cards, count);
        // Replaced by each later one that the kept one beats.
        if (weakest == nullptr || Beats(cards, count, weakest->cards, weakest->Size())) {
            weakest = &combo;
        }
    }
    out = weakest != nullptr ? *weakest : CardCombo{};
    return weakest != nullptr;
}

// Takes the first two triples in the order of combos_. When it returns false, out may still hold a
// single triple.
bool CGuanDanRobotAI::FindTwoTriples(ComboList& out) const
{
    out.clear();
    for (const CardCombo& combo : combos_) {
        if (combo.type == kTypeTriple && out.size() < 2) {
            out.push_back(combo);
        }
    }
    return out.size() == 2;
}

bool CGuanDanRobotAI::FindBeatingFromStart(const CardByte* play, uint8_t playCount, int8_t type,
                                           CardCombo& out) const
{
    return FindBeating(play, playCount, type, End::Weakest, out);
}

bool CGuanDanRobotAI::FindBeatingFromEnd(const CardByte* play, uint8_t playCount, int8_t type,
                                         CardCombo& out) const
{
    return FindBeating(play, playCount, type, End::Strongest, out);
}

// Asking for kTypeBomb accepts the whole bomb class, so a straight flush or the four jokers can
// answer too; any other type must match exactly. The candidate must also beat the play, and end
// decides which side of combos_ is tried first.
bool CGuanDanRobotAI::FindBeating(const CardByte* play, uint8_t playCount, int8_t type, End end,
                                  CardCombo& out) const
{
    out = CardCombo{};
    if (playCount < 1 || playCount > kMaxHandCards) {
        return false;
    }
    const auto candidate = [this, play, playCount, type](const CardCombo& combo) {
        const bool typeFits = type == kTypeBomb ? IsBombClass(combo.type) : combo.type == type;
        return typeFits && Beats(play, playCount, combo.cards, combo.Size());
    };
    if (end == End::Weakest) {
        const auto found = std::find_if(combos_.begin(), combos_.end(), candidate);
        out = found != combos_.end() ? *found : out;
        return found != combos_.end();
    }
    const auto found = std::find_if(combos_.rbegin(), combos_.rend(), candidate);
    out = found != combos_.rend() ? *found : out;
    return found != combos_.rend();
}

// Works on local copies because sorting and replacement write in place, while the combos must keep
// their real wild cards. The play must arrive already sorted, since only the candidate is sorted
// here. An empty or invalid play loses to any valid candidate.
bool CGuanDanRobotAI::Beats(const CardByte* play, uint8_t playCount, const CardByte* cards,
                            uint8_t count) const
{
    // The play stands as it was given; the candidate is sorted first. Both
    // are compared with their wild cards replaced.
    CardByte first[kMaxPlayCards] = {};
    CardByte next[kMaxPlayCards] = {};
    const uint8_t firstCount = std::min(playCount, kMaxPlayCards);
    const uint8_t nextCount = std::min(count, kMaxPlayCards);
    std::memcpy(first, play, firstCount);
    std::memcpy(next, cards, nextCount);
    // Sorting comes before the replacement, which reads the cards in sorted order to find runs of
    // equal value.
    logic_->SortCardList(next, nextCount, 0);
    logic_->ReplaceWildCards(first, firstCount, first);
    logic_->ReplaceWildCards(next, nextCount, next);
    return logic_->CompareCard(first, next, firstCount, nextCount);
}

bool CGuanDanRobotAI::Beats(const RobotTurn& turn, const CardByte* cards, uint8_t count) const
{
    return Beats(turn.play, turn.playCount, cards, count);
}

bool CGuanDanRobotAI::HasBigJokerOver(CardByte card) const
{
    return HasJokerOver(kBigJoker, card);
}

bool CGuanDanRobotAI::HasSmallJokerOver(CardByte card) const
{
    return HasJokerOver(kSmallJoker, card);
}

// A joker bound in the four-joker combo does not count as held, so that bomb is not broken for a
// single. The comparison is strict: a big joker goes over a small one, but not over another big
// one.
bool CGuanDanRobotAI::HasJokerOver(CardByte joker, CardByte card) const
{
    const bool held = std::any_of(combos_.begin(), combos_.end(), [joker](const CardCombo& combo) {
        return combo.type != kTypeFourJokers && Holds(combo, joker);
    });
    return held && logic_->CompareSingle(card, joker);
}

// Looks for a plain level card to play as a single, leaving out the wild card and cards inside
// bombs and straight flushes. The card may come from a pair, triple or run, which playing it would
// break up. Level cards rank 15, so one beats an ace (14) but neither another level card nor a
// joker.
bool CGuanDanRobotAI::FindLevelCardOver(CardByte card, CardByte& out) const
{
    out = 0;
    for (const CardCombo& combo : combos_) {
        if (combo.type == kTypeBomb || combo.type == kTypeStraightFlush) {
            continue;
        }
        for (uint8_t i = 0; i < combo.Size(); ++i) {
            const CardByte candidate = combo.cards[i];
            const bool levelCard = cardValue(candidate) == logic_->GetMainValue() && !logic_->IsWildCard(candidate);
            if (levelCard && logic_->CompareSingle(card, candidate)) {
                out = candidate;
                return true;
            }
        }
    }
    return false;
}

// Picks the non-bomb combo whose last card has the lowest logic value and may add a matching pair
// or triple. excludedType limits only that first pick, not the combo joined to it; -1 excludes
// nothing and also allows the weakest bomb when no other combo exists.
bool CGuanDanRobotAI::SmallestCombo(ComboList& out, int32_t excludedType) const
{
    out.clear();
    const CardCombo* smallest = nullptr;
    uint8_t smallestKey = kAboveEveryKey;
    for (const CardCombo& combo : combos_) {
        if (IsBombClass(combo.type) || combo.type == excludedType || combo.Size() == 0) {
            continue;
        }
        const uint8_t key = logic_->GetCardLogicValue(combo.cards[combo.Size() - 1]);
        // The strict comparison keeps the earlier combo in combos_ when two keys are equal.
        if (key < smallestKey) {
            smallest = &combo;
            smallestKey = key;
        }
    }
    CardCombo joined;
    if (smallest != nullptr) {
        out.push_back(*smallest);
        // A low pair rides along with a triple; a small hand sends its triple along with a pair.
        if (smallest->type == kTypeTriple && FindFirstOfType(kTypePair, joined) &&
            logic_->GetCardLogicValue(joined.cards[0]) <= 13) {
            out.push_back(joined);
        } else if (smallest->type == kTypePair && CGuanDanAIHelper::ComboCardCount(combos_) < 10 &&
                   FindFirstOfType(kTypeTriple, joined)) {
            out.push_back(joined);
        }
    } else if (excludedType == -1 && FindWeakestBomb(joined)) {
        out.push_back(joined);
    }
    return !out.empty();
}

// Sets the bomb class aside and asks whether the remaining combos form a finishing split. A hand
// of bombs alone, or an empty one, also gives true.
bool CGuanDanRobotAI::IsTriplePairBesidesBombs() const
{
    ComboList besidesBombs;
    std::copy_if(combos_.begin(), combos_.end(), std::back_inserter(besidesBombs),
                 [](const CardCombo& combo) { return !IsBombClass(combo.type); });
    return besidesBombs.empty() || CGuanDanAIHelper::IsFinishingSplit(besidesBombs);
}

// Needs two triples or more. With the other pattern tests it reads only the type counts, so it
// says nothing about how strong the cards are.
bool CGuanDanRobotAI::OnlyTriples(const TypeCounts& counts)
{
    return AtLeastTwoAndNothingElse(counts, kTypeTriple, false);
}

bool CGuanDanRobotAI::TriplesAndBombs(const TypeCounts& counts)
{
    return AtLeastTwoAndNothingElse(counts, kTypeTriple, true);
}

bool CGuanDanRobotAI::OnlySingles(const TypeCounts& counts)
{
    return AtLeastTwoAndNothingElse(counts, kTypeSingle, false);
}

bool CGuanDanRobotAI::SinglesAndBombs(const TypeCounts& counts)
{
    return AtLeastTwoAndNothingElse(counts, kTypeSingle, true);
}

bool CGuanDanRobotAI::OnlyPairs(const TypeCounts& counts)
{
    return AtLeastTwoAndNothingElse(counts, kTypePair, false);
}

bool CGuanDanRobotAI::PairsAndBombs(const TypeCounts& counts)
{
    return AtLeastTwoAndNothingElse(counts, kTypePair, true);
}

// Checks only that no ordinary combo is present, so counts that are all zero give true as well.
bool CGuanDanRobotAI::OnlyBombs(const TypeCounts& counts)
{
    return NoOtherTypeBelowBombs(counts, -1);
}

bool CGuanDanRobotAI::OneTripleAndBombs(const TypeCounts& counts)
{
    return OneBesidesBombs(counts, kTypeTriple);
}

// One single and one bomb match, while two singles and a bomb belong to SinglesAndBombs, so the
// two tests never hold together.
bool CGuanDanRobotAI::OneSingleAndBombs(const TypeCounts& counts)
{
    return OneBesidesBombs(counts, kTypeSingle);
}

bool CGuanDanRobotAI::OnePairAndBombs(const TypeCounts& counts)
{
    return OneBesidesBombs(counts, kTypePair);
}
