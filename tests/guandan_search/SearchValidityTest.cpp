/*
 * Checks rules that must hold for any hand, where the other tests fix single answers. The first
 * test deals random hands, takes turns from a second hand, and requires each answer to be held,
 * sorted, valid and high enough to beat the turn. The second feeds lists of arbitrary bytes and
 * lengths to the same searches and ignores the answers, as only their reads and draws matter. The
 * level must be set before a hand is dealt, because sorting depends on it.
 */
#include "SearchTestSupport.h"

#include <algorithm>
#include <random>

namespace {

// Dealt hands at random levels: whatever a search answers must be cards of
// the hand that make one play of the kind asked for and beat the turn.
class SearchValidity : public PlaySearchTest {
protected:
    // Each call shuffles its own two decks, so two dealt hands may together hold more than two
    // copies of a card. That is harmless, as the second hand only supplies turns.
    void Deal(std::mt19937& random, Cards& hand, uint8_t count)
    {
        Cards deck;
        for (int copy = 0; copy < 2; ++copy) {
            for (CardByte colour = 0; colour < 0x40; colour += 0x10) {
                for (CardByte value = 1; value <= 13; ++value) {
                    deck.push_back(static_cast<CardByte>(colour | value));
                }
            }
            deck.insert(deck.end(), {kSmallJoker, kBigJoker});
        }
        std::shuffle(deck.begin(), deck.end(), random);
        hand = Sorted(Cards(deck.begin(), deck.begin() + count));
    }

    // Puts the cards that wild cards stand for in their place, since the type and comparison
    // checks below work on plain cards.
    Cards Replaced(const Cards& play) const
    {
        Cards replaced(play.size());
        logic.ReplaceWildCards(play.data(), Count(play), replaced.data());
        return replaced;
    }

    void ExpectPartOfHand(const Cards& play, const Cards& hand) const
    {
        // Removing the play from a copy of the hand fails if a card is not held, or is used more
        // often than it is held.
        Cards rest = hand;
        EXPECT_TRUE(CGuanDanGameLogic::RemoveCard(play.data(), Count(play), rest.data(), Count(rest)));
        EXPECT_EQ(play, Sorted(play));
    }

    void ExpectBeats(const Cards& play, const Cards& turn) const
    {
        const Cards replaced = Replaced(play);
        EXPECT_NE(logic.GetCardType(replaced.data(), Count(replaced)), kTypeInvalid);
        // The turn goes first and the play second, followed by their counts in the same order;
        // true means that the second list wins.
        EXPECT_TRUE(logic.CompareCard(turn.data(), replaced.data(), Count(turn), Count(replaced)));
    }
};

TEST_F(SearchValidity, EveryAnswerIsAPlayOfTheHandThatBeatsTheTurn)
{
    // The fixed seed repeats the same deals on every run with one standard library; another
    // library may shuffle differently.
    std::mt19937 random(20240611);
    int answers = 0;
    // Levels cycle through 13 values and hand sizes through 23, from 5 to 27 cards. As 13 and 23
    // share no factor, the first 299 rounds meet each pairing once.
    for (int round = 0; round < 300; ++round) {
        logic.SetMainValue(static_cast<uint8_t>(1 + round % 13));
        Cards hand;
        Cards other;
        Deal(random, hand, static_cast<uint8_t>(5 + round % 23));
        Deal(random, other, 27);
        for (uint8_t type = kTypeSingle; type <= kTypeBomb; ++type) {
            SCOPED_TRACE(::testing::Message() << "round " << round << " type " << int(type));
            const Cards led = Lead(hand, type, 4);
            if (!led.empty()) {
                ExpectPartOfHand(led, hand);
                const uint8_t ledType = logic.GetPlayType(led.data(), Count(led));
                // A search for a bomb may also answer with a straight flush, and four jokers are
                // accepted for any type.
                const bool bombClass = type == kTypeBomb && ledType == kTypeStraightFlush;
                EXPECT_TRUE(ledType == type || ledType == kTypeFourJokers || bombClass) << int(ledType);
            }
            // A turn of this type from another hand.
            const Cards turn = Replaced(Lead(other, type, 4));
            // Beat names the type to look for, while Follow must work it out from the turn. The
            // turn is empty when the other hand has no play of this type, and the searches still
            // run.
            const Cards typed = Beat(hand, type, turn);
            const Cards followed = Follow(hand, turn);
            for (const Cards& answer : {typed, followed}) {
                if (!answer.empty()) {
                    ++answers;
                    ExpectPartOfHand(answer, hand);
                    ExpectBeats(answer, turn);
                }
            }
            PlayResult decision{};
            // Seat 1 plays against seat 0, so this is an opponent's turn. A false result is a
            // pass, and there is nothing to check.
            if (logic.SearchOutCardInActive(hand.data(), Count(hand), 0, turn.data(), Count(turn), 1, 0, 5, decision)) {
                ExpectPartOfHand(Played(decision), hand);
                ExpectBeats(Played(decision), turn);
            }
        }
        PlayResult lead{};
        // A hand has at least 5 cards here, so there is always something to lead. The opponent's
        // count runs from 0 to 9, which covers both the close and the far choices.
        EXPECT_TRUE(logic.SearchOutCardActive(hand.data(), Count(hand), 0, static_cast<uint8_t>(round % 10), lead));
        ExpectPartOfHand(Played(lead), hand);
        EXPECT_NE(logic.GetPlayType(lead.cards, lead.count), kTypeInvalid) << "round " << round;
    }
    // Empty answers skip the checks above, so without this count a search that never found
    // anything would pass.
    EXPECT_GT(answers, 1000) << "the hands give the searches work";
}

} // namespace

