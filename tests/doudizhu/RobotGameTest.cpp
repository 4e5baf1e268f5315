// Property test: three robots play whole games over seeded deals. Every
// play must come from the hand, be a legal play and beat the turn it
// answers; every game must end with one seat out of cards.
#include <gtest/gtest.h>

#include <cstdlib>

#include "DdzTestSupport.h"
#include "RobotGameDriver.h"

namespace {

using namespace ddztest;
using namespace GAME_LOGIC_DOUDIZHU;

int dealCount() {
    const char* configured = std::getenv("DDZ_ROBOT_GAMES");
    return configured != nullptr ? std::atoi(configured) : 2000;
}

TEST(DdzRobotGames, EveryPlayIsLegalAndEveryGameEnds) {
    const int games = dealCount();
    int bankerWins = 0;
    Logic logic; // one rules object for every game, as a script object keeps it
    for (int deal = 1; deal <= games; ++deal) {
        RobotGame game(logic, static_cast<uint32_t>(deal));
        const GameOutcome outcome = game.playToEnd();
        ASSERT_TRUE(outcome.violation.empty()) << "deal " << deal << ": " << outcome.violation;
        ASSERT_GE(outcome.winner, 0) << "deal " << deal << " did not end";
        int emptySeats = 0;
        for (int seat = 0; seat < 3; ++seat) {
            emptySeats += logic.GetUserCardCount(seat) == 0 ? 1 : 0;
        }
        ASSERT_EQ(emptySeats, 1) << "deal " << deal;
        bankerWins += outcome.winner == logic.GetBanker() ? 1 : 0;
    }
    // Neither side should win every game.
    EXPECT_GT(bankerWins, 0);
    EXPECT_LT(bankerWins, games);
}

} // namespace
