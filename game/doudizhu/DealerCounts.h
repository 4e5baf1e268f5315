#pragma once

#include <array>
#include <cstdint>

// The favoured-seat dealer judges and moves cards by how many of each value a
// hand holds, never by card bytes. These are its value indices, count
// vectors and the moves between them.
namespace ddzdealer {

// Value indices 0 to 12 stand for 3, 4, ... 10, J, Q, K, A, 2 (logic value
// minus 3); 13 is the small joker and 14 the big joker.
constexpr int kValueIndexCount = 15;
constexpr int kAceIndex = 11;
constexpr int kTwoIndex = 12;
constexpr int kSmallJokerIndex = 13;
constexpr int kBigJokerIndex = 14;

// The three cards that the banker takes up after the bidding.
constexpr int kBottomSize = 3;

// The number of cards of each value index that a hand holds.
using CountVector = std::array<uint8_t, kValueIndexCount>;

int totalCards(const CountVector& counts);
void addCounts(CountVector& to, const CountVector& from);

// rand() % bound, drawn from the rules engines' shared generator.
int randomBelow(int bound);
// The first value index below range, from a random start and wrapping, that
// counts holds and that is not excluded; -1 when there is none.
int pickHeldValue(const CountVector& counts, int range, int excluded = -1);

// Moves one card of valueIndex; false when from holds none.
bool moveOneCount(CountVector& from, CountVector& to, int valueIndex);
// Moves one card of a value picked by pickHeldValue over all values; returns
// that value index, or -1 when from is empty.
int moveRandomCount(CountVector& from, CountVector& to);

} // namespace ddzdealer
