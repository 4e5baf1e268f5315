// Dou Di Zhu's rules through XJutil's "ddz_" functions. A card is a byte:
// the suit in the high nibble (0x00 diamonds, 0x10 clubs, 0x20 hearts,
// 0x30 spades), the value in the low one (1 the ace, 11 to 13 jack, queen,
// king); 0x4E and 0x4F are the small and the big joker.
var util = new XJutil(); // one game's state: three hands, the landlord
var hex = function (cards) { return cards.map(function (c) { return c.toString(16); }).join(" "); };

// A plain question: what a play is, and what beats it.
var pair = [0x15, 0x05];
log("type " + util.ddz_GetCardType(pair)); // 2, a pair
log("9s beat 5s: " + util.ddz_CompareCard(pair, [0x39, 0x29])); // 1
var hand = util.ddz_SortCardList([0x03, 0x2D, 0x07, 0x3D], 0); // highest first
var answer = util.ddz_SearchOutCard(hand, pair);
log("answer " + hex(answer.data) + ", " + answer.len + " cards"); // 3d 2d
log("left " + hex(util.ddz_RemoveCard(answer.data, hand).data)); // 7 3

// A robot game: deal, bid, and the landlord's first play.
var deck = util.ddz_RandCardList(); // 54 shuffled cards
var hands = [0, 1, 2].map(function (seat) {
    var cards = util.ddz_SortCardList(deck.slice(seat * 17, seat * 17 + 17), 0);
    util.ddz_SetUserCard(seat, cards);
    return cards;
});
var bottom = deck.slice(51);
util.ddz_SetLandScoreCardData(hands[0].concat(bottom)); // the 20 cards seat 0 would hold
log("seat 0 bids " + util.ddz_LandScore(0, 0)); // 0 to 3
util.ddz_SetBanker(0);
util.ddz_SetBackCard(0, bottom);
var lead = util.ddz_SearchOutCardEx(util.ddz_SortCardList(hands[0].concat(bottom), 0), [], 0, 0);
util.ddz_RemoveUserCardData(0, lead.data);
log("the landlord leads " + lead.len + " card(s) of type " + util.ddz_GetCardType(lead.data));
