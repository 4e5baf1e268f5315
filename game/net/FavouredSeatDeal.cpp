/*
 * Draws a seat with a bias set by the selector and has the shared dealer deal for it. deal calls
 * chooseSeat first, which reseeds the generator, so the trade draw continues the sequence that
 * chose the seat.
 */
#include "FavouredSeatDeal.h"

#include "CDouDiZhuCardDealer.h"
#include "GameRandom.h"

#include <numeric>
#include <vector>

namespace favouredseatdeal {

namespace {

constexpr int seatCount = 3;
constexpr int maxBombs = 4;
constexpr int landlordSeat = 0;

// The seats of greatest weight, in seat order.
std::vector<int> heaviestSeats(const std::array<int, seatCount>& weights) {
    std::vector<int> seats;
    int greatest = 0;
    for (int seat = 0; seat < seatCount; ++seat) {
        if (seats.empty() || weights[seat] > greatest) {
            greatest = weights[seat];
            seats.assign(1, seat);
        } else if (weights[seat] == greatest) {
            seats.push_back(seat);
        }
    }
    return seats;
}

int seatByWeight(const std::array<int, seatCount>& weights) {
    const int total = std::accumulate(weights.begin(), weights.end(), 0);
    // With weights 2, 2 and 4 the point is 0 to 7: 0 and 1 give seat 0, 2 and 3 seat 1, and 4 to 7
    // seat 2.
    const int point = gamerandom::next() % total;
    int reach = 0;
    for (int seat = 0; seat < seatCount; ++seat) {
        reach += weights[seat];
        if (point < reach) return seat;
    }
    return seatCount - 1;
}

} // namespace

std::array<int, 3> seatWeights(int32_t selector) {
    const int favoured = selector <= 20 ? 4 : selector <= 100 ? 3 : 2;
    return {2, 2, favoured};
}

int chooseSeat(int32_t selector) {
    const std::array<int, seatCount> weights = seatWeights(selector);
    const std::vector<int> heaviest = heaviestSeats(weights);
    gamerandom::seed(static_cast<uint32_t>(gamerandom::currentTime()));
    // For selector 50, with weights 2, 2 and 3, seat 2 comes up about 0.7 * 3/7 + 0.3 = 60 percent
    // of the time.
    if (gamerandom::next() % 100 >= 30) return seatByWeight(weights);
    // Above selector 100 the three weights are equal, and the draw below picks among all seats.
    if (heaviest.size() == 1) return heaviest.front();
    return heaviest[gamerandom::next() % static_cast<int>(heaviest.size())];
}

void deal(int32_t selector, CardByte* out) {
    const int seat = chooseSeat(selector);
    const uint8_t trade = gamerandom::next() % 100 < 70 ? 1 : 0;
    CDouDiZhuCardDealer::GetInstance()->RandCardListEx(out, maxBombs, seat, landlordSeat, trade, trade);
}

} // namespace favouredseatdeal
