/*
 * Runs the script class XJutil inside the script engine and compares what scripts see with fixed
 * values or with the native hash and key functions. The fixture registers the class, starts the
 * host and creates the object `u`; the tests then evaluate expressions through json, for results,
 * or through thrown, for error texts. Most tests are tables whose rows run in order on that one
 * object. Hands, the banker and the wild value stored by one row therefore stay in force for the
 * rows after it, and moving a row can change results.
 */
#include "FastHash.h"
#include "ScriptHostFixture.h"
#include "ServerKeys.h"
#include "XJutil.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The script host with the class "XJutil" registered and one object `u`.
class XJutilScript : public ScriptHostFixture {
protected:
    void SetUp() override {
        const auto& list = ScriptingCore::getInstance()->getRegistrationList();
        // The list is searched first so that a core which already holds the function does not get
        // it a second time.
        if (std::find(list.begin(), list.end(), XJutil_registerAll) == list.end()) {
            ScriptingCore::getInstance()->addRegisterFunction(XJutil_registerAll);
        }
        // The order matters: the class is in the registration list before the host is set up, and
        // `u` can be created only once the script context knows XJutil.
        ScriptHostFixture::SetUp();
        eval("var u = new XJutil();");
    }

    // The value of an expression as JSON text.
    std::string json(const std::string& expression) { return eval("JSON.stringify(" + expression + ")"); }

    // The message of what the statement throws, or "no exception".
    std::string thrown(const std::string& statement) {
        // A thrown string has no message property and is returned as it is, while an error object
        // gives its message. The test of `e` itself keeps a thrown null from raising a second
        // error inside the handler.
        return eval("(function () { try { " + statement + "; return 'no exception'; } catch (e) {"
                    " return '' + (e && e.message !== undefined ? e.message : e); } })()");
    }
};

// One table row. In the tables run through thrown, the second field holds the bare message,
// without JSON quotes.
struct Expectation {
    std::string expression;
    std::string json;
};

// Nothing is escaped, so this fits only texts without quotes or backslashes, such as the digests
// and decimal numbers used here.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Takes the settings from the environment, so the expected key follows whatever keys and seed the
// test run was given.
std::string keyOf(serverkeys::KeyKind kind, const std::string& first, const std::string& second) {
    return quoted(serverkeys::deriveKey(serverkeys::settingsFromEnvironment(), kind, first, second));
}

// A text whose fasthash32 is 2^31 or more, which scripts see as negative.
std::string textWithHighFastHash32() {
    // The search has no upper limit; it tries "0", "1", "2" and so on until a hash has its top bit
    // set.
    for (int i = 0;; ++i) {
        const std::string text = std::to_string(i);
        if (fasthash::fasthash32(text.data(), text.size(), 0) >= 0x80000000u) return text;
    }
}

TEST_F(XJutilScript, EveryFunctionIsOnThePrototype) {
    const std::vector<std::string> functions = {
        "fasthash32", "fasthash64", "crc", "md5", "dispatch_key", "login_key",
        "ddz_GetCardLogicValue", "ddz_GetCardType", "ddz_GetAllLineCard", "ddz_CompareCard", "ddz_SearchOutCard",
        "ddz_SearchOutCardEx", "ddz_RandCardList", "ddz_RandCardListEx", "ddz_SortCardList", "ddz_GetCardColor",
        "ddz_GetCardValue", "ddz_SetUserCard", "ddz_SetLandScoreCardData", "ddz_LandScore", "ddz_SetBanker",
        "ddz_SetBackCard", "ddz_RemoveUserCardData", "ddz_RemoveCard", "lzddz_GetCardLogicValue",
        "lzddz_GetCardType", "lzddz_GetAllLineCard", "lzddz_CompareCard", "lzddz_SearchOutCard",
        "lzddz_SortCardListEx", "lzddz_ChangeCard", "lzddz_SetLaiZiCard", "lzddz_IsLaiZiCard", "getwin32width",
        "getwin32height", "copyToClipboard"};
    // Plain eval gives the bare word; json would wrap it in quotes.
    for (const std::string& name : functions) EXPECT_EQ(eval("typeof u." + name), "function") << name;
}

