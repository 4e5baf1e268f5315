// The rules that docs/scripting.md gives for XJutil: what its card lists
// take, Dou Di Zhu's and LaiZi's plays and how they beat each other, and the
// functions that take any number of arguments.
require("../../script-support/check.js");
var util = new XJutil();

// Cards by name, highest first as the rules expect them: "10 9 8 7 6",
// "bj" and "sj" the big and the small joker. The copies of a value take the
// suits spades, hearts, clubs and diamonds in turn.
function cards(text) {
    var copies = {};
    return text.split(" ").map(function (name) {
        if (name === "bj") return 0x4F;
        if (name === "sj") return 0x4E;
        var value = {A: 1, J: 11, Q: 12, K: 13}[name] || Number(name);
        copies[value] = (copies[value] || 0) + 1;
        return (4 - copies[value]) * 0x10 + value;
    });
}
function hex(list) { return list.map(function (c) { return c.toString(16); }).join(" "); }

// Card lists: arrays of numbers, one card each, the low byte counting.
check("a number's low byte is its card", hex(util.ddz_SortCardList([0x14F, 0x103, 0x201], 0)), "4f 1 3");
check("numbers are truncated", hex(util.ddz_SortCardList([3.9], 0)), "3");
check("a value that is no array is an empty list", util.ddz_GetCardType(0x33), 0);
[["a non-number in a list", function () { util.ddz_GetCardType([0x33, "x"]); }, "not supported type in array"],
 ["21 cards", function () { util.ddz_GetCardType(cards("3 3 3 3 4 4 4 4 5 5 5 5 6 6 6 6 7 7 7 7 8")); },
  "two much data invalid call: XJutil::ddz_GetCardType"],
 ["4 bottom cards", function () { util.ddz_SetBackCard(0, [3, 4, 5, 6]); },
  "two much data invalid call: XJutil::ddz_SetBackCard"],
 ["21 LaiZi cards", function () { util.lzddz_GetCardType(cards("3 3 3 3 4 4 4 4 5 5 5 5 6 6 6 6 7 7 7 7 8")); },
  "two much data invalid call: XJutil::lzddz_GetCardType"],
 ["a missing argument", function () { util.ddz_GetCardType(); }, "invalid call: XJutil::ddz_GetCardType"],
 ["an extra argument", function () { util.md5("a", "b"); }, "invalid call: XJutil::md5"],
 ["another class's object", function () { util.ddz_GetCardType.call(new JSBUtil4GuanDan(), []); },
  "Invalid object call for function ddz_GetCardType"]
].forEach(function (c) { checkThrows(c[0], c[1], c[2]); });
check("20 cards are taken", util.ddz_GetCardType(cards("3 3 3 3 4 4 4 4 5 5 5 5 6 6 6 6 7 7 7 7")), 0);

// The functions that take any number of arguments.
check("ddz_RandCardList ignores its arguments", util.ddz_RandCardList(1, 2).length, 54);
check("getwin32width ignores its arguments", util.getwin32width(1) + " x " + util.getwin32height(1, 2), "0 x 0");
check("a missing key text is empty", util.dispatch_key(), util.dispatch_key("", ""));
check("extra key texts are ignored", util.login_key("a", "b", "c"), util.login_key("a", "b"));
check("crc takes one argument and gives nothing", util.crc("x"), undefined);
check("a text that is neither string nor number is empty", util.md5({}), util.md5(""));

// The shuffle is seeded from the clock's second: calls within one second
// deal the same deck. (A pair of calls that straddles a second is tried again.)
function sameSecond(deal) {
    for (var tries = 0; tries < 5; tries++) {
        var second = Math.floor(Date.now() / 1000);
        var first = deal(), again = deal();
        if (Math.floor(Date.now() / 1000) === second) return hex(first) === hex(again);
    }
    return "the clock ticked at every try";
}
check("ddz_RandCardList repeats within a second", sameSecond(function () { return util.ddz_RandCardList(); }), true);

