#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "CardBuffer.h"
#include "CardTypes.h"
#include "DouDiZhuRecords.h"
#include "CardListMemo.h"
#include "PlayTablePool.h"
#include "SlotList.h"

namespace GAME_LOGIC_DOUDIZHU {

// The Dou Di Zhu rules object: card arithmetic, hand extractors, play
// listings, dealing, bidding and play searches, plus the three seats' hands
// that the scripts keep current for the robot player.
//
// Card lists travel as a pointer and an 8-bit count. A list longer than a
// hand (20 cards) is refused: type 0, false or an empty result. Operations
// that depend on order expect lists as SortCardList mode 0 leaves them,
// highest logic value first. Seats are 0 to 2; any other seat is refused.
class CDouDiZhuGameLogic {
public:
    // Rows written by EnumerateCombinations are this wide; k is at most 10.
    static constexpr int kCombinationWidth = 10;
    // Neither a listing group nor the combination generator goes past this.
    static constexpr uint8_t kCombinationLimit = PlayGroup::kEntryLimit;
    static constexpr int kSeatCount = 3;

    CDouDiZhuGameLogic();
    virtual ~CDouDiZhuGameLogic();
    CDouDiZhuGameLogic(const CDouDiZhuGameLogic&) = delete;
    CDouDiZhuGameLogic& operator=(const CDouDiZhuGameLogic&) = delete;

    // ---- Cards, play types and comparison ----------------------------------

    // Ordering value: 3..13 as they are, ace 14, two 15, small joker 16, big joker 17.
    static int8_t GetCardLogicValue(CardByte card) {
        const int value = card & 0x0F;
        if ((card & 0xF0) == 0x40) {
            return static_cast<int8_t>(value + 2);
        }
        return static_cast<int8_t>(value <= 2 ? value + 13 : value);
    }
    // The colour nibble (card & 0xF0).
    static uint8_t GetCardColor(CardByte card);
    // The value nibble (card & 0x0F).
    static uint8_t GetCardValue(CardByte card);
    // True for the 52 suit cards and the two jokers.
    static bool IsValidCard(CardByte card);
    // Splits the list into runs of equal value (fours, triples, pairs,
    // singles) in list order; false and an empty analysis above 20 cards.
    static bool AnalyseBlocks(const CardByte* cards, uint8_t count, BlockAnalysis& out);
    // The DdzCardType of the play; 0 when it is no legal play.
    static uint8_t GetCardType(const CardByte* cards, uint8_t count);
    // True when the play nextCards beats the play firstCards.
    static bool CompareCard(const CardByte* firstCards, const CardByte* nextCards,
                            uint8_t firstCount, uint8_t nextCount);
    // Sorts highest first (mode 0); mode 1 then groups fours, triples, pairs, singles.
    static void SortCardList(CardByte* cards, uint8_t count, uint8_t mode);
    // Removes the first match of each card. On success the first
    // cardCount - removeCount bytes hold the rest in order; on failure the
    // list is untouched. Lists above 20 cards are refused.
    static bool RemoveCard(const CardByte* removeCards, uint8_t removeCount, CardByte* cards,
                           uint8_t cardCount);
    // RemoveCard for lists of up to a whole deck (54 cards).
    static bool RemoveCardFromDeck(const CardByte* removeCards, uint8_t removeCount, CardByte* cards,
                                   uint8_t cardCount);

    // ---- Hand extractors ----------------------------------------------------
    // Each sorts its own copy of the hand, never changes the hand, sets
    // outCount to 0 and appends the blocks it finds to out (at most 20 cards).

