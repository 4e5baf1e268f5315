// The rules that docs/scripting.md gives for GuanDan, as the robot of
// JSBUtil4GuanDan plays them: the level card, the wild heart level card,
// the plays it makes and how they beat each other, and the three card
// counts of a lead.
require("../../script-support/check.js");
var gd = new JSBUtil4GuanDan();

// Cards by name: "9" a nine, "9h" the nine of hearts (s, h, c, d), "sj" and
// "bj" the jokers. Copies of a value named without a suit take spades,
// clubs and diamonds in turn, never hearts.
function cards(text) {
    var copies = {};
    return text.split(" ").map(function (name) {
        if (name === "bj") return 0x4F;
        if (name === "sj") return 0x4E;
        var suit = "dchs".indexOf(name.slice(-1));
        var valueName = suit >= 0 ? name.slice(0, -1) : name;
        var value = {A: 1, J: 11, Q: 12, K: 13}[valueName] || Number(valueName);
        if (suit < 0) {
            copies[value] = (copies[value] || 0) + 1;
            suit = [3, 1, 0][(copies[value] - 1) % 3];
        }
        return suit * 0x10 + value;
    });
}
// A play as names in one order (by card byte), "pass" for none.
function named(list) {
    if (list.length === 0) return "pass";
    return list.slice().sort(function (x, y) { return y - x; }).map(function (c) {
        if (c === 0x4F) return "bj";
        if (c === 0x4E) return "sj";
        var value = c & 0x0F;
        return ({1: "A", 11: "J", 12: "Q", 13: "K"}[value] || String(value)) + "dchs"[c >> 4];
    }).join(" ");
}
function checkPlay(name, got, want) { check(name, got, want === "pass" ? want : named(cards(want))); }

function lead(hand, a, b, c) {
    var list = cards(hand);
    return named(gd.PlayCardActive(list, list.length, a || 0, b || 0, c || 0).cbResultCard);
}
// The robot sits at seat 0; the play comes from seat 3, the opponent before
// it, who holds 5 cards (few enough that the robot always bombs if it can).
function follow(hand, play) {
    var list = cards(hand), played = cards(play);
    return named(gd.PlayCardInActive(list, list.length, 0, played, played.length, 3, 27, 5, 27).cbResultCard);
}

// The level card ranks above the ace, below the jokers; only the heart one is wild.
gd.SetMainValue(2);
checkPlay("a level card beats an ace", follow("2s 3", "Ah"), "2s");
checkPlay("a small joker beats a level card", follow("sj 2s", "2c"), "sj");
checkPlay("the heart level card completes a bomb", lead("9 9 9 2h"), "9 9 9 2h");
checkPlay("another level card does not", lead("9 9 9 2s"), "9 9 9");

// Pairs: two of a value.
checkPlay("two small jokers are a pair", lead("sj sj"), "sj sj");
checkPlay("a small and a big joker are not", lead("bj sj"), "sj");

// The robot never makes a straight or a straight flush of its own cards:
// it leads ten to ace as singles, and answers a straight with a bomb alone.
// Tubes and plates it makes; the ace counts low in a run that holds a 2.
gd.SetMainValue(9);
checkPlay("ten to ace is led as singles", lead("As Kc Qs Jd 10s"), "10s");
checkPlay("a straight is answered with a bomb", follow("8 8 8 8 6s 5c 4s 3d 2s", "5h 4h 3c 2c Ad"), "8 8 8 8");
checkPlay("no straight of its own", follow("6s 5c 4s 3d 2s", "5h 4h 3c 2c Ad"), "pass");
checkPlay("a straight does not beat a tube", follow("8s 7c 6s 5d 4s", "5h 5c 4c 4d 3d 3h"), "pass");
checkPlay("queen to ace is the top tube", follow("A A K K Q Q", "5h 5c 4c 4d 3d 3h"), "A A K K Q Q");
checkPlay("ace to three is the lowest tube", follow("6 6 5 5 4 4", "3h 3c 2h 2c Ah Ac"), "6 6 5 5 4 4");
checkPlay("ace to two is the lowest plate", follow("4 4 4 3 3 3", "2h 2c 2d Ah Ac Ad"), "4 4 4 3 3 3");
checkPlay("a triple with a pair by its triple", follow("6 6 6 3 3", "5h 5c 5d Ks Kc"), "6 6 6 3 3");

// The bombs: four to ten of a value, a straight flush between the five and the six.
[["4 of a higher value", "10 10 10 10", "8 8 8 8", "10 10 10 10"],
 ["4 of a lower value", "7 7 7 7", "8 8 8 8", "pass"],
 ["5 on 4", "3 3 3 3 3", "K K K K", "3 3 3 3 3"],
 ["5 on a straight flush", "A A A A A", "7h 6h 5h 4h 3h", "pass"],
 ["6 on a straight flush", "3 3 3 3 3 3", "7h 6h 5h 4h 3h", "3 3 3 3 3 3"],
 ["four jokers on 10", "bj bj sj sj", "K K K K K K K K K K", "bj bj sj sj"],
 ["anything on four jokers", "A A A A A A A A", "bj bj sj sj", "pass"]
].forEach(function (c) { checkPlay("bomb: " + c[0], follow(c[1], c[2]), c[3]); });

// The partner sits across the table, at seat 2: the robot lets its queen
// through and tops its 8 with the lowest card that will do; an opponent's
// queen it beats.
function partnerPlays(hand, play) {
    var list = cards(hand), played = cards(play);
    return named(gd.PlayCardInActive(list, list.length, 0, played, 1, 2, 27, 27, 27).cbResultCard);
}
checkPlay("the partner's queen", partnerPlays("10 K", "Q"), "pass");
checkPlay("the partner's 8", partnerPlays("10 K", "8"), "10");
checkPlay("an opponent's queen", follow("10 K", "Q"), "K");

// Hands of 27 cards and plays of 28 at most.
function threes(count) { return cards(new Array(count + 1).join("3 ").trim()); }
checkThrows("a hand of 28 cards", function () { gd.PlayCardActive(threes(28), 28, 0, 0, 0); },
            "two much data invalid call: JSBUtil4GuanDan::PlayCardActive");
checkThrows("a play of 29 cards", function () { gd.PlayCardInActive([3], 1, 0, threes(29), 29, 3, 0, 0, 0); },
            "two much data invalid call: JSBUtil4GuanDan::PlayCardInActive");
checkThrows("a card that is no number", function () { gd.PlayCardActive([3, "4"], 2, 0, 0, 0); },
            "not supported type in array");
check("a hand of 27 cards", gd.PlayCardActive(threes(27), 27, 0, 0, 0).cbCardCount > 0, true);

// PlayCardActive(hand, count, countA, countB, countC): the card counts of
// the seat after the robot, of the seat before it and of its partner. With
// an opponent down to one card the robot leads its bomb.
gd.SetMainValue(2);
[[[0, 0, 0], "3"], [[0, 1, 0], "9 9 9 9"], [[1, 0, 0], "9 9 9 9"], [[1, 0, 5], "3"]
].forEach(function (c) {
    checkPlay("lead with counts " + c[0], lead("9 9 9 9 3", c[0][0], c[0][1], c[0][2]), c[1]);
});
var firstCard = gd.PlayCardActive(cards("9 9 9 9 3"), 1, 0, 0, 0).cbResultCard;
checkPlay("the count says how many of the hand's cards count", named(firstCard), "9s");

log("guandan rules done");
