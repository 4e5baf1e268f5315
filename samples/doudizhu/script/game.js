// The game itself: the deal, the bidding and then one turn at a time.
//
// Everything about the cards comes from the native rules engine through one
// XJutil object: it deals, bids for each robot, chooses each robot's play and
// checks the plays. The game keeps its state (hands, bids, whose turn it is)
// and tells the engine about every change, because the robot reads all three
// hands and the landlord's seat when it chooses a play. Every step is also
// printed as text.

var SEAT_NAMES = ["Ann", "Bo", "Cai"];
var MAX_TURNS = 300;

function seatName(seat) {
    return SEAT_NAMES[seat];
}

function DouDiZhu() {
    this.util = new XJutil();
    this.hands = [];
    this.bottom = [];
    this.landlord = 0;
    this.bid = 0;
    this.table = [];     // the cards to beat; empty when the turn holder leads
    this.tableSeat = 0;  // who put the table's cards down
    this.turn = 0;
    this.turns = 0;
    this.bombs = 0;
    this.winner = -1;
}

DouDiZhu.prototype.sorted = function (cards) {
    return this.util.ddz_SortCardList(cards, 0);
};

// --- Deal: 17 cards for each seat, 3 bottom cards for the landlord

DouDiZhu.prototype.deal = function () {
    var deck = this.util.ddz_RandCardList();
    this.hands = [this.sorted(deck.slice(0, 17)), this.sorted(deck.slice(17, 34)), this.sorted(deck.slice(34, 51))];
    this.bottom = this.sorted(deck.slice(51, 54));
    log("Dou Di Zhu: three robots play one game");
    log("--- The deal ---");
    this.hands.forEach(function (hand, seat) {
        this.util.ddz_SetUserCard(seat, hand);
        log("  " + column(seatName(seat), 5) + cardNames(hand));
    }, this);
    log("  Bottom cards: " + cardNames(this.bottom));
};

// --- Bidding: each robot judges its hand together with the bottom cards

DouDiZhu.prototype.bidFor = function (seat, currentBid) {
    this.util.ddz_SetLandScoreCardData(this.sorted(this.hands[seat].concat(this.bottom)));
    return this.util.ddz_LandScore(seat, currentBid);
};

DouDiZhu.prototype.runBidding = function () {
    log("--- Bidding ---");
    var firstBidder = Math.floor(Math.random() * 3);
    this.landlord = firstBidder;
    this.bid = 0;
    for (var i = 0; i < 3 && this.bid < 3; ++i) {
        var seat = (firstBidder + i) % 3;
        var offer = this.bidFor(seat, this.bid);
        if (offer > this.bid) {
            this.bid = offer;
            this.landlord = seat;
            log("  " + seatName(seat) + " bids " + offer);
        } else {
            log("  " + seatName(seat) + " passes");
        }
    }
    if (this.bid === 0) {
        this.bid = 1;
        log("  Nobody bid, so " + seatName(this.landlord) + " has to be the landlord for 1");
    }
    this.giveBottomToLandlord();
};

DouDiZhu.prototype.giveBottomToLandlord = function () {
    var landlord = this.landlord;
    this.util.ddz_SetBanker(landlord);
    this.util.ddz_SetBackCard(landlord, this.bottom);
    this.hands[landlord] = this.sorted(this.hands[landlord].concat(this.bottom));
    log(seatName(landlord) + " is the landlord (bid " + this.bid + ") and takes " + cardNames(this.bottom));
    // The landlord leads.
    this.tableSeat = landlord;
    this.turn = landlord;
    log("--- Play ---");
};

// --- Play: whoever is out of cards first ends the game

// A play the table accepts: a real play type that beats the cards on the
// table (when there are any), made of cards the seat holds.
DouDiZhu.prototype.isLegal = function (seat, play) {
    if (this.util.ddz_GetCardType(play) === 0) return false;
    if (this.table.length > 0 && !this.util.ddz_CompareCard(this.table, play)) return false;
    return this.util.ddz_RemoveCard(play, this.hands[seat]).result === 1;
};

// The robot's choice; a lead is never empty (the plain search leads the
// lowest card when the robot has nothing to say).
DouDiZhu.prototype.choosePlay = function (seat) {
    var play = this.util.ddz_SearchOutCardEx(this.hands[seat], this.table, this.tableSeat, seat).data;
    if (play.length > 0 && !this.isLegal(seat, play)) {
        log("  (" + seatName(seat) + "'s robot offered an illegal play; it passes)");
        play = [];
    }
    if (play.length === 0 && this.table.length === 0) play = this.util.ddz_SearchOutCard(this.hands[seat], []).data;
    return play;
};

DouDiZhu.prototype.typeName = function (play) {
    return PLAY_TYPES[this.util.ddz_GetCardType(play)];
};

DouDiZhu.prototype.describePlay = function (seat, play, leads) {
    var left = this.hands[seat].length;
    return "  " + column(seatName(seat), 5) + column(leads ? "leads" : "plays", 7) +
           column(cardNames(play), 34) + column(this.typeName(play), 22) + left +
           (left === 1 ? " card left" : " cards left");
};

DouDiZhu.prototype.isOver = function () {
    return this.winner >= 0 || this.turns >= MAX_TURNS;
};

// Plays the turn of the seat whose turn it is and tells what happened:
// { seat, cards (empty for a pass), leads, type }.
DouDiZhu.prototype.playTurn = function () {
    var seat = this.turn;
    var play = this.choosePlay(seat);
    var move = { seat: seat, cards: play, leads: this.table.length === 0, type: "" };
    if (play.length === 0) {
        log("  " + column(seatName(seat), 5) + "passes");
    } else {
        this.util.ddz_RemoveUserCardData(seat, play);
        this.hands[seat] = this.util.ddz_RemoveCard(play, this.hands[seat]).data;
        if (this.util.ddz_GetCardType(play) >= 11) ++this.bombs;
        move.type = this.typeName(play);
        log(this.describePlay(seat, play, move.leads));
        this.table = play;
        this.tableSeat = seat;
        if (this.hands[seat].length === 0) this.winner = seat;
    }
    this.turn = (seat + 1) % 3;
    ++this.turns;
    // Both others passed: the table is cleared and its owner leads again.
    if (this.turn === this.tableSeat) this.table = [];
    if (this.isOver()) this.logResult();
    return move;
};

// --- Result

// The line that announces the end of the game.
DouDiZhu.prototype.resultText = function () {
    if (this.winner < 0) return "The game was stopped after " + MAX_TURNS + " turns.";
    var points = this.bid * Math.pow(2, this.bombs);
    var bombs = this.bombs;
    var doubled = bombs === 0 ? "" : bombs === 1 ? ", doubled for a bomb" : ", doubled for each of " + bombs + " bombs";
    var stake = "Stake: bid " + this.bid + doubled + " = " + points + " points";
    if (this.winner === this.landlord) return "The landlord " + seatName(this.winner) + " wins! " + stake;
    var landlord = this.landlord;
    var farmers = [0, 1, 2].filter(function (seat) { return seat !== landlord; }).map(seatName);
    return seatName(this.winner) + " went out first: the farmers " + farmers.join(" and ") + " win! " + stake;
};

DouDiZhu.prototype.logResult = function () {
    log("--- Result ---");
    log(this.resultText());
    log("Game over.");
};
