// Card pictures, drawn once at start-up with a draw node and labels into one
// render texture per picture: a white rounded card with its rank and suit in
// the top corner and a large suit in the bottom corner (red for hearts and
// diamonds), and one patterned back. The game needs no image files.

var CARD_WIDTH = 60;
var CARD_HEIGHT = 84;
var CARD_BACK = "back";

var WHITE = { r: 255, g: 255, b: 255, a: 255 };
var CARD_EDGE = { r: 120, g: 120, b: 120, a: 255 };
var CARD_RED = { r: 200, g: 20, b: 30, a: 255 };
var CARD_BLACK = { r: 20, g: 20, b: 20, a: 255 };
var BACK_BLUE = { r: 40, g: 70, b: 160, a: 255 };
var BACK_PATTERN = { r: 90, g: 130, b: 220, a: 255 };

// A rounded rectangle filling the card, less the inset on every side.
function drawRoundedCard(shape, inset, radius, colour) {
    var left = inset, bottom = inset, right = CARD_WIDTH - inset, top = CARD_HEIGHT - inset;
    shape.drawSolidRect({ x: left + radius, y: bottom }, { x: right - radius, y: top }, colour);
    shape.drawSolidRect({ x: left, y: bottom + radius }, { x: right, y: top - radius }, colour);
    [[left + radius, bottom + radius], [right - radius, bottom + radius],
     [left + radius, top - radius], [right - radius, top - radius]].forEach(function (corner) {
        shape.drawDot({ x: corner[0], y: corner[1] }, radius, colour);
    });
}

function cardColour(card) {
    if (card === 0x4F) return CARD_RED;
    var suit = (card >> 4) & 0x0F;
    return suit === 0 || suit === 2 ? CARD_RED : CARD_BLACK;
}

function addText(picture, text, size, colour, x, y) {
    var label = cc.Label.createWithSystemFont(text, "Arial", size);
    label.setTextColor(colour);
    label.setPosition(x, y);
    picture.addChild(label);
}

// A white card: a grey edge, then the face.
function blankCard() {
    var picture = new cc.DrawNode();
    drawRoundedCard(picture, 0, 6, CARD_EDGE);
    drawRoundedCard(picture, 1, 5, WHITE);
    return picture;
}

function cardFace(card) {
    var picture = blankCard();
    var colour = cardColour(card);
    if (card >= 0x4E) {
        addText(picture, "J\nO\nK\nE\nR", 12, colour, 11, CARD_HEIGHT - 40);
        addText(picture, "\u2605", 26, colour, 40, 20);
        return picture;
    }
    var suit = SUITS[(card >> 4) & 0x03];
    addText(picture, VALUES[card & 0x0F], 18, colour, 13, CARD_HEIGHT - 14);
    addText(picture, suit, 16, colour, 13, CARD_HEIGHT - 32);
    addText(picture, suit, 30, colour, 42, 22);
    return picture;
}

function cardBack() {
    var picture = blankCard();
    drawRoundedCard(picture, 4, 3, BACK_BLUE);
    for (var x = 10; x < CARD_WIDTH - 6; x += 10) {
        for (var y = 10; y < CARD_HEIGHT - 6; y += 10) {
            picture.drawDot({ x: x + ((y / 10) % 2) * 5 - 2.5, y: y }, 2, BACK_PATTERN);
        }
    }
    return picture;
}

// Draws every picture into its texture. The render textures are kept as
// invisible children of the keeper node, so the pictures last as long as it.
function CardPictures(keeper) {
    this.keeper = keeper;
    this.textures = {};
    var cards = [0x4E, 0x4F];
    for (var suit = 0; suit < 4; ++suit) {
        for (var value = 1; value <= 13; ++value) cards.push(suit * 16 + value);
    }
    cards.forEach(function (card) { this.textures[card] = this.render(cardFace(card)); }, this);
    this.textures[CARD_BACK] = this.render(cardBack());
}

CardPictures.prototype.render = function (picture) {
    var canvas = cc.RenderTexture.create(CARD_WIDTH, CARD_HEIGHT);
    canvas.beginWithClear(0, 0, 0, 0);
    picture.visit();
    canvas.end();
    canvas.setVisible(false);
    this.keeper.addChild(canvas);
    return canvas.getSprite().getTexture();
};

// A new sprite showing the card (a card byte) or the back (CARD_BACK).
CardPictures.prototype.sprite = function (card) {
    var sprite = cc.Sprite.createWithTexture(this.textures[card]);
    sprite.setFlippedY(true); // a render texture holds its picture upside down
    return sprite;
};
