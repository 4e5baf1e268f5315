#include "CDouDiZhuCardDealer.h"

#include "GameRandom.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

using namespace ddzdealer;

namespace {

constexpr int kSeats = CDouDiZhuCardDealer::kSeatCount;
constexpr int kHandSize = 17;
constexpr int kPlantedBombCards = 3;
constexpr int kRocketCards = 2;
constexpr int kPlainValues = kTwoIndex + 1;
constexpr int kSuits = 4;

// The value nibble of each value index below the jokers.
constexpr uint8_t kValueNibble[kPlainValues] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2};

// Chance in percent that the rocket is planted, by the number of bombs.
constexpr int kRocketPercent[] = {0, 8, 24, 32, 37};
constexpr int kRocketPercentManyBombs = 50;

// Raised on every deal and added to the clock seed, so that two deals in the
// same second differ. Unsigned: it wraps instead of overflowing.
uint32_t dealCounter = 0;

// One deal in the making.
struct DealState {
    // Per seat, 1 at every value index planted there; 13 and 14 mark the rocket.
    uint8_t planted[kSeats][kValueIndexCount] = {};
    // Per seat, the cards it was dealt at random, then traded.
    CDouDiZhuCardDealer::SeatCounts hands{};
    CountVector bottom{};
    int shares[kSeats] = {kHandSize, kHandSize, kHandSize};

    bool holdsRocket(int seat) const { return planted[seat][kSmallJokerIndex] != 0; }

    bool isPlanted(int value) const
    {
        for (const auto& row : planted) {
            if (row[value] != 0) {
                return true;
            }
        }
        return false;
    }

    int bombsPlanted(int seat) const
    {
        int bombs = holdsRocket(seat) ? 1 : 0;
        for (int value = 0; value < kPlainValues; ++value) {
            bombs += planted[seat][value];
        }
        return bombs;
    }

    int twosAndJokers(int seat) const
    {
        const CountVector& hand = hands[seat];
        return hand[kTwoIndex] + hand[kSmallJokerIndex] + hand[kBigJokerIndex];
    }
};

// Weights 1, 2, 3, ... limit, and 1 again for `limit` bombs.
int drawBombCount(int limit)
{
    const int draw = randomBelow(limit * (limit + 1) / 2 + 1);
    for (int bombs = 0; bombs < limit; ++bombs) {
        if (draw < (bombs + 1) * (bombs + 2) / 2) {
            return bombs;
        }
    }
    return limit;
}

// Returns how many of the bombs the rocket stands for (0 or 1).
int plantRocket(DealState& state, int bombs)
{
    const int percent = bombs < static_cast<int>(std::size(kRocketPercent)) ? kRocketPercent[bombs]
                                                                           : kRocketPercentManyBombs;
    if (randomBelow(100) >= percent) {
        return 0;
    }
    const int seat = randomBelow(kSeats);
    state.planted[seat][kSmallJokerIndex] = 1;
    state.planted[seat][kBigJokerIndex] = 1;
    state.shares[seat] -= kRocketCards;
    return 1;
}

// Three cards of each planted value go to its seat; the fourth stays in the
// pool and lands wherever the shuffle puts it.
void plantBombs(DealState& state, int planted, int bombs)
{
    while (planted < bombs) {
        const int value = randomBelow(kPlainValues);
        if (state.isPlanted(value)) {
            continue;
        }
        const int seat = randomBelow(kSeats);
        state.planted[seat][value] = 1;
        state.shares[seat] -= kPlantedBombCards;
        ++planted;
    }
}

// Deals what is not planted in random order: each seat its share, seat 0
// first, and the last three to the bottom.
void dealPool(DealState& state)
{
    uint8_t pool[CDouDiZhuCardDealer::kDeckSize];
    int remaining = 0;
    for (int value = 0; value < kValueIndexCount; ++value) {
        const int deckCards = value < kPlainValues ? kSuits : 1;
        const int plantedCards = !state.isPlanted(value) ? 0 : value < kPlainValues ? kPlantedBombCards : 1;
        for (int card = plantedCards; card < deckCards; ++card) {
            pool[remaining++] = static_cast<uint8_t>(value);
        }
    }
    auto draw = [&pool, &remaining]() {
        const int index = randomBelow(remaining);
        const uint8_t value = pool[index];
        pool[index] = pool[--remaining];
        return value;
    };
    for (int seat = 0; seat < kSeats; ++seat) {
        for (int card = 0; card < state.shares[seat]; ++card) {
            ++state.hands[seat][draw()];
        }
    }
    while (remaining > 0) {
        ++state.bottom[draw()];
    }
}