TEST_F(XJutilScript, UtilityResults) {
    const std::string highText = textWithHighFastHash32();
    // The same 32 bits read as signed: a hash of 0x80000000 becomes -2147483648. The 64-bit hash
    // is expected as a decimal string instead, because a script number is exact only up to 2^53.
    const int32_t highHash = static_cast<int32_t>(fasthash::fasthash32(highText.data(), highText.size(), 0));
    const std::string sentence = "The quick brown fox";
    // Numbers are hashed as their text, so 1.5 and 7 give the key of "1.5" and "7"; absent key
    // arguments count as empty and a third is ignored. The crc row expects undefined without
    // quotes, since JSON.stringify makes no text of an undefined value.
    const Expectation table[] = {
        {"u.md5('')", quoted("d41d8cd98f00b204e9800998ecf8427e")},
        {"u.md5('abc')", quoted("900150983cd24fb0d6963f7d28e17f72")},
        {"u.md5(12) === u.md5('12')", "true"},
        // The UTF-8 bytes c3 a9 of "é".
        {"u.md5('\\u00e9')", quoted("66ddcd97cfdeabb2f6fb8a999b4bc76f")},
        // Neither string nor number: the empty text.
        {"u.md5(null)", quoted("d41d8cd98f00b204e9800998ecf8427e")},
        {"u.fasthash64('')", quoted("0")},
        {"u.fasthash64('" + sentence + "')",
         quoted(std::to_string(fasthash::fasthash64(sentence.data(), sentence.size(), 0)))},
        {"u.fasthash32('" + highText + "')", std::to_string(highHash)},
        {"u.dispatch_key()", keyOf(serverkeys::KeyKind::Dispatch, "", "")},
        {"u.dispatch_key(1.5, 7)", keyOf(serverkeys::KeyKind::Dispatch, "1.5", "7")},
        {"u.login_key('user', 'time', 'ignored')", keyOf(serverkeys::KeyKind::Login, "user", "time")},
        {"u.crc('anything')", "undefined"},
        // Without a window there is no clipboard and no screen.
        {"u.copyToClipboard('text')", "0"},
        {"[u.getwin32width(1, 2), u.getwin32height()]", "[0,0]"},
    };
    // Makes sure that the fasthash32 row really tries a negative result.
    EXPECT_LT(highHash, 0);
    for (const Expectation& row : table) EXPECT_EQ(json(row.expression), row.json) << row.expression;
}