    // The rocket (when held), then every four of a kind, highest first.
    static void GetAllBombs(const CardByte* hand, uint8_t count, CardByte* out, uint8_t& outCount);
    // Straights taken greedily from the top, each as long as it runs.
    static void GetAllLineCard(const CardByte* hand, uint8_t count, CardByte* out, uint8_t& outCount);
    // The first three cards of every value held three or four times.
    static void GetAllTriples(const CardByte* hand, uint8_t count, CardByte* out, uint8_t& outCount);
    // The first two cards of every value held two or more times.
    static void GetAllPairs(const CardByte* hand, uint8_t count, CardByte* out, uint8_t& outCount);
    // Every card whose value is held exactly once.
    static void GetAllSingles(const CardByte* hand, uint8_t count, CardByte* out, uint8_t& outCount);
    // Writes every k-card combination of source (lexicographic by position)
    // into rows, one 10-byte row each; stops at kCombinationLimit rows.
    // Start with chosen = 0 and need = k; row is scratch of at least k bytes.
    static void EnumerateCombinations(CardByte* row, uint8_t chosen, CardByte (*rows)[kCombinationWidth],
                                      uint8_t& rowCount, const CardByte* source, uint8_t need,
                                      uint8_t available, uint8_t k);
    // The robot's lead of a four with two low singles against an opponent
    // holding one card; result is a 256-byte PlayResult.
    static bool LeadFourWithTwoSingles(const CardByte* hand, uint8_t handCount,
                                       const CardByte* opponentHand, uint8_t opponentCount,
                                       CardByte* result);
    // The lowest four of a kind above minValue that the two hands hold together.
    static bool FindJointBomb(const CardByte* handA, uint8_t countA, const CardByte* handB,
                              uint8_t countB, CardByte* out, uint8_t& outCount, int minValue);

    // ---- Play listings and hand evaluation ----------------------------------

    // Every play of the hand, grouped by type (groups 9, 10 and 12 stay empty).
    static void ListAllPlays(const CardByte* cards, uint8_t count, PlayTable& table);
    // Every play of the hand that beats the turn play, grouped by type.
    static void ListBeatingPlays(const CardByte* cards, uint8_t count, const CardByte* turnCards,
                                 uint8_t turnCount, PlayTable& table);
    // How well the hand splits after the play (fewest lone cards, with
    // penalties; lower is better, 20 bad, 25 unusable). playCount may be 0.
    // singlesOut, when given, receives the lone cards (up to 20, lowest last).
    static int8_t EvaluatePlay(const CardByte* hand, uint8_t handCount, const CardByte* play,
                               uint8_t playCount, CardByte* singlesOut);
    // Every permutation of items (up to 4) by recursive swapping, 4 bytes each.
    static void PermuteExtractorOrders(uint8_t* items, uint8_t depth, uint8_t length, uint8_t* output,
                                       uint8_t& outputCount);

    // ---- Rules state --------------------------------------------------------

    // Search-state store of the robot's chain search. Records are reused
    // through statePool and freed only with the rules object.
    void PushSearchState(const SearchState& state);
    void PopSearchState();
    void ReleaseSearchStates();
    void FreeSearchStates();
    // The top of the search stack, or null when it is empty.
    SearchState* PeekSearchState();
    bool IsSearchStackEmpty() const;

    // Replaces the seat's hand (kept sorted); refused above 20 cards.
    void SetUserCard(int16_t seat, const CardByte* cards, uint8_t count);
    // Adds the bottom cards to the seat's hand; refused past 20 cards.
    void SetBackCard(int16_t seat, const CardByte* cards, uint8_t count);
    // Takes a play out of the seat's hand; false (hand unchanged) when the
    // seat does not hold every card.
    bool RemoveUserCardData(int16_t seat, const CardByte* cards, uint8_t count);
    // Sets the banker seat and clears its play count.
    void SetBanker(int16_t seat);
    // Stores the 20-card hand that LandScore assesses; other counts are ignored.
    void SetLandScoreCardData(const CardByte* cards, uint8_t count);

    // A shuffled deck: with 54, three 17-card hands dealt in packets
    // (out[0..16], out[17..33], out[34..50]) and the bottom cards out[51..53];
    // otherwise the first count cards of the shuffle (4 to 54, else nothing).
    static void RandCardList(CardByte* out, uint8_t count);
    // The robot's bid 0 to 3 for the seat against the current bid.
    uint8_t LandScore(int16_t seat, int8_t currentBid) const;
    // A strong 17-card hand and the other 37 cards in random order.
    static void DealStrongHand(CardByte* strongHand, CardByte* rest);
    // 17 cards drawn from the 38 high cards.
    static void DrawHighCards(CardByte* out);
    // One random card of the deck.
    static CardByte RandomCard();