// Most bombs planted, then most twos and jokers dealt; a tie goes to the
// holder of the big joker, else to the lowest seat.
int strongestSeat(const DealState& state)
{
    auto rank = [&state](int seat) {
        return std::make_pair(state.bombsPlanted(seat), state.twosAndJokers(seat));
    };
    int strongest = 0;
    for (int seat = 1; seat < kSeats; ++seat) {
        const bool tieWonByBigJoker = rank(seat) == rank(strongest) &&
                                      state.hands[seat][kBigJokerIndex] > 0 &&
                                      state.hands[strongest][kBigJokerIndex] == 0;
        if (rank(seat) > rank(strongest) || tieWonByBigJoker) {
            strongest = seat;
        }
    }
    return strongest;
}

void swapSeats(DealState& state, int first, int second)
{
    std::swap(state.planted[first], state.planted[second]);
    std::swap(state.hands[first], state.hands[second]);
}

// The seat each trade works with: a fixed seat, or one of two at random.
struct PartnerRule {
    int8_t base;
    int8_t coin; // 0: none, 1: add the first coin, 2: add the second
};

// [favoured seat][landlord seat] -> {partner of the favoured seat, partner of
// the landlord}. Apart from a seat that is both, each trades with the third seat.
constexpr PartnerRule kPartners[kSeats][kSeats][2] = {
    {{{1, 1}, {1, 2}}, {{2, 0}, {2, 0}}, {{1, 0}, {1, 0}}},
    {{{2, 0}, {2, 0}}, {{2, 0}, {2, 0}}, {{0, 0}, {0, 0}}},
    {{{1, 0}, {1, 0}}, {{0, 0}, {0, 0}}, {{0, 1}, {0, 2}}},
};

struct Partners {
    int ofFavoured;
    int ofLandlord;
};

Partners drawPartners(int seat, int landlordSeat)
{
    const int coins[3] = {0, randomBelow(2), randomBelow(2)};
    const PartnerRule* rules = kPartners[seat][landlordSeat];
    return {rules[0].base + coins[rules[0].coin], rules[1].base + coins[rules[1].coin]};
}

// Before wild trades each seat holding a wild card keeps its lowest three of
// a kind and one wild card out of them, so that they survive.
void setAsideWildTriples(CDouDiZhuCardDealer::SeatCounts& hands,
                         CDouDiZhuCardDealer::SeatCounts& aside, int wildIndex)
{
    for (int seat = 0; seat < kSeats; ++seat) {
        CountVector& hand = hands[seat];
        if (hand[wildIndex] == 0) {
            continue;
        }
        for (int value = 0; value < kPlainValues; ++value) {
            if (value != wildIndex && hand[value] >= kPlantedBombCards) {
                for (int card = 0; card < kPlantedBombCards; ++card) {
                    moveOneCount(hand, aside[seat], value);
                }
                moveOneCount(hand, aside[seat], wildIndex);
                break;
            }
        }
    }
}

// Writes at most the 54 cards of a deal.
class DeckWriter {
public:
    DeckWriter(const CDouDiZhuCardDealer& dealer, CardByte* out) : dealer_(dealer), out_(out) {}

    // Jokers as they are; other values in a random suit not dealt yet.
    void writeCards(const CountVector& cards)
    {
        for (int value = 0; value < kValueIndexCount; ++value) {
            for (int card = 0; card < cards[value]; ++card) {
                writeCard(value);
            }
        }
    }

    void writeRocket()
    {
        writeCard(kSmallJokerIndex);
        writeCard(kBigJokerIndex);
    }

private:
    void writeCard(int value)
    {
        if (value >= kPlainValues) {
            put(value == kSmallJokerIndex ? kSmallJoker : kBigJoker);
            return;
        }
        const int suit = dealer_.RandomFreeSlot(suitsDealt_[value]);
        if (suit >= 0) {
            suitsDealt_[value][suit] = true;
            put(static_cast<CardByte>(suit << 4 | kValueNibble[value]));
        }
    }

    void put(CardByte card)
    {
        if (written_ < CDouDiZhuCardDealer::kDeckSize) {
            out_[written_++] = card;
        }
    }

    const CDouDiZhuCardDealer& dealer_;
    CardByte* out_;
    int written_ = 0;
    CDouDiZhuCardDealer::SuitFlags suitsDealt_[kPlainValues] = {};
};

void writeDeal(const CDouDiZhuCardDealer& dealer, const DealState& state, CardByte* out)
{
    DeckWriter writer(dealer, out);
    for (int seat = 0; seat < kSeats; ++seat) {
        CountVector cards = state.hands[seat];
        for (int value = 0; value < kPlainValues; ++value) {
            cards[value] = static_cast<uint8_t>(cards[value] + state.planted[seat][value] * kPlantedBombCards);
        }
        if (state.holdsRocket(seat)) {
            writer.writeRocket();
        }
        writer.writeCards(cards);
    }
    writer.writeCards(state.bottom);
}

} // namespace

