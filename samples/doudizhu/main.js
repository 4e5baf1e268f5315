// Dou Di Zhu, played by three robots from start to finish.
//
// Everything about the cards comes from the native rules engine through one
// XJutil object: it deals, bids for each robot, chooses each robot's play and
// checks the plays. The script keeps the game's state (hands, bids, whose
// turn it is) and tells the engine about every change, because the robot
// reads all three hands and the landlord's seat when it chooses a play.
// Card names and the column helper are in script/cards.js, which
// script/jsb_boot.js loads before this script runs.

var NAMES = ["Ann", "Bo", "Cai"];
var util = new XJutil();

function seatName(seat) {
    return NAMES[seat];
}

function sorted(cards) {
    return util.ddz_SortCardList(cards, 0);
}

// --- Deal: 17 cards for each seat, 3 bottom cards for the landlord

var deck = util.ddz_RandCardList();
var hands = [sorted(deck.slice(0, 17)), sorted(deck.slice(17, 34)), sorted(deck.slice(34, 51))];
var bottom = sorted(deck.slice(51, 54));

log("Dou Di Zhu: three robots play one game");
log("--- The deal ---");
hands.forEach(function (hand, seat) {
    util.ddz_SetUserCard(seat, hand);
    log("  " + column(seatName(seat), 5) + cardNames(hand));
});
log("  Bottom cards: " + cardNames(bottom));

// --- Bidding: each robot judges its hand together with the bottom cards

function bidFor(seat, currentBid) {
    util.ddz_SetLandScoreCardData(sorted(hands[seat].concat(bottom)));
    return util.ddz_LandScore(seat, currentBid);
}

log("--- Bidding ---");
var firstBidder = Math.floor(Math.random() * 3);
var landlord = firstBidder;
var bid = 0;
for (var i = 0; i < 3 && bid < 3; ++i) {
    var seat = (firstBidder + i) % 3;
    var offer = bidFor(seat, bid);
    if (offer > bid) {
        bid = offer;
        landlord = seat;
        log("  " + seatName(seat) + " bids " + offer);
    } else {
        log("  " + seatName(seat) + " passes");
    }
}
if (bid === 0) {
    bid = 1;
    log("  Nobody bid, so " + seatName(landlord) + " has to be the landlord for 1");
}

util.ddz_SetBanker(landlord);
util.ddz_SetBackCard(landlord, bottom);
hands[landlord] = sorted(hands[landlord].concat(bottom));
log(seatName(landlord) + " is the landlord (bid " + bid + ") and takes " + cardNames(bottom));

// --- Play: the landlord leads; whoever is out of cards first ends the game

// A play the table accepts: a real play type that beats the cards on the
// table (when there are any), made of cards the seat holds.
function isLegal(seat, play, table) {
    if (util.ddz_GetCardType(play) === 0) return false;
    if (table.length > 0 && !util.ddz_CompareCard(table, play)) return false;
    return util.ddz_RemoveCard(play, hands[seat]).result === 1;
}

// The robot's choice; a lead is never empty (the plain search leads the
// lowest card when the robot has nothing to say).
function choosePlay(seat, table, tableSeat) {
    var play = util.ddz_SearchOutCardEx(hands[seat], table, tableSeat, seat).data;
    if (play.length > 0 && !isLegal(seat, play, table)) {
        log("  (" + seatName(seat) + "'s robot offered an illegal play; it passes)");
        play = [];
    }
    if (play.length === 0 && table.length === 0) play = util.ddz_SearchOutCard(hands[seat], []).data;
    return play;
}

function describePlay(seat, play, leads) {
    var type = PLAY_TYPES[util.ddz_GetCardType(play)];
    var left = hands[seat].length;
    return "  " + column(seatName(seat), 5) + column(leads ? "leads" : "plays", 7) +
           column(cardNames(play), 34) + column(type, 22) + left + (left === 1 ? " card left" : " cards left");
}

log("--- Play ---");
var table = [];      // the cards to beat; empty when the turn holder leads
var tableSeat = landlord; // who put the table's cards down
var turn = landlord;
var bombs = 0;
var winner = -1;
for (var turns = 0; winner < 0 && turns < 300; ++turns) {
    var play = choosePlay(turn, table, tableSeat);
    if (play.length === 0) {
        log("  " + column(seatName(turn), 5) + "passes");
    } else {
        var leads = table.length === 0;
        util.ddz_RemoveUserCardData(turn, play);
        hands[turn] = util.ddz_RemoveCard(play, hands[turn]).data;
        if (util.ddz_GetCardType(play) >= 11) ++bombs;
        log(describePlay(turn, play, leads));
        table = play;
        tableSeat = turn;
        if (hands[turn].length === 0) winner = turn;
    }
    turn = (turn + 1) % 3;
    // Both others passed: the table is cleared and its owner leads again.
    if (turn === tableSeat) table = [];
}

// --- Result

log("--- Result ---");
if (winner < 0) {
    log("The game was stopped after 300 turns.");
} else {
    var points = bid * Math.pow(2, bombs);
    var doubled = bombs === 0 ? "" : bombs === 1 ? ", doubled for a bomb" : ", doubled for each of " + bombs + " bombs";
    var stake = "Stake: bid " + bid + doubled + " = " + points + " points";
    if (winner === landlord) {
        log("The landlord " + seatName(winner) + " wins! " + stake);
    } else {
        var farmers = [0, 1, 2].filter(function (seat) { return seat !== landlord; }).map(seatName);
        log(seatName(winner) + " went out first: the farmers " + farmers.join(" and ") + " win! " + stake);
    }
}
log("Game over.");
