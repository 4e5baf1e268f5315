// A first game over the client's own natives: each click on the button
// counts and moves the ball to the right; Escape ends the client.
var KEY_ESCAPE = 6; // the engine's key code of Escape

var director = cc.Director.getInstance();
var size = director.getWinSize(); // 960 x 640, origin bottom left

// A layer of the game's own: a script subclass of cc.Layer. "ctor" ties the
// new script object to a new native layer.
function Board() {
    this.ctor();
    this.clicks = 0;
    this.addChild(cc.LayerColor.create({r: 30, g: 60, b: 90, a: 255}, size.width, size.height));

    this.title = cc.Label.createWithSystemFont("My first game", "Arial", 40);
    this.title.setPosition(size.width / 2, size.height - 80);
    this.addChild(this.title);

    this.ball = cc.Sprite.create("ball.png");
    this.ball.setPosition(200, size.height / 2);
    this.addChild(this.ball);

    var button = ccui.Button.create("button.png");
    button.setTitleText("Click me");
    button.setTitleFontSize(24);
    button.setPosition(size.width / 2, 120);
    button.addClickEventListener(this.onClick.bind(this));
    this.addChild(button);
}
Board.prototype = Object.create(cc.Layer.prototype);

Board.prototype.onClick = function () {
    this.clicks += 1;
    this.title.setString("Clicks: " + this.clicks);
    this.ball.setPosition(200 + 100 * this.clicks, size.height / 2);
    log("clicks: " + this.clicks);
};

var board = new Board();
var scene = cc.Scene.create();
scene.addChild(board);
director.runWithScene(scene);

// Keys reach a keyboard listener's _onKeyPressed and _onKeyReleased.
var keys = cc.EventListenerKeyboard.create();
keys._onKeyPressed = function (keyCode) {
    if (keyCode !== KEY_ESCAPE) return;
    log("Escape: the game ends");
    director.end();
};
director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, board);
log("first game running");