CDouDiZhuCardDealer* CDouDiZhuCardDealer::GetInstance()
{
    // Created at first use and never destroyed.
    static CDouDiZhuCardDealer* const instance = new CDouDiZhuCardDealer();
    return instance;
}

void CDouDiZhuCardDealer::RandCardListEx(CardByte* out, int maxBombs, int seat, int landlordSeat,
                                         uint8_t tradeFavoured, uint8_t tradeLandlord) const
{
    Deal(out, nullptr, maxBombs, seat, landlordSeat, tradeFavoured, tradeLandlord);
}

void CDouDiZhuCardDealer::RandCardListExWild(CardByte* out, uint8_t* wildOut, int maxBombs,
                                             int seat, int landlordSeat, uint8_t tradeFavoured,
                                             uint8_t tradeLandlord) const
{
    if (wildOut != nullptr) {
        Deal(out, wildOut, maxBombs, seat, landlordSeat, tradeFavoured, tradeLandlord);
    }
}

void CDouDiZhuCardDealer::Deal(CardByte* out, uint8_t* wildOut, int maxBombs, int seat,
                               int landlordSeat, uint8_t tradeFavoured,
                               uint8_t tradeLandlord) const
{
    if (out == nullptr) {
        return;
    }
    if (!IsSeat(seat)) {
        seat = randomBelow(kSeats);
    }
    const int bombLimit = std::clamp(maxBombs, 0, kMaxBombs);
    // Seats 0 and 1 are themselves; any other landlord seat is seat 2.
    landlordSeat = landlordSeat == 0 || landlordSeat == 1 ? landlordSeat : 2;
    gamerandom::seed(static_cast<uint32_t>(gamerandom::currentTime()) + dealCounter++);

    DealState state;
    const int bombs = drawBombCount(bombLimit);
    plantBombs(state, plantRocket(state, bombs), bombs);
    dealPool(state);
    const int strongest = strongestSeat(state);
    if (strongest != seat) {
        swapSeats(state, strongest, seat);
    }

    int wildIndex = kNoWild;
    if (wildOut != nullptr) {
        wildIndex = randomBelow(kPlainValues);
        *wildOut = static_cast<uint8_t>(wildIndex);
    }
    const Partners partners = drawPartners(seat, landlordSeat);
    SeatCounts aside{};
    if (wildIndex != kNoWild) {
        setAsideWildTriples(state.hands, aside, wildIndex);
    }
    // Trading for the landlord implies trading for the favoured seat.
    if (tradeFavoured != 0 || tradeLandlord != 0) {
        TradeTowardSeat(seat, partners.ofFavoured, landlordSeat, state.hands, state.bottom, wildIndex);
    }
    if (tradeLandlord != 0) {
        TradeTowardSeat(landlordSeat, partners.ofLandlord, landlordSeat, state.hands, state.bottom,
                        wildIndex);
    }
    for (int seatIndex = 0; seatIndex < kSeats; ++seatIndex) {
        addCounts(state.hands[seatIndex], aside[seatIndex]);
    }
    if (tradeLandlord != 0) {
        RebuildBottom(state.hands[landlordSeat], state.bottom, kNoWild);
    }
    writeDeal(*this, state, out);
}

int CDouDiZhuCardDealer::RandomWeightedValue(const CountVector& counts) const
{
    static constexpr int kSlotsByCount[] = {0, 1, 4, 3, 2};
    auto slotsOf = [](int count) {
        return count < static_cast<int>(std::size(kSlotsByCount)) ? kSlotsByCount[count] : 0;
    };
    int slots = 0;
    for (uint8_t count : counts) {
        slots += slotsOf(count);
    }
    if (slots == 0) {
        return -1;
    }
    // The draw leaves out the last slot; a lone slot is taken without a draw.
    int slot = slots > 1 ? randomBelow(slots - 1) : 0;
    for (int value = 0; value < kValueIndexCount; ++value) {
        slot -= slotsOf(counts[value]);
        if (slot < 0) {
            return value;
        }
    }
    return -1;
}

int CDouDiZhuCardDealer::RandomFreeSlot(const SuitFlags& taken) const
{
    const int start = randomBelow(kSuits);
    for (int step = 0; step < kSuits; ++step) {
        const int slot = (start + step) % kSuits;
        if (!taken[slot]) {
            return slot;
        }
    }
    return -1;
}

void CDouDiZhuCardDealer::PrintCardList(const uint8_t* cards, int count) const
{
    for (int i = 0; cards != nullptr && i < count; ++i) {
        std::printf("%d,", cards[i]);
    }
    std::printf("\n");
}
