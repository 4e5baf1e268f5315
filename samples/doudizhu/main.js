// Dou Di Zhu, played by three robots from start to finish on a table drawn
// by the engine.
//
// script/game.js holds the game (the native rules engine deals, bids and
// chooses every play), script/table_view.js the table that shows it and
// script/card_pictures.js the cards' pictures; script/jsb_boot.js loads them
// before this script runs. The scheduler plays one turn every half second;
// a click or a key press speeds the game up to one turn every frame, and
// Escape ends the client. A little after the winner is shown the client
// ends by itself.

var PLAY_SECONDS = 0.5;    // between two turns
var FIRST_PLAY_DELAY = 1;  // time to look at the deal
var CLOSING_DELAY = 4;     // time to look at the result
var KEY_ESCAPE = 6;

var director = cc.Director.getInstance();
var game = new DouDiZhu();
game.deal();
game.runBidding();

var view = new TableView(game);
view.showDeal();
director.runWithScene(view.scene);

var fast = false;
var playing = false;

function playOneTurn() {
    view.showMove(game.playTurn());
    if (!game.isOver()) return;
    view.layer.unschedule(playOneTurn);
    view.showWinner(game.resultText());
    view.layer.scheduleOnce(closeTable, CLOSING_DELAY);
}

function startPlaying() {
    playing = true;
    view.layer.schedule(playOneTurn, fast ? 0 : PLAY_SECONDS);
}

function speedUp() {
    if (fast) return;
    fast = true;
    if (!playing || game.isOver()) return;
    view.layer.unschedule(playOneTurn);
    view.layer.schedule(playOneTurn, 0);
}

function closeTable() {
    log("The table closes.");
    director.end();
}

view.layer.scheduleOnce(startPlaying, FIRST_PLAY_DELAY);

// --- Input, through the engine's listeners

var keys = cc.EventListenerKeyboard.create();
keys._onKeyPressed = function (keyCode) {
    if (keyCode === KEY_ESCAPE) {
        director.end();
    } else {
        speedUp();
    }
};
var clicks = cc.EventListenerMouse.create();
clicks.onMouseDown = speedUp;
var dispatcher = director.getEventDispatcher();
dispatcher.addEventListenerWithSceneGraphPriority(keys, view.layer);
dispatcher.addEventListenerWithSceneGraphPriority(clicks, view.layer);