namespace {

// Lists of any bytes and any length, each in a buffer of exactly its size so
// that a read past it is caught: the searches answer or refuse, never more.
TEST_F(SearchValidity, ArbitraryBytesAreReadOnlyWithinTheirLists)
{
    std::mt19937 random(7);
    // With cardsOnly the bytes are colours 0 to 3 and values 1 to 13, without jokers, but a card
    // may occur more than twice. Otherwise any byte can appear.
    auto bytes = [&random](int count, bool cardsOnly) {
        Cards list(static_cast<size_t>(count));
        for (CardByte& byte : list) {
            byte = cardsOnly ? static_cast<CardByte>((random() % 4) << 4 | (1 + random() % 13))
                             : static_cast<CardByte>(random());
        }
        return list;
    };
    for (int round = 0; round < 2000; ++round) {
        // Levels 0, 14 and 15 match no card value. The remainders by 2 and 3 mix the lists: in
        // round 0 both are cards, in round 1 neither, in round 2 only the hand, in round 3 only
        // the turn.
        logic.SetMainValue(static_cast<uint8_t>(random() % 16));
        const Cards hand = Sorted(bytes(static_cast<int>(random() % 31), round % 2 == 0));
        const Cards turn = bytes(static_cast<int>(random() % 31), round % 3 == 0);
        const auto type = static_cast<uint8_t>(random() % 12);
        ScriptedDraws draws({0, 0}); // the lead and the follow decision draw at most once each
        gamerandom::ScopedRandomSource scope(draws);
        PlayResult play{};
        // When leading, the argument that holds the turn's length is read as the smallest bomb
        // instead, so even rounds try odd bomb sizes too.
        logic.SearchCardOfType(hand.data(), Count(hand), type, round % 2 == 0, turn.data(), Count(turn), play);
        logic.SearchFollowCard(hand.data(), Count(hand), turn.data(), Count(turn), play);
        logic.SearchRun(hand.data(), Count(hand), static_cast<uint8_t>(random() % 16), type, play);
        // An empty turn has no first card to read, so zero stands in.
        logic.SearchTripleWithPair(hand.data(), Count(hand), turn.empty() ? 0 : turn[0], play);
        logic.SearchStraightFlush(hand.data(), Count(hand), static_cast<uint8_t>(random() % 16), play);
        logic.SearchOutCardActive(hand.data(), Count(hand), 0, static_cast<uint8_t>(random()), play);
        logic.SearchOutCardInActive(hand.data(), Count(hand), static_cast<uint8_t>(random()), turn.data(),
                                    Count(turn), static_cast<uint8_t>(random()), 0, static_cast<uint8_t>(random()),
                                    play);
        // RemoveCard moves cards within its list, so it works on a copy and the hand stays whole
        // for the last search.
        Cards list = hand;
        CGuanDanGameLogic::RemoveCard(turn.data(), Count(turn), list.data(), Count(list));
        CGuanDanGameLogic::SearchFourJokers(hand.data(), Count(hand), play);
    }
}

} // namespace