TEST_F(XJutilScript, CardFunctionResults) {
    // A card is one signed byte, colour in the upper half and value in the lower: 0x4E gives 64
    // and 14, and 0x1F3 keeps only 0xF3, whose upper half reads as -16. Comparing answers 1 when
    // the second list beats the first. Sorting with 1 puts larger groups first, so three threes
    // come before the joker 79 and the ace 1. From the row that sets 0x25 on, fives of every
    // colour are wild for `u`: 0x25 and 0x04 beat a pair of threes as a pair of fours, with "data"
    // naming the cards held and "change" what they stand for.
    const Expectation table[] = {
        {"u.ddz_GetCardLogicValue(0x01)", "14"},
        {"u.ddz_GetCardLogicValue(0x4F)", "17"},
        {"u.ddz_GetCardLogicValue(0x103)", "3"}, // the low byte
        {"u.ddz_GetCardType([0x4F, 0x4E])", "12"},
        {"u.ddz_GetCardType([0x03, 0x13, 0x23, 0x33])", "11"},
        {"u.ddz_GetCardType(5)", "0"}, // no array: an empty list
        {"u.ddz_GetCardColor(0x4E)", "64"},
        {"u.ddz_GetCardColor(0x1F3)", "-16"},
        {"u.ddz_GetCardValue(0x4E)", "14"},
        {"u.ddz_CompareCard([0x03], [0x04])", "1"},
        {"u.ddz_CompareCard([0x04], [0x03])", "0"},
        {"u.ddz_SortCardList([0x03, 0x01, 0x4F, 0x13, 0x33], 1)", "[51,19,3,79,1]"},
        {"u.ddz_SortCardList([0xF3, 0x03], 0)", "[-13,3]"}, // signed bytes
        {"u.ddz_GetAllLineCard([0x07, 0x06, 0x05, 0x04, 0x13, 0x03])", "{\"data\":[7,6,5,4,19],\"len\":5}"},
        {"u.ddz_GetAllLineCard([0x09, 0x09])", "{\"data\":[],\"len\":0}"},
        {"u.ddz_RemoveCard([0x03], [0x05, 0x04, 0x03])", "{\"data\":[5,4],\"result\":1}"},
        {"u.ddz_RemoveCard([0x03, 0x04, 0x05], [0x05, 0x04])", "{\"data\":[],\"result\":0}"},
        {"u.ddz_RemoveCard([0x06], [0x05, 0x04])", "{\"data\":[5],\"result\":0}"},
        {"u.ddz_SearchOutCard([0x05, 0x04], [0x03])", "{\"data\":[4],\"len\":1,\"result\":1}"},
        {"u.ddz_SearchOutCard([0x03], [0x05])", "{\"data\":[],\"len\":0,\"result\":0}"},
        {"u.ddz_SetUserCard(0, [0x03])", "1"},
        {"u.ddz_SetBackCard(0, [0x04, 0x05, 0x06])", "1"},
        {"u.ddz_SetBanker(0)", "1"},
        {"u.ddz_RemoveUserCardData(0, [0x0D])", "1"}, // not held: still 1
        {"u.ddz_SetLandScoreCardData([0x03])", "1"}, // not 20 cards: ignored, still 1
        {"u.lzddz_GetCardLogicValue(0x02)", "15"},
        {"u.lzddz_SetLaiZiCard(0x25)", "1"},
        {"[u.lzddz_IsLaiZiCard(0x05), u.lzddz_IsLaiZiCard(0x35), u.lzddz_IsLaiZiCard(0x06)]", "[1,1,0]"},
        {"u.lzddz_GetCardType([0x03])", "2"},               // bit 1: single
        {"u.lzddz_GetCardType([0x13, 0x05])", "4"},         // bit 2: pair, the wild five as a three
        {"u.lzddz_ChangeCard(4, [0x13, 0x05])", "[19,3]"},
        {"u.lzddz_SortCardListEx([0x13, 0x05, 0x01], 0)", "[5,1,19]"},
        {"u.lzddz_CompareCard([0x13, 0x03], [0x14, 0x05])", "1"},
        {"u.lzddz_GetAllLineCard([0x07, 0x06, 0x05, 0x04, 0x03])", "{\"data\":[7,6,5,4,3],\"len\":5}"},
        {"u.lzddz_SearchOutCard([0x25, 0x13, 0x04], [0x33, 0x03])",
         "{\"data\":[37,4],\"change\":[4,4],\"len\":2,\"result\":1}"},
        // A lone wild five stands for itself: no answer to a five.
        {"u.lzddz_SearchOutCard([0x15, 0x04], [0x05])", "{\"data\":[],\"change\":[],\"len\":0,\"result\":0}"},
        // Each object has a wild value of its own.
        {"new XJutil().lzddz_IsLaiZiCard(0x05)", "0"},
    };
    // Rows run on after a failure, so a broken setter row may show up again in the rows that rely
    // on it.
    for (const Expectation& row : table) EXPECT_EQ(json(row.expression), row.json) << row.expression;
}

TEST_F(XJutilScript, DealsAreWholeDecks) {
    // After a numeric sort, unequal neighbours mean that all 54 cards differ. The comparison
    // function is needed because a plain sort orders numbers as text, and slice makes a copy so
    // that the deck itself is not reordered. The function stays global for the evaluations below.
    eval("var whole = function (deck) {"
         "  var sorted = deck.slice().sort(function (a, b) { return a - b; });"
         "  return deck.length === 54 && sorted.every(function (c, i) { return i === 0 || c !== sorted[i - 1]; })"
         "      && sorted[0] === 1 && sorted[53] === 0x4F; };");
    EXPECT_EQ(eval("whole(u.ddz_RandCardList())"), "true");
    // Arguments of the wrong kind do not disturb the deal.
    EXPECT_EQ(eval("whole(u.ddz_RandCardList('any', 'count'))"), "true");
    EXPECT_EQ(eval("whole(u.ddz_RandCardListEx(500))"), "true");
    // A negative selector must still deal a full deck.
    EXPECT_EQ(eval("whole(u.ddz_RandCardListEx(-7))"), "true");
}

