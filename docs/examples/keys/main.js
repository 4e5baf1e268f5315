// Keys reach a keyboard listener as the engine's key codes (the table is in
// docs/scripting.md); the natives define no names for them.
var KEY_ESCAPE = 6, KEY_SPACE = 59, KEY_LEFT = 26, KEY_A = 124, KEY_0 = 76, KEY_F1 = 47;
var director = cc.Director.getInstance();
var layer = cc.Layer.create();
var scene = cc.Scene.create();
scene.addChild(layer);
director.runWithScene(scene);

function keyName(code) {
    if (code >= KEY_A && code <= KEY_A + 25) return String.fromCharCode(97 + code - KEY_A); // "a"-"z"
    if (code >= KEY_0 && code <= KEY_0 + 9) return String(code - KEY_0); // "0"-"9", keypad too
    if (code >= KEY_F1 && code <= KEY_F1 + 11) return "F" + (code - KEY_F1 + 1);
    return {6: "Escape", 59: "Space", 26: "Left"}[code] || "key " + code;
}

var keys = cc.EventListenerKeyboard.create();
keys._onKeyPressed = function (keyCode, event) {
    log("pressed " + keyName(keyCode));
    if (keyCode === KEY_ESCAPE) director.end();
};
keys._onKeyReleased = function (keyCode, event) {
    log("released " + keyName(keyCode));
};
director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, layer);
