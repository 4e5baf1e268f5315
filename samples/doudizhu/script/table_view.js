// The table as the players see it: a green cloth, the landlord's hand face up
// along the bottom, the two farmers' hands as backs on the right and the left
// (in the order of play), each seat's name and card count, the bottom cards
// on top, the current play in the middle with its type, and a status line.
// Played cards fly from their hand to the middle with a short move.

var TABLE_GREEN = { r: 20, g: 110, b: 60, a: 255 };
var TEXT_LIGHT = { r: 240, g: 240, b: 230, a: 255 };
var TEXT_GOLD = { r: 255, g: 210, b: 60, a: 255 };
var MOVE_SECONDS = 0.25;
var FACE_SPACING = 32;   // between cards fanned side by side
var BACK_SPACING = 14;   // between backs fanned downwards
var PLAYED_Z = 100;      // played cards lie above every hand
var TEXT_Z = 200;        // and the texts above every card

function TableView(game) {
    this.game = game;
    var size = cc.Director.getInstance().getWinSize();
    this.width = size.width;
    this.height = size.height;
    this.scene = cc.Scene.create();
    this.layer = cc.LayerColor.create(TABLE_GREEN, size.width, size.height);
    this.scene.addChild(this.layer);
    this.pictures = new CardPictures(this.layer);
    this.played = [];
    this.status = this.addLabel("", 20, 16, size.height - 24);
    this.status.setAnchorPoint(0, 0.5);
    this.playType = this.addLabel("", 22, size.width / 2, size.height / 2 - 70);
    this.seats = [0, 1, 2].map(this.makeSeat, this);
}

TableView.prototype.addLabel = function (text, size, x, y) {
    var label = cc.Label.createWithSystemFont(text, "Arial", size);
    label.setTextColor(TEXT_LIGHT);
    label.setPosition(x, y);
    this.layer.addChild(label, TEXT_Z);
    return label;
};

// Where each seat sits: the landlord at the bottom, then in the order of
// play the right and the left side.
TableView.prototype.placeOf = function (seat) {
    return (seat - this.game.landlord + 3) % 3;
};

TableView.prototype.makeSeat = function (seat) {
    var place = this.placeOf(seat);
    var seatView = { seat: seat, faceUp: place === 0, cards: [] };
    if (place === 0) {
        seatView.centre = { x: this.width / 2, y: 64 };
        seatView.name = this.addLabel("", 20, this.width / 2, 130);
        seatView.note = this.addLabel("", 18, this.width / 2, 160);
        return seatView;
    }
    var right = place === 1;
    var x = right ? this.width - 70 : 70;
    seatView.centre = { x: x, y: this.height / 2 + 20 };
    // The side names grow from the window's edge inwards.
    seatView.name = this.addLabel("", 20, right ? this.width - 16 : 16, this.height / 2 + 210);
    seatView.name.setAnchorPoint(right ? 1 : 0, 0.5);
    seatView.note = this.addLabel("", 18, x, this.height / 2 - 170);
    return seatView;
};

// --- the deal

TableView.prototype.showDeal = function () {
    this.seats.forEach(function (seat) {
        this.game.hands[seat.seat].forEach(function (card) {
            var sprite = this.pictures.sprite(seat.faceUp ? card : CARD_BACK);
            sprite.card = card;
            seat.cards.push(sprite);
            this.layer.addChild(sprite);
        }, this);
        this.fan(seat, false);
    }, this);
    this.game.bottom.forEach(function (card, i) {
        var sprite = this.pictures.sprite(card);
        sprite.setPosition(this.width / 2 + (i - 1) * (CARD_WIDTH + 6), this.height - 60);
        this.layer.addChild(sprite);
    }, this);
    this.showStatus(seatName(this.game.turn) + " leads");
};

// Lays a hand out around its centre: side by side at the bottom, downwards
// on the sides; moving there when asked.
TableView.prototype.fan = function (seat, moving) {
    var count = seat.cards.length;
    seat.cards.forEach(function (sprite, i) {
        var offset = i - (count - 1) / 2;
        var at = seat.faceUp ? { x: seat.centre.x + offset * FACE_SPACING, y: seat.centre.y }
                             : { x: seat.centre.x, y: seat.centre.y - offset * BACK_SPACING };
        sprite.setLocalZOrder(i);
        sprite.stopAllActions();
        if (moving) {
            sprite.runAction(cc.MoveTo.create(MOVE_SECONDS, at));
        } else {
            sprite.setPosition(at.x, at.y);
        }
    });
    var role = seat.seat === this.game.landlord ? " (landlord)" : "";
    seat.name.setString(seatName(seat.seat) + role + ": " + count + (count === 1 ? " card" : " cards"));
};

// --- the play

TableView.prototype.showMove = function (move) {
    var seat = this.seats[move.seat];
    if (move.cards.length === 0) {
        seat.note.setString("pass");
    } else {
        this.clearPlayed();
        this.playCards(seat, move.cards);
        this.playType.setString(seatName(move.seat) + ": " + move.type);
        this.fan(seat, true);
    }
    this.showStatus(this.game.isOver() ? "" : seatName(this.game.turn) + "'s turn");
};

TableView.prototype.clearPlayed = function () {
    this.played.forEach(function (sprite) { sprite.removeFromParent(); });
    this.played = [];
    this.seats.forEach(function (seat) { seat.note.setString(""); });
};

// Takes the cards out of the hand and sends them to the middle. A farmer's
// cards turn face up where its backs were.
TableView.prototype.playCards = function (seat, cards) {
    cards.forEach(function (card, i) {
        var sprite = this.takeFromHand(seat, card);
        sprite.setLocalZOrder(PLAYED_Z + i);
        sprite.stopAllActions();
        var offset = i - (cards.length - 1) / 2;
        sprite.runAction(cc.MoveTo.create(MOVE_SECONDS, { x: this.width / 2 + offset * FACE_SPACING,
                                                          y: this.height / 2 + 10 }));
        this.played.push(sprite);
    }, this);
};

TableView.prototype.takeFromHand = function (seat, card) {
    if (!seat.faceUp) {
        var back = seat.cards.pop();
        var face = this.pictures.sprite(card);
        face.setPosition(back.getPosition());
        back.removeFromParent();
        this.layer.addChild(face);
        return face;
    }
    var index = seat.cards.findIndex(function (sprite) { return sprite.card === card; });
    return seat.cards.splice(index, 1)[0];
};

TableView.prototype.showStatus = function (text) {
    var game = this.game;
    var bid = "Landlord " + seatName(game.landlord) + ", bid " + game.bid;
    this.status.setString(text === "" ? bid : bid + "   \u00b7   " + text);
};

TableView.prototype.showWinner = function (text) {
    var banner = this.addLabel(text, 26, this.width / 2, this.height / 2 + 110);
    banner.setTextColor(TEXT_GOLD);
    banner.setDimensions(this.width - 320, 0); // between the side hands
    banner.setHorizontalAlignment(1);
    this.showStatus("Game over");
};
