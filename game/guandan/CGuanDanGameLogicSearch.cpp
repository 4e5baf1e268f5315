// Typed play search and the follow search: candidates of the requested
// type, plain before wild, then bombs, then the four jokers.
#include "CGuanDanGameLogic.h"
#include "CandidateSearch.h"

#include <functional>

uint8_t CGuanDanGameLogic::GetPlayType(const CardByte* cards, uint8_t count) const
{
    CardByte replaced[kMaxPlayCards];
    if (count == 0 || count > kMaxPlayCards) {
        return kTypeInvalid;
    }
    ReplaceWildCards(cards, count, replaced);
    return GetCardType(replaced, count);
}

bool CGuanDanGameLogic::SearchCardOfType(const CardByte* hand, uint8_t count, uint8_t type, bool lead,
                                         const CardByte* turn, uint8_t turnCount, PlayResult& out) const
{
    out = PlayResult{};
    SearchHand view;
    if (!BuildSearchHand(*this, hand, count, view) || type > kTypeBomb) {
        return false;
    }
    const CandidateSearch search(*this, view, lead ? nullptr : turn, lead ? 0 : turnCount);
    if (type == kTypeInvalid) {
        return search.LeadAnything(out);
    }
    // Plain and wild candidates compete: the lowest wins, the plain one on a tie.
    LowestPlayPicker picker = search.NewPicker();
    if (type == kTypeBomb) {
        const BombLadder ladder = lead ? CandidateSearch::LadderFromSize(turnCount) : search.LadderAboveTurn();
        search.OfferPlainBombs(picker, ladder);
        search.OfferWildBombs(picker, ladder, true);
    } else {
        // Leading a single, pair or triple, the type number is its size.
        search.OfferPlain(picker, type, lead ? type : turnCount);
        search.OfferWild(picker, type);
    }
    if (!picker.Found()) {
        search.OfferFourJokers(picker);
    }
    return picker.CopyTo(out);
}

bool CGuanDanGameLogic::SearchFollowCard(const CardByte* hand, uint8_t count, const CardByte* turn,
                                         uint8_t turnCount, PlayResult& out) const
{
    out = PlayResult{};
    SearchHand view;
    if (!BuildSearchHand(*this, hand, count, view)) {
        return false;
    }
    const CandidateSearch search(*this, view, turn, turnCount);
    const uint8_t type = GetCardType(turn, turnCount);
    if (type == kTypeInvalid) {
        return search.LeadAnything(out);
    }
    // Each stage answers only when the ones before it found nothing: plain
    // cards go before wild cards are spent, and both before bombs.
    const BombLadder ladder = search.LadderAboveTurn();
    const std::function<void(LowestPlayPicker&)> stages[] = {
        [&](LowestPlayPicker& picker) { search.OfferPlain(picker, type, turnCount); },
        [&](LowestPlayPicker& picker) { search.OfferWild(picker, type); },
        [&](LowestPlayPicker& picker) { search.OfferPlainBombs(picker, ladder); },
        [&](LowestPlayPicker& picker) { search.OfferWildBombs(picker, ladder, false); },
        [&](LowestPlayPicker& picker) { search.OfferFourJokers(picker); },
    };
    for (const auto& stage : stages) {
        LowestPlayPicker picker = search.NewPicker();
        stage(picker);
        if (picker.CopyTo(out)) {
            return true;
        }
    }
    return false;
}
