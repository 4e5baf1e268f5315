// Card bytes as people read them. A card is one byte: the high nibble is the
// suit (0x00 diamonds, 0x10 clubs, 0x20 hearts, 0x30 spades, 0x40 jokers),
// the low nibble the value (1 the ace, 11 to 13 jack, queen and king).
var SUITS = ["\u2666", "\u2663", "\u2665", "\u2660"];
var VALUES = ["", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"];

var PLAY_TYPES = ["", "single", "pair", "triple", "straight", "pair straight", "plane",
                  "triple with single", "triple with pair", "four with two singles",
                  "four with two pairs", "BOMB", "ROCKET"];

function cardName(card) {
    if (card === 0x4E) return "small joker";
    if (card === 0x4F) return "BIG JOKER";
    return VALUES[card & 0x0F] + SUITS[(card >> 4) & 0x03];
}

function cardNames(cards) {
    return cards.map(cardName).join(" ");
}

// Pads text on the right to a column width.
function column(text, width) {
    while (text.length < width) text += " ";
    return text;
}
