// GuanDan through JSBUtil4GuanDan: two decks (108 cards) for four seats,
// cards written as in Dou Di Zhu, and the level value of the hand played.
var gd = new JSBUtil4GuanDan();
var hex = function (cards) { return cards.map(function (c) { return c.toString(16); }).join(" "); };

// A deal: at most 3 straight flushes and 3 bombs in a hand, one pass to
// even the hands out, no seat favoured.
var deal = gd.GetCardList(3, 3, 1, -1, -1).data;
var hands = [0, 1, 2, 3].map(function (seat) { return deal.slice(seat * 27, seat * 27 + 27); });
log("dealt " + deal.length + " cards, " + hands[0].length + " a seat");

gd.SetMainValue(2); // the level being played: the 2s rank above the aces
// The robot leads from its hand, knowing how many cards the others hold:
// the seat after it, the seat before it and its partner.
var lead = gd.PlayCardActive([0x03, 0x02], 2, 27, 27, 27);
log("lead " + hex(lead.cbResultCard) + " (" + lead.cbCardCount + " card)"); // 3: the 2 is the level card
// The 2 of hearts is wild: with three nines it makes a bomb.
log("lead " + hex(gd.PlayCardActive([0x09, 0x19, 0x29, 0x22], 4, 27, 27, 27).cbResultCard));
// Seat 0 follows a king played by seat 1.
var follow = gd.PlayCardInActive([0x02, 0x05], 2, 0, [0x0D], 1, 1, 27, 27, 27);
log("follow " + hex(follow.cbResultCard) + ", bSucc " + follow.bSucc); // the level 2 beats the king
