/*
 * Works out who made the play to beat and how close the other players are to going out. SourceOf
 * turns seat numbers into a PlaySource; the RobotTurn methods then branch on that source and on
 * the card counts, reading a count of 0 as a player who is out.
 */
#include "RobotTurn.h"

#include "GuanDanRandom.h"

namespace {

bool OneOrTwo(uint8_t n)
{
    return n == 1 || n == 2;
}

} // namespace

PlaySource SourceOf(uint8_t seat, int32_t playSeat)
{
    // 64-bit so that no script-given seat overflows the arithmetic.
    if ((int64_t{playSeat} + 2) % 4 == seat) {
        return PlaySource::Partner;
    }
    if (playSeat == (seat + 1) % 4) {
        return PlaySource::NextSeat;
    }
    if (playSeat == (seat + 3) % 4) {
        return PlaySource::PreviousSeat;
    }
    return PlaySource::Other;
}

uint8_t ChanceTable::PercentFor(uint8_t m) const
{
    if (m >= topFrom) {
        return percent[0];
    }
    if (m >= 16) {
        return percent[1];
    }
    return m >= 10 ? percent[2] : percent[3];
}

bool ChanceHits(uint8_t percent)
{
    // The draw gives 0 to 99; adding 1 means 0 percent never hits and 100 percent does every time.
    return ReseededDraw(100) + 1 <= percent;
}

uint8_t RobotTurn::PlayerCount() const
{
    switch (source) {
    case PlaySource::NextSeat:
        return countA;
    case PlaySource::PreviousSeat:
        return countB;
    default:
        return 0;
    }
}

bool RobotTurn::OpponentHolds(uint8_t n) const
{
    return countB == n || (countA == n && countC == 0);
}

bool RobotTurn::OpponentNearlyOut() const
{
    switch (source) {
    case PlaySource::NextSeat:
        // When seat + 1 is out, the opponent behind it is looked at instead: countA 0 with countB
        // 2 gives true.
        return OneOrTwo(countA) || (countA == 0 && OneOrTwo(countB));
    case PlaySource::PreviousSeat:
        return OneOrTwo(countB) || (countB == 0 && OneOrTwo(countA));
    default:
        return false;
    }
}

bool RobotTurn::AnswersAlone() const
{
    return source == PlaySource::PreviousSeat || (source == PlaySource::NextSeat && countC == 0);
}

bool RobotTurn::PartnerStillIn() const
{
    return source == PlaySource::NextSeat && countC != 0;
}