    // Read access to the stored state.
    const CardByte* GetUserCards(int16_t seat) const;
    uint8_t GetUserCardCount(int16_t seat) const;
    int16_t GetBanker() const { return banker; }
    int32_t GetBankerPlayCount() const { return bankerPlayCount; }
    const CardByte* GetLandScoreCards() const { return landScoreCards; }

    // ---- Play searches ------------------------------------------------------

    // The lowest play of the hand that beats the turn, or the lead when the
    // turn is empty or no legal play; result is a 256-byte PlayResult.
    static bool SearchOutCard(const CardByte* hand, uint8_t handCount, const CardByte* turnCards,
                              uint8_t turnCount, CardByte* result);
    // The lowest play beating the turn from a hand given as two lists.
    static bool SearchOutCardFromTwoLists(const CardByte* firstCards, uint8_t firstCount,
                                          const CardByte* secondCards, uint8_t secondCount,
                                          const CardByte* turnCards, uint8_t turnCount, int reservedA,
                                          int reservedB, CardByte* result);

    // ---- Winning-chain search over the stored hands --------------------------
    // A seat's opponents are both other seats for the banker, the banker for a
    // farmer. Invalid seats (or an invalid banker) answer false.

    // True when no opponent of the seat lists a play that beats this one.
    bool NoOpponentCanBeat(int16_t seat, const CardByte* play, uint8_t playCount);
    // True when the seat can go out by plays no opponent can answer, starting
    // with this one (at most 499 search states).
    bool FindWinningChain(int16_t seat, const CardByte* play, uint8_t playCount, bool requireFinish);
    // Whether the play is a sound step of such a chain for a seat holding hand.
    bool IsSoundChainStep(int16_t seat, const CardByte* play, uint8_t playCount, const CardByte* hand,
                          uint8_t handCount, bool requireFinish);
    // The same search by recursion over the given hands (the seat's hand and
    // count are changed); without a state cap.
    bool FindWinningChainRecursive(int16_t seat, const CardByte* play, uint8_t playCount,
                                   CardByte (&hands)[kSeatCount][kMaxHandCards], uint8_t (&counts)[kSeatCount],
                                   bool requireFinish);
    // True when the seat holds a play of types 2 to 10 that neither other
    // seat beats with a play of the same type.
    bool HasUnansweredPlay(int16_t seat);

    // ---- Robot player --------------------------------------------------------
    // Each strategy writes a 256-byte PlayResult (count 0: pass). Hands are
    // the robot's own, sorted (mode 0); the robot also reads the stored hands.

    void LeadAsBanker(const CardByte* hand, uint8_t count, CardByte* result);
    void LeadBeforeBanker(const CardByte* hand, uint8_t count, int16_t robotSeat, CardByte* result);
    void LeadAfterBanker(const CardByte* hand, uint8_t count, int16_t robotSeat, CardByte* result);
    void FollowAsBanker(const CardByte* hand, uint8_t count, int16_t turnSeat, const CardByte* turnCards,
                        uint8_t turnCount, CardByte* result);
    void FollowBeforeBanker(const CardByte* hand, uint8_t count, int16_t turnSeat, const CardByte* turnCards,
                            uint8_t turnCount, CardByte* result);
    void FollowAfterBanker(const CardByte* hand, uint8_t count, int16_t turnSeat, const CardByte* turnCards,
                           uint8_t turnCount, CardByte* result);
    // The robot's play for robotSeat: a lead when turnCount is 0, else an
    // answer to the turn that turnSeat made, with forced answers against an
    // opponent about to go out. Counts the banker's plays. Always true.
    bool SearchOutCardEx(const CardByte* hand, uint8_t handCount, const CardByte* turnCards, uint8_t turnCount,
                         int16_t turnSeat, int16_t robotSeat, CardByte* result);

