// The smallest game: a few lines through the host's log.
log("Hello from the script host");
log("2 + 3 = " + (2 + 3));
var cards = [0x01, 0x11, 0x21, 0x31].map(function (card) { return card.toString(16); });
log("four aces: " + cards.join(" "));
