#pragma once

#include "CardTypes.h"

#include <array>
#include <cstdint>

// The deal that scripts ask for with a selector: the favoured-seat dealer
// deals for a seat drawn by weights that the selector sets. Seat 2 weighs
// 4 up to selector 20, 3 up to 100 and 2 above; seats 0 and 1 always weigh 2.
namespace favouredseatdeal {

std::array<int, 3> seatWeights(int32_t selector);

// Reseeds the shared generator from the clock, then draws the seat: seven
// times in ten by the weights, otherwise among the seats of greatest weight.
int chooseSeat(int32_t selector);

// chooseSeat, then whether to trade (seven times in ten), then the deal of
// the process-wide dealer (at most four bombs, landlord seat 0) into the
// 54 cards of out.
void deal(int32_t selector, CardByte* out);

} // namespace favouredseatdeal