// The bidding reads the stored 20-card hand and the seat's hand: two jokers
// and two twos with a bomb bid 3; fewer than two of them bid 0.
TEST_F(XJutilScript, BiddingReadsTheStoredHands) {
    // The strong hand is two jokers, two twos and the eight pairs from king down to six, 20 cards
    // in all. The other hand, four threes and a five, goes to seat 1.
    eval("var strong = [0x4F, 0x4E, 0x02, 0x12, 0x0D, 0x1D, 0x0C, 0x1C, 0x0B, 0x1B,"
         "              0x0A, 0x1A, 0x09, 0x19, 0x08, 0x18, 0x07, 0x17, 0x06, 0x16];"
         "var bomb = [0x03, 0x13, 0x23, 0x33, 0x05];");
    EXPECT_EQ(eval("u.ddz_SetLandScoreCardData(strong); u.ddz_SetUserCard(1, bomb); u.ddz_LandScore(1, 0)"), "3");
    // Dropping the first three cards leaves 17 with a single two and no joker; three low cards
    // bring the hand back to 20. Without them the setter would ignore the list and the strong hand
    // would still be bid on. Seat 1 keeps its bomb, so only the 20-card hand differs between the
    // two bids.
    EXPECT_EQ(eval("var weak = strong.slice(3).concat([0x26, 0x36, 0x27]);"
                   "u.ddz_SetLandScoreCardData(weak); u.ddz_LandScore(1, 0)"),
              "0");
}

// The robot reads the three hands and the banker that the script stored.
TEST_F(XJutilScript, RobotPlaysFromTheStoredHands) {
    // The hands passed to the search below repeat those stored here for the same seats, so both
    // views of a seat agree.
    eval("u.ddz_SetUserCard(0, [0x4F, 0x4E]); u.ddz_SetUserCard(1, [0x0D, 0x03]); u.ddz_SetUserCard(2, [0x0C, 0x04]);"
         "u.ddz_SetBanker(0);");
    // Seat 0 leads and plays both jokers at once, 0x4F and 0x4E being 79 and 78.
    EXPECT_EQ(json("u.ddz_SearchOutCardEx([0x4F, 0x4E], [], 0, 0)"), "{\"data\":[79,78],\"len\":2,\"result\":1}");
    // Seat 1 has to beat a five, and of its king and three only the king, 13, does. The last
    // argument is the seat that plays. As the row for seat 7 shows, "result" is 1 even when no
    // card is played, so "len" is what tells a play from none.
    EXPECT_EQ(json("u.ddz_SearchOutCardEx([0x0D, 0x03], [0x05], 0, 1)"), "{\"data\":[13],\"len\":1,\"result\":1}");
    // A seat that is none of the three plays nothing.
    EXPECT_EQ(json("u.ddz_SearchOutCardEx([0x0D, 0x03], [], 0, 7)"), "{\"data\":[],\"len\":0,\"result\":1}");
}

TEST_F(XJutilScript, Messages) {
    // The object rows try a `this` that is the prototype, a plain object, an object merely created
    // from the prototype, and none at all: the comma in (0, u.dispatch_key) detaches the function
    // from `u`. The final row is wrong in both ways, having a number for `this` and no argument,
    // and expects the object message.
    const Expectation table[] = {
        {"u.md5()", "invalid call: XJutil::md5"},
        {"u.crc(1, 2)", "invalid call: XJutil::crc"},
        {"u.copyToClipboard()", "invalid call: XJutil::copyToClipboard"},
        {"u.ddz_SortCardList([3])", "invalid call: XJutil::ddz_SortCardList"},
        {"u.ddz_RandCardListEx()", "invalid call: XJutil::ddz_RandCardListEx"},
        {"u.ddz_SearchOutCardEx([3], [], 0)", "invalid call: XJutil::ddz_SearchOutCardEx"},
        {"u.lzddz_SetLaiZiCard(1, 2)", "invalid call: XJutil::lzddz_SetLaiZiCard"},
        {"XJutil.prototype.md5('a')", "Invalid object call for function md5"},
        {"u.ddz_GetCardType.call({}, [])", "Invalid object call for function ddz_GetCardType"},
        {"u.getwin32width.call(Object.create(XJutil.prototype))", "Invalid object call for function getwin32width"},
        {"(0, u.dispatch_key)()", "Invalid object call for function dispatch_key"},
        // The this-object is checked before the argument count.
        {"u.md5.call(5)", "Invalid object call for function md5"},
    };
    for (const Expectation& row : table) EXPECT_EQ(thrown(row.expression), row.json) << row.expression;
}

