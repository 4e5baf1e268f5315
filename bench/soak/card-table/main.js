// The card table of the collection soak. Every frame the robots of Dou Di
// Zhu and GuanDan each make a decision and a status label shows the turn.
// Every round (ROUND_FRAMES frames) the table is built anew and the old one
// dropped: a hand of card sprites with their actions, a label, a layout of
// widgets with a button and a text, a custom listener with its event and a
// schedule; and the round sends a request to the benchmark's HTTP peer and a
// message to its WebSocket peer, and saves itself in local storage (written
// through to the disk). The script never asks for a collection unless
// COLLECT_EVERY is set (the reference run: every COLLECT_EVERY frames).
// Frames run as fast as they can; ENGINE_FRAME_STEP gives each the same time.
// soak-config.js (written by the benchmark) sets HTTP_PORT, WS_PORT,
// REPORT_EVERY and COLLECT_EVERY; every REPORT_EVERY frames a line says how
// many requests were answered and messages echoed.
require("soak-config.js");

var ROUND_FRAMES = 30;

var director = cc.Director.getInstance();
var dispatcher = director.getEventDispatcher();
var storage = sys.localStorage;
var ddz = new XJutil();
var guandan = new JSBUtil4GuanDan();
var url = "http://127.0.0.1:" + HTTP_PORT + "/round";
var frames = 0;
var rounds = 0;
var answers = 0;
var echoes = 0;
var table = null;

function dealDouDiZhu() {
    var deck = ddz.ddz_RandCardList();
    var hands = [0, 1, 2].map(function (seat) {
        var hand = ddz.ddz_SortCardList(deck.slice(17 * seat, 17 * seat + 17), 0);
        ddz.ddz_SetUserCard(seat, hand);
        return hand;
    });
    ddz.ddz_SetBanker(0);
    return hands;
}
var ddzHands = dealDouDiZhu();
var guandanHand = guandan.GetCardList(0, 0, 0, -1, -1).data.slice(0, 27);

// One decision of each game's robot; the cards they would play.
function playRobots() {
    var seat = frames % 3;
    var play = ddz.ddz_SearchOutCardEx(ddzHands[seat], [], seat, seat);
    var lead = guandan.PlayCardActive(guandanHand, guandanHand.length, 10, 10, 10);
    return play.length + lead.cbCardCount;
}

function addHand(root) {
    for (var i = 0; i < 13; ++i) {
        var card = cc.Sprite.create("card.png");
        card.setPosition(40 + 30 * i, 60);
        card.runAction(cc.Sequence.create(cc.MoveBy.create(0.2, {x: 0, y: 20}), cc.FadeOut.create(0.1),
                                          cc.CallFunc.create(function () {})));
        card.runAction(cc.RotateBy.create(0.5, 10));
        root.addChild(card);
    }
    var label = cc.Label.createWithSystemFont("round " + rounds, "Arial", 18);
    label.setPosition(240, 200);
    label.runAction(cc.ScaleTo.create(0.3, 1.2));
    root.addChild(label);
}

function addLayout(root) {
    var layout = new ccui.Layout();
    layout.setContentSize({width: 200, height: 80});
    var button = ccui.Button.create("card.png");
    button.setTitleText("play " + rounds);
    button.addTouchEventListener(function () {});
    var text = ccui.Text.create("seat " + rounds % 3, "Arial", 14);
    layout.addChild(button);
    layout.addChild(text);
    root.addChild(layout);
}

function listenAndSchedule(root) {
    var heard = 0;
    var listener = cc.EventListenerCustom.create("round", function () { ++heard; });
    dispatcher.addEventListenerWithSceneGraphPriority(listener, root);
    dispatcher.dispatchEvent(new cc.EventCustom("round"));
    root.schedule(function () {}, 0);
    root.scheduleOnce(function () {}, 0.05);
}

function sendRequest() {
    var request = new XMLHttpRequest();
    request.onload = function () { answers += request.responseText.length > 0 ? 1 : 0; };
    request.open("GET", url + "?round=" + rounds);
    request.send();
}

var socket = new WebSocket("ws://127.0.0.1:" + WS_PORT + "/table");
var socketOpen = false;
socket.onopen = function () { socketOpen = true; };
socket.onmessage = function () { echoes++; };

function playRound() {
    if (table) table.removeFromParent();
    table = new cc.Node();
    addHand(table);
    addLayout(table);
    listenAndSchedule(table);
    scene.addChild(table);
    sendRequest();
    if (socketOpen) socket.send("round " + rounds);
    storage.setItem("round", JSON.stringify({round: rounds, frame: frames}));
    ++rounds;
}

function frame() {
    var cards = playRobots();
    status.setString("round " + rounds + ", seat " + frames % 3 + ": " + cards + " cards");
    if (frames % ROUND_FRAMES === 0) playRound();
    ++frames;
    if (COLLECT_EVERY && frames % COLLECT_EVERY === 0) __jsc__.garbageCollect();
    if (frames % REPORT_EVERY === 0) {
        log("card table: " + frames + " frames, " + answers + " answers, " + echoes + " echoes");
    }
}

var scene = cc.Scene.create();
var status = cc.Label.createWithSystemFont("", "Arial", 14);
status.setPosition(240, 300);
scene.addChild(status);
var ticker = new cc.Node();
scene.addChild(ticker);
ticker.schedule(frame, 0);
director.setAnimationInterval(1e-6);
director.runWithScene(scene);