    static bool IsValidSeat(int seat) { return seat >= 0 && seat < kSeatCount; }

private:
    // The hands an opponent check reads: the stored ones, or a search's own.
    struct SeatHands {
        const CardByte (*cards)[kMaxHandCards];
        const uint8_t* counts;
    };
    // One follow decision: the robot's hand H, the turn play P (type t, top
    // p), the seat S that made it and the robot's beating plays B.
    struct FollowTurn {
        CardBuffer hand;
        CardBuffer turn;
        uint8_t type;
        int top;
        int16_t turnSeat;
        const PlayTable* beating;
        CardByte* result;
        const PlayGroup& sameType() const { return beating->groups[type]; }
    };
    // The robot's same-type answers in a SlotList, with the lowest slot score
    // and the score of the unchanged hand.
    struct SameTypeScores {
        SlotList slots;
        int lowest;
        int unchanged;
    };
    enum class ChainStep { Won, Pushed, Exhausted };

    // Chain search.
    SeatHands storedHands() const { return {userCards, userCardCount}; }
    bool noOpponentCanBeat(int16_t seat, const CardByte* play, uint8_t playCount, const SeatHands& hands);
    bool isSoundStep(int16_t seat, const CardByte* play, uint8_t playCount, const CardByte* hand, uint8_t handCount,
                     bool requireFinish, const SeatHands& hands);
    bool opponentOnePlayFromFinishing(int16_t seat) const;
    // Scans the state for the next sound step: Pushed fills child with the
    // cards left after it.
    ChainStep expandChainState(int16_t seat, SearchState& state, uint16_t& listedGroups, bool requireFinish,
                               CardBuffer& child);
    // The stack of the chain search besides its records: per state, which
    // play groups are listed and the iteration it was pushed in.
    struct ChainFrame {
        uint16_t listedGroups;
        int pushedAt;
    };
    void pushChainState(const CardBuffer& cards, int iteration, std::vector<ChainFrame>& frames);
    // A record for the search stack: a free one from the pool, else a new
    // zero-filled one.
    std::unique_ptr<SearchState> takeSearchRecord();
    void rememberChainOutcome(int16_t seat, bool requireFinish, const SearchState& state, bool won,
                              int iterations);
    void forgetOpponentAnswers() {
        opponentAnswers.clear();
        chainOutcomes.clear();
        finishingKnown = false;
    }
    // The bombs of a hand, remembered for the last hand asked about: the
    // chain search asks for the same hand once per candidate play.
    const CardBuffer& bombsOfHand(const CardByte* hand, uint8_t handCount) const;

    // Seats and stored hands, for a valid banker.
    int16_t seatBefore() const { return static_cast<int16_t>((banker + 2) % kSeatCount); }
    int16_t seatAfter() const { return static_cast<int16_t>((banker + 1) % kSeatCount); }
    int16_t partnerOf(int16_t farmer) const { return farmer == seatBefore() ? seatAfter() : seatBefore(); }
    CardBuffer storedHand(int seat) const;
    int seatTop(int seat) const;
    bool robotCanPlay(int16_t seat, uint8_t handCount) const;
    bool beginFollow(FollowTurn& turn, const CardByte* hand, uint8_t count, int16_t turnSeat,
                     const CardByte* turnCards, uint8_t turnCount, PlayTable& beating, CardByte* result) const;

    // Procedures the strategies share.
    bool PlayWholeHandBomb(const FollowTurn& turn) const;
    static bool PlayRocketThenFinish(const CardBuffer& hand, CardByte* result);
    static bool PlayAllButOne(const CardBuffer& hand, CardByte* result);
    bool ChainPick(const PlayTable& table, const CardBuffer& hand, int16_t seat, bool requireFinish,
                   bool adjustHighTop, CardByte* result);
    static bool BeatWithHighSingle(const FollowTurn& turn);
    static bool playLowestScored(const FollowTurn& turn);
    static bool skipsBigCombination(const CardBuffer& hand, const CardBuffer& entry, int group);
    static SameTypeScores scoreSameType(const FollowTurn& turn);
    bool playBombToFinish(const FollowTurn& turn, int16_t seat) const;
    bool chooseSameTypeAnswer(const FollowTurn& turn, const SameTypeScores& scores, bool bombStop) const;
    bool playBombing(const FollowTurn& turn, int16_t seat) const;
    void forceAnswerIfNeeded(const CardBuffer& hand, const CardBuffer& turn, int16_t turnSeat, CardByte* result);