// Lists longer than the rules hold are refused before any rules operation
// runs; element and conversion failures fail the call with their own error.
TEST_F(XJutilScript, HostileListsAreScriptErrors) {
    // Builds a list of n threes, so that in the length rows only the length can be the reason for
    // a refusal.
    eval("var cards = function (n) { var list = []; while (list.length < n) list.push(3); return list; };");
    // Hands hold 20 cards and the back cards 3. The row with two lists of 20 marks the edge that
    // still passes, against 21 and 4, which are refused. In the last rows a string thrown by
    // valueOf or toString must reach the script unchanged, not replaced by the "invalid call"
    // text.
    const Expectation table[] = {
        {"u.ddz_CompareCard(cards(251), [])", "two much data invalid call: XJutil::ddz_CompareCard"},
        {"u.ddz_CompareCard(cards(21), [])", "two much data invalid call: XJutil::ddz_CompareCard"},
        {"u.ddz_CompareCard([3], cards(21))", "two much data invalid call: XJutil::ddz_CompareCard"},
        {"u.ddz_CompareCard(cards(20), cards(20))", "no exception"},
        {"u.ddz_SetUserCard(0, cards(21))", "two much data invalid call: XJutil::ddz_SetUserCard"},
        {"u.ddz_SetBackCard(0, cards(4))", "two much data invalid call: XJutil::ddz_SetBackCard"},
        {"u.ddz_SetLandScoreCardData(cards(21))", "two much data invalid call: XJutil::ddz_SetLandScoreCardData"},
        {"u.ddz_RemoveUserCardData(0, cards(1000))", "two much data invalid call: XJutil::ddz_RemoveUserCardData"},
        {"u.ddz_SortCardList(cards(54), 0)", "two much data invalid call: XJutil::ddz_SortCardList"},
        {"u.lzddz_SearchOutCard([3], cards(21))", "two much data invalid call: XJutil::lzddz_SearchOutCard"},
        {"u.lzddz_ChangeCard(2, cards(21))", "two much data invalid call: XJutil::lzddz_ChangeCard"},
        {"u.ddz_GetCardType([3, 'x'])", "not supported type in array"},
        {"u.lzddz_GetCardType([3, {}])", "not supported type in array"},
        {"u.ddz_GetCardColor({ valueOf: function () { throw 'thrown by valueOf'; } })", "thrown by valueOf"},
        {"u.ddz_SetBanker(Symbol())", "can't convert symbol to number"},
        {"u.crc({ toString: function () { throw 'thrown by toString'; } })", "thrown by toString"},
    };
    for (const Expectation& row : table) EXPECT_EQ(thrown(row.expression), row.json) << row.expression;
}

// Seats and cards out of every range reach the rules, which refuse them:
// the calls answer as usual and nothing breaks.
TEST_F(XJutilScript, HostileSeatsAndCardsAreRefusedByTheRules) {
    // The setters answer 1 for a seat they refuse as well, so that answer does not prove that a
    // hand was stored. A card of -1 becomes the byte 0xFF, whose upper half reads as -16. The
    // sorting row and the last one fix only the length and a lower bound: what counts there is
    // that the call returns.
    const Expectation table[] = {
        {"[u.ddz_SetUserCard(-1, [3]), u.ddz_SetUserCard(3, [3]), u.ddz_SetUserCard(1e12, [3])]", "[1,1,1]"},
        {"[u.ddz_SetBackCard(70000, [3]), u.ddz_RemoveUserCardData(NaN, [3]), u.ddz_SetBanker(-32768)]", "[1,1,1]"},
        {"[u.ddz_LandScore(99, 0), u.ddz_LandScore(-1, 1e9)]", "[0,0]"},
        {"[u.ddz_GetCardLogicValue(NaN), u.ddz_GetCardValue(Infinity), u.ddz_GetCardColor(-1)]", "[13,0,-16]"},
        {"u.ddz_GetCardType([NaN, -1, 1e300, 0xFF])", "0"},
        {"u.ddz_SortCardList([0xFF, 0x80, 0x7F, 0], 7).length", "4"},
        {"u.lzddz_SetLaiZiCard(0xFF)", "1"},
        {"u.lzddz_SearchOutCard([0x4F, 0x4E, 0xFF, 0x00], [0x0F]).result >= 0", "true"},
    };
    // All rows use the same `u`, so the later ones also show that it still answers after the bad
    // seats of the first.
    for (const Expectation& row : table) EXPECT_EQ(json(row.expression), row.json) << row.expression;
}

} // namespace