// Dou Di Zhu: what each play is.
[["3", 1], ["5 5", 2], ["5 5 5", 3],
 ["10 9 8 7 6", 4], ["6 7 8 9 10", 0], ["A K Q J 10", 4], ["2 A K Q J", 0],
 ["5 5 4 4 3 3", 5], ["2 2 A A K K", 0], ["4 4 4 3 3 3", 6],
 ["6 5 4 4 4 3 3 3", 7], ["5 5 4 4 4 3 3 3", 7], ["2 2 2 5", 7], ["2 6 6 6", 7], ["2 2 2 A A A", 0],
 ["4 4 3 3 3", 8], ["5 5 4 4 4 3 3 3 K", 0],
 ["9 9 9 9 4 3", 9], ["bj sj 9 9 9 9", 9], ["9 9 9 9 4 4", 0], ["9 9 9 9 4 4 3 3", 10], ["9 9 9 9 8 8 8 8", 0],
 ["9 9 9 9", 11], ["bj sj", 12], ["sj bj", 0]
].forEach(function (c) { check("Dou Di Zhu " + c[0], util.ddz_GetCardType(cards(c[0])), c[1]); });

// Dou Di Zhu: whether the second play beats the first.
[["10 9 8 7 6", "3 3 3 3", 1], ["3 3 3 3", "bj sj", 1], ["3 3 3 3", "4 4 4 4", 1], ["4 4 4 4", "3 3 3 3", 0],
 ["bj sj", "2 2 2 2", 0], ["10 9 8 7 6", "J 10 9 8 7 6", 0], ["10 9 8 7 6", "J 10 9 8 7", 1],
 ["6 6 6 5", "8 7 7 7", 1], ["2 6 6 6", "A 7 7 7", 1], ["5 5", "5 5", 0], ["K", "2 2", 0], ["A", "2", 1]
].forEach(function (c) {
    check("Dou Di Zhu " + c[1] + " on " + c[0], util.ddz_CompareCard(cards(c[0]), cards(c[1])), c[2]);
});

// LaiZi with the 5s wild.
util.lzddz_SetLaiZiCard(0x25);
[["7 7 7 5", 0x880], ["5 5 5 5", 0x2000], ["9 9 9 9", 0x1000], ["bj sj", 0x4000], ["sj bj", 0],
 ["9 6 4 4 4 3 3 3", 0x80], ["9 9 4 4 4 3 3 3", 0], ["9 9 9 9 4 4", 0], ["2 5", 0x4], ["bj 5", 0]
].forEach(function (c) { check("LaiZi " + c[0], util.lzddz_GetCardType(cards(c[0])), c[1]); });
[["K K", "7 7 7 5", 1], ["9 9 9 5", "3 3 3 3", 1], ["3 3 3 3", "9 9 9 5", 0], ["7 7 7 5", "9 9 9 5", 1],
 ["K K K K", "5 5 5 5", 1], ["5 5 5 5", "K K K K", 0], ["5 5 5 5", "bj sj", 1], ["bj sj", "5 5 5 5", 0],
 ["3 3 3 3", "4 4 4 4", 1]
].forEach(function (c) {
    check("LaiZi " + c[1] + " on " + c[0], util.lzddz_CompareCard(cards(c[0]), cards(c[1])), c[2]);
});
check("a wild card stands for a two", hex(util.lzddz_ChangeCard(0x4, [0x02, 0x35])), "2 2");
var twos = util.lzddz_SearchOutCard([0x12, 0x35, 0x03], [0x21, 0x11]);
check("a pair of twos made with a wild card", hex(twos.data) + " as " + hex(twos.change), "12 35 as 12 2");
check("the four wild cards stand for themselves",
      hex(util.lzddz_ChangeCard(0x2000, [0x35, 0x25, 0x15, 0x05])), "35 25 15 5");

log("card rules done");
