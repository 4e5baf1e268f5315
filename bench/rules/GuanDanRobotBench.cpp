// GuanDan: the robot's decisions (PlayCardActive, PlayCardInActive) over the
// positions of whole games that four robots play from seeded deals at every
// level; the rules object's own lead and follow search on the same positions
// is the reference.
#include "BenchMode.h"
#include "CGuanDanCardDealer.h"
#include "CGuanDanRobotAI.h"
#include "DecisionTimes.h"
#include "RobotTableDriver.h"

namespace {

using decisiontimes::threadMicros;

constexpr double kGuanDanTargetMicros = 5000.0;


void searchReference(const CGuanDanGameLogic& logic, const RobotTable::Decision& decision, PlayResult& out) {
    const uint8_t handCount = Count(decision.hand);
    if (decision.lead) {
        logic.SearchOutCardActive(decision.hand.data(), handCount, 0, static_cast<uint8_t>(decision.countA), out);
        return;
    }
    logic.SearchOutCardInActive(decision.hand.data(), handCount, static_cast<uint8_t>(decision.seat),
                                decision.turn.data(), Count(decision.turn), static_cast<uint8_t>(decision.turnSeat),
                                0, static_cast<uint8_t>(decision.countA), out);
}

void GuanDanRobotDecision(benchmark::State& state) {
    decisiontimes::Series robotTimes{"guandan robot decision", {}};
    decisiontimes::Series searchTimes{"guandan rules search (reference)", {}};
    SeededSource source(1);
    gamerandom::ScopedRandomSource scope(source);
    // One rules object, dealer and robot for every game, as a script object keeps them.
    CGuanDanGameLogic logic;
    CGuanDanCardDealer dealer;
    dealer.SetLogic(&logic);
    CGuanDanRobotAI robot;
    robot.SetLogic(&logic);
    int game = 0;
    for (auto _ : state) {
        logic.SetMainValue(static_cast<uint8_t>(1 + game % 13));
        CardByte deal[CGuanDanCardDealer::kDealSize];
        dealer.DealCards(deal, 4, 4, 1, -1, -1);
        RobotTable table(deal, game++ % 4);
        while (!table.Over()) {
            const RobotTable::Decision decision = table.Next();
            PlayResult result;
            const double start = threadMicros();
            RobotTable::Decide(robot, decision, result);
            robotTimes.micros.push_back(threadMicros() - start);

            PlayResult reference{};
            const double referenceStart = threadMicros();
            searchReference(logic, decision, reference);
            searchTimes.micros.push_back(threadMicros() - referenceStart);
            benchmark::DoNotOptimize(reference);

            table.Apply(decision, result);
        }
    }
    decisiontimes::report(state, std::move(robotTimes), std::move(searchTimes), kGuanDanTargetMicros);
}

BENCHMARK(GuanDanRobotDecision)->Iterations(benchmode::count(2000, 2))->Unit(benchmark::kMillisecond);

} // namespace
