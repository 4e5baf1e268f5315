// LaiZi (wild-card) rules: classifying plays that hold all four wild cards,
// and the play search on hands with wild cards. Positions come from seeded
// random deals; the plain Dou Di Zhu rules on the same cards are the
// reference.
#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "CDouDiZhuGameLogic.h"
#include "CLaiZiDouDiZhuGameLogic.h"
#include "BenchMode.h"
#include "DecisionTimes.h"

namespace {

using decisiontimes::threadMicros;

using Cards = std::vector<CardByte>;
using LaiZi = GAME_LOGIC_LAIZIDOUDIZHU::CLaiZiDouDiZhuGameLogic;
using Plain = GAME_LOGIC_DOUDIZHU::CDouDiZhuGameLogic;

constexpr double kLaiZiTargetMicros = 10000.0;

Cards deck() {
    Cards cards;
    for (int suit = 0; suit < 4; ++suit) {
        for (int value = 1; value <= 13; ++value) {
            // The suit sits in the high four bits and the value in the low four: suit 3, value 13
            // gives 0x3D.
            cards.push_back(static_cast<CardByte>(suit * 0x10 + value));
        }
    }
    cards.push_back(kSmallJoker);
    cards.push_back(kBigJoker);
    return cards;
}

// `size` cards of a shuffled deck holding `wildCards` cards of the wild
// value, sorted as plays and hands are.
Cards dealWithWildCards(std::mt19937& random, uint8_t wildValue, int wildCards, int size) {
    // Walks a shuffled deck and takes a card while the quota of its kind lasts, which leaves the
    // choice within each kind random. The deck has four cards of the wild value, so `wildCards`
    // must be 0 to 4 for the result to reach `size`.
    Cards shuffled = deck();
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    Cards out;
    // Worked out before the loop because `wildCards` itself is counted down there: 17 cards with 3
    // wild ones leave 14 plain.
    int plainCards = size - wildCards;
    for (CardByte card : shuffled) {
        // The colour test limits wild cards to the four suits, so a joker is never counted as one.
        const bool wild = cardColor(card) < 0x40 && cardValue(card) == wildValue;
        int& wanted = wild ? wildCards : plainCards;
        if (wanted > 0) {
            out.push_back(card);
            --wanted;
        }
    }
    Plain::SortCardList(out.data(), static_cast<uint8_t>(out.size()), 0);
    return out;
}

// Hands and plays here have at most 20 cards, so the narrowing loses nothing.
uint8_t count(const Cards& cards) { return static_cast<uint8_t>(cards.size()); }

void LaiZiClassifyFourWildCards(benchmark::State& state) {
    decisiontimes::Series laiZi{"lz type set, four wild cards", {}};
    decisiontimes::Series plain{"ddz play type (reference)", {}};
    std::mt19937 random(1);
    for (auto _ : state) {
        const uint8_t wildValue = static_cast<uint8_t>(1 + random() % 13);
        // Plays have 5 to 20 cards, so 1 to 16 plain cards accompany the four wild ones.
        const Cards play = dealWithWildCards(random, wildValue, 4, 5 + static_cast<int>(random() % 16));
        // The rules object is built and given its wild value before the clock starts, so only the
        // classification is timed.
        LaiZi rules;
        rules.SetLaiZiCard(wildValue);

        const double start = threadMicros();
        // The type is not used further; DoNotOptimize keeps the compiler from dropping the call
        // being timed.
        benchmark::DoNotOptimize(rules.GetCardType(play.data(), count(play)));
        laiZi.micros.push_back(threadMicros() - start);

        const double referenceStart = threadMicros();
        benchmark::DoNotOptimize(Plain::GetCardType(play.data(), count(play)));
        plain.micros.push_back(threadMicros() - referenceStart);
    }
    decisiontimes::report(state, std::move(laiZi), std::move(plain), kLaiZiTargetMicros);
}

// A turn to answer: a random play from another hand's listing, or a lead.
Cards randomTurn(std::mt19937& random, const Cards& otherHand, GAME_LOGIC_DOUDIZHU::PlayTable& plays) {
    Plain::ListAllPlays(otherHand.data(), count(otherHand), plays);
    // Starts with one empty play, which stands for the lead. It also keeps the list from being
    // empty, so the modulo below never divides by zero.
    std::vector<Cards> options = {{}};
    for (const auto& group : plays.groups) {
        for (int i = 0; i < group.count; ++i) {
            options.emplace_back(group.cards[i], group.cards[i] + group.lengths[i]);
        }
    }
    // The lead is as likely as any single listed play: with 30 plays, about 1 in 31.
    return options[random() % options.size()];
}

void LaiZiSearchOutCard(benchmark::State& state) {
    decisiontimes::Series laiZi{"lz play search", {}};
    decisiontimes::Series plain{"ddz plain search (reference)", {}};
    // A fixed seed repeats the same positions on each run with the same standard library.
    std::mt19937 random(2);
    auto plays = std::make_unique<GAME_LOGIC_DOUDIZHU::PlayTable>();
    GAME_LOGIC_LAIZIDOUDIZHU::LaiZiPlayResult answer;
    CardByte change[GAME_LOGIC_LAIZIDOUDIZHU::kMaxHandCards];
    CardByte reference[GAME_LOGIC_DOUDIZHU::kPlayResultSize];
    for (auto _ : state) {
        const uint8_t wildValue = static_cast<uint8_t>(1 + random() % 13);
        const int handWildCards = static_cast<int>(random() % 5);
        const Cards hand = dealWithWildCards(random, wildValue, handWildCards, 17);
        // The two hands together hold at most four wild cards: if this hand has 3, the other gets
        // 0 or 1.
        const int otherWildCards = static_cast<int>(random() % (5 - handWildCards));
        // The turn is listed by the plain rules, so wild cards in it stand for their own value.
        const Cards turn = randomTurn(random, dealWithWildCards(random, wildValue, otherWildCards, 17), *plays);
        LaiZi rules;
        rules.SetLaiZiCard(wildValue);

        const double start = threadMicros();
        rules.SearchOutCard(hand.data(), count(hand), turn.data(), count(turn), answer, change);
        laiZi.micros.push_back(threadMicros() - start);

        const double referenceStart = threadMicros();
        // The same hand and turn as above, but here the wild value is an ordinary one.
        Plain::SearchOutCard(hand.data(), count(hand), turn.data(), count(turn), reference);
        plain.micros.push_back(threadMicros() - referenceStart);
        benchmark::DoNotOptimize(reference);
    }
    decisiontimes::report(state, std::move(laiZi), std::move(plain), kLaiZiTargetMicros);
}

// A fixed iteration count spares the library its trial runs to find one, which would each call the
// function and add another report to the summary.
BENCHMARK(LaiZiClassifyFourWildCards)->Iterations(benchmode::count(2000, 2))->Unit(benchmark::kMillisecond);
BENCHMARK(LaiZiSearchOutCard)->Iterations(benchmode::count(2000, 2))->Unit(benchmark::kMillisecond);

} // namespace
