// The rules object itself: the seats' hands, the banker, the bidding hand
// and the store of search-state records.
#include "CDouDiZhuGameLogic.h"

#include <cstring>

namespace GAME_LOGIC_DOUDIZHU {

// Keeps the state the rules and searches read: three sorted hands, the banker and a stack of
// search records. Each change to a hand or the banker also drops the remembered search answers,
// which were worked out from the old state. Search records circulate between stateStack and
// statePool, so memory is allocated only when the pool is empty.
CDouDiZhuGameLogic::CDouDiZhuGameLogic()
    : userCards{}, landScoreCards{}, userCardCount{}, banker(0), bankerPlayCount(0) {}

CDouDiZhuGameLogic::~CDouDiZhuGameLogic() { FreeSearchStates(); }

// A pooled record still holds its old contents, so the caller must overwrite it whole.
std::unique_ptr<SearchState> CDouDiZhuGameLogic::takeSearchRecord() {
    if (statePool.empty()) {
        return std::make_unique<SearchState>();
    }
    std::unique_ptr<SearchState> record = std::move(statePool.back());
    statePool.pop_back();
    return record;
}

// Each record has its own heap block, so a pointer from PeekSearchState survives later pushes even
// when the vector grows.
void CDouDiZhuGameLogic::PushSearchState(const SearchState& state) {
    std::unique_ptr<SearchState> record = takeSearchRecord();
    std::memcpy(record.get(), &state, sizeof(SearchState));
    stateStack.push_back(std::move(record));
}

void CDouDiZhuGameLogic::PopSearchState() {
    if (stateStack.empty()) {
        return;
    }
    statePool.push_back(std::move(stateStack.back()));
    stateStack.pop_back();
}

void CDouDiZhuGameLogic::ReleaseSearchStates() {
    for (auto& record : stateStack) {
        statePool.push_back(std::move(record));
    }
    // The loop leaves null pointers behind; without this clear, IsSearchStackEmpty would still
    // answer false.
    stateStack.clear();
}

void CDouDiZhuGameLogic::FreeSearchStates() {
    stateStack.clear();
    statePool.clear();
}

SearchState* CDouDiZhuGameLogic::PeekSearchState() {
    return stateStack.empty() ? nullptr : stateStack.back().get();
}

bool CDouDiZhuGameLogic::IsSearchStackEmpty() const { return stateStack.empty(); }

void CDouDiZhuGameLogic::SetUserCard(int16_t seat, const CardByte* cards, uint8_t count) {
    if (!IsValidSeat(seat) || count > kMaxHandCards) {
        return;
    }
    // An empty hand may come with a null list, which memcpy must not be given even for zero bytes.
    if (count > 0) {
        std::memcpy(userCards[seat], cards, count);
    }
    userCardCount[seat] = count;
    SortCardList(userCards[seat], count, 0);
    forgetOpponentAnswers();
}

void CDouDiZhuGameLogic::SetBackCard(int16_t seat, const CardByte* cards, uint8_t count) {
    // With 17 cards held there is room for 3, so a count of 4 is refused and the hand stays as it
    // was.
    if (!IsValidSeat(seat) || count > kMaxHandCards - userCardCount[seat]) {
        return;
    }
    if (count > 0) {
        std::memcpy(userCards[seat] + userCardCount[seat], cards, count);
    }
    userCardCount[seat] = static_cast<uint8_t>(userCardCount[seat] + count);
    SortCardList(userCards[seat], userCardCount[seat], 0);
    forgetOpponentAnswers();
}

bool CDouDiZhuGameLogic::RemoveUserCardData(int16_t seat, const CardByte* cards, uint8_t count) {
    if (!IsValidSeat(seat) || !RemoveCard(cards, count, userCards[seat], userCardCount[seat])) {
        return false;
    }
    // RemoveCard has already closed the gaps in order, so lowering the count is enough and no new
    // sort is needed.
    userCardCount[seat] = static_cast<uint8_t>(userCardCount[seat] - count);
    forgetOpponentAnswers();
    return true;
}

void CDouDiZhuGameLogic::SetBanker(int16_t seat) {
    banker = seat;
    bankerPlayCount = 0;
    forgetOpponentAnswers();
}

void CDouDiZhuGameLogic::SetLandScoreCardData(const CardByte* cards, uint8_t count) {
    if (count != kMaxHandCards) {
        return;
    }
    std::memcpy(landScoreCards, cards, kMaxHandCards);
    SortCardList(landScoreCards, kMaxHandCards, 0);
}

// Points into the live hand, so later changes show through it; only the first GetUserCardCount
// bytes are current cards.
const CardByte* CDouDiZhuGameLogic::GetUserCards(int16_t seat) const {
    return IsValidSeat(seat) ? userCards[seat] : nullptr;
}

uint8_t CDouDiZhuGameLogic::GetUserCardCount(int16_t seat) const {
    return IsValidSeat(seat) ? userCardCount[seat] : 0;
}

} // namespace GAME_LOGIC_DOUDIZHU
