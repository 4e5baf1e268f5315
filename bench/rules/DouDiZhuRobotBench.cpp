// Dou Di Zhu: the robot's decision (SearchOutCardEx) over the positions of
// whole games that three robots play from seeded deals; the plain search
// (SearchOutCard) on the same positions is the reference.
#include "BenchMode.h"
#include "DecisionTimes.h"
#include "RobotGameDriver.h"

namespace {

using decisiontimes::threadMicros;
using ddztest::Logic;
using ddztest::RobotGame;

constexpr double kDouDiZhuTargetMicros = 1000.0;
constexpr int kMaxDecisionsPerGame = 300;

void DouDiZhuRobotDecision(benchmark::State& state) {
    decisiontimes::Series robot{"ddz robot decision", {}};
    decisiontimes::Series plain{"ddz plain search (reference)", {}};
    uint32_t seed = 1;
    CardByte result[GAME_LOGIC_DOUDIZHU::kPlayResultSize];
    CardByte reference[GAME_LOGIC_DOUDIZHU::kPlayResultSize];
    // One rules object for every game, as a script object keeps it: its
    // search-state records are allocated once and then reused.
    Logic logic;
    for (auto _ : state) {
        RobotGame game(logic, seed++);
        for (int decisions = 0; !game.over() && decisions < kMaxDecisionsPerGame; ++decisions) {
            const RobotGame::Decision decision = game.next();
            const uint8_t handCount = ddztest::count(decision.hand);
            const uint8_t turnCount = ddztest::count(decision.turn);

            const double start = threadMicros();
            logic.SearchOutCardEx(decision.hand.data(), handCount, decision.turn.data(), turnCount,
                                  decision.turnSeat, decision.seat, result);
            robot.micros.push_back(threadMicros() - start);

            const double referenceStart = threadMicros();
            Logic::SearchOutCard(decision.hand.data(), handCount, decision.turn.data(), turnCount, reference);
            plain.micros.push_back(threadMicros() - referenceStart);
            benchmark::DoNotOptimize(reference);

            game.apply(decision, result);
        }
    }
    decisiontimes::report(state, std::move(robot), std::move(plain), kDouDiZhuTargetMicros);
}

BENCHMARK(DouDiZhuRobotDecision)->Iterations(benchmode::count(2000, 2))->Unit(benchmark::kMillisecond);

} // namespace
