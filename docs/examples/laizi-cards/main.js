// LaiZi Dou Di Zhu through XJutil's "lzddz_" functions: the four cards of
// one value are wild and stand for any value but a joker, the two included.
var util = new XJutil();
var hex = function (cards) { return cards.map(function (c) { return c.toString(16); }).join(" "); };

util.lzddz_SetLaiZiCard(0x05); // the 5s are wild (the suit does not count)
log("wild: " + util.lzddz_IsLaiZiCard(0x35) + ", " + util.lzddz_IsLaiZiCard(0x36)); // 1, 0

var play = [0x09, 0x19, 0x25]; // two 9s and a wild 5
var types = util.lzddz_GetCardType(play); // a set of types: bit t is type t
log("types 0x" + types.toString(16)); // 0x8: three of a kind
log("stands for " + hex(util.lzddz_ChangeCard(types, play))); // the 5 plays as a 9
log("beats three 8s: " + util.lzddz_CompareCard([0x28, 0x18, 0x08], play)); // 1

var found = util.lzddz_SearchOutCard(util.lzddz_SortCardListEx([0x0A, 0x1A, 0x35, 0x03], 0),
                                     [0x28, 0x18, 0x08]);
log("answer " + hex(found.data) + " as " + hex(found.change) + ", result " + found.result);