    // Steps of the farmers' strategies.
    void followAsFarmer(const CardByte* hand, uint8_t count, int16_t turnSeat, const CardByte* turnCards,
                        uint8_t turnCount, bool afterBanker, CardByte* result);
    void followFarmer(const FollowTurn& turn, int16_t seat, bool afterBanker);
    bool playBombAfterBanker(const FollowTurn& turn) const;
    bool handLeadToPartner(const FollowTurn& turn, int16_t partner) const;
    bool followFarmerCommon(const FollowTurn& turn, int16_t partner, bool afterBanker);
    bool answerPairAgainstLastCard(const FollowTurn& turn) const;
    bool partnerNearlyOut(const CardBuffer& partnerHand) const;
    bool partnerWinsUnanswered(const FollowTurn& turn, int16_t partner);
    bool followBankerTurn(const FollowTurn& turn, int16_t seat, bool afterBanker);
    bool followPartnerTurn(const FollowTurn& turn, bool afterBanker) const;
    bool pressBanker(const FollowTurn& turn, const PlayTable& bankerPlays) const;
    bool singleAgainstBankerLone(const FollowTurn& turn) const;
    void leadFarmer(const CardByte* handCards, uint8_t count, int16_t seat, bool afterBanker, CardByte* result);
    bool leadFarmerOpening(const CardBuffer& hand, const PlayTable& plays, int16_t seat, bool afterBanker,
                           CardByte* result);
    bool leadHeadOrTailAgainstBanker(const CardBuffer& hand, bool afterBanker, CardByte* result);
    bool feedPartnerPair(const CardBuffer& hand, int16_t partner, CardByte* result) const;
    bool leadFarmerScored(const CardBuffer& hand, const PlayTable& plays, CardByte* result) const;
    void leadFarmerLower(const CardBuffer& hand, bool afterBanker, CardByte* result) const;

    // Steps of the banker's lead.
    bool leadBankerHeadOrTail(const CardBuffer& hand, CardByte* result);
    bool leadBankerScored(const CardBuffer& hand, const PlayTable& plays, CardByte* result);
    void leadBankerLower(const CardBuffer& hand, CardByte* result) const;

    static bool removeCards(const CardByte* removeCards, uint8_t removeCount, CardByte* cards,
                            uint8_t cardCount, uint8_t capacity);
    // ListBeatingPlays that can stop at the first play it finds (firstOnly);
    // true when it found one.
    static bool listBeatingPlays(const CardByte* cards, uint8_t count, const CardByte* turnCards, uint8_t turnCount,
                                 PlayTable& table, bool firstOnly);
    // The group of ListAllPlays for one type, over a sorted hand; the group
    // must be empty.
    static void listPlaysOfType(const CardBuffer& hand, uint8_t type, PlayTable& table);

    CardByte userCards[kSeatCount][kMaxHandCards];
    CardByte landScoreCards[kMaxHandCards];
    uint8_t userCardCount[kSeatCount];
    int16_t banker;
    int32_t bankerPlayCount;
    std::vector<std::unique_ptr<SearchState>> statePool;
    std::vector<std::unique_ptr<SearchState>> stateStack;

    mutable PlayTablePool tables; // scratch memory only
    // What the chain search learns about the stored hands, forgotten whenever
    // a hand or the banker changes: the answers of NoOpponentCanBeat, the
    // outcome of exploring each hand a seat may hold (won or exhausted, and
    // in how many iterations), and which seats' stored hands are one play.
    CardListMemo opponentAnswers;
    CardListMemo chainOutcomes;
    mutable bool finishingKnown = false;
    mutable bool seatIsOnePlay[kSeatCount] = {};
    mutable CardBuffer bombsHand;
    mutable CardBuffer bombsOfBombsHand;
};

} // namespace GAME_LOGIC_DOUDIZHU
