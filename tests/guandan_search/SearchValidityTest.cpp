#include "SearchTestSupport.h"

#include <algorithm>
#include <random>

namespace {

// Dealt hands at random levels: whatever a search answers must be cards of
// the hand that make one play of the kind asked for and beat the turn.
class SearchValidity : public PlaySearchTest {
protected:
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

    Cards Replaced(const Cards& play) const
    {
        Cards replaced(play.size());
        logic.ReplaceWildCards(play.data(), Count(play), replaced.data());
        return replaced;
    }

    void ExpectPartOfHand(const Cards& play, const Cards& hand) const
    {
        Cards rest = hand;
        EXPECT_TRUE(CGuanDanGameLogic::RemoveCard(play.data(), Count(play), rest.data(), Count(rest)));
        EXPECT_EQ(play, Sorted(play));
    }

    void ExpectBeats(const Cards& play, const Cards& turn) const
    {
        const Cards replaced = Replaced(play);
        EXPECT_NE(logic.GetCardType(replaced.data(), Count(replaced)), kTypeInvalid);
        EXPECT_TRUE(logic.CompareCard(turn.data(), replaced.data(), Count(turn), Count(replaced)));
    }
};

TEST_F(SearchValidity, EveryAnswerIsAPlayOfTheHandThatBeatsTheTurn)
{
    std::mt19937 random(20240611);
    int answers = 0;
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
                const bool bombClass = type == kTypeBomb && ledType == kTypeStraightFlush;
                EXPECT_TRUE(ledType == type || ledType == kTypeFourJokers || bombClass) << int(ledType);
            }
            // A turn of this type from another hand.
            const Cards turn = Replaced(Lead(other, type, 4));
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
            if (logic.SearchOutCardInActive(hand.data(), Count(hand), 0, turn.data(), Count(turn), 1, 0, 5, decision)) {
                ExpectPartOfHand(Played(decision), hand);
                ExpectBeats(Played(decision), turn);
            }
        }
        PlayResult lead{};
        EXPECT_TRUE(logic.SearchOutCardActive(hand.data(), Count(hand), 0, static_cast<uint8_t>(round % 10), lead));
        ExpectPartOfHand(Played(lead), hand);
        EXPECT_NE(logic.GetPlayType(lead.cards, lead.count), kTypeInvalid) << "round " << round;
    }
    EXPECT_GT(answers, 1000) << "the hands give the searches work";
}

} // namespace
