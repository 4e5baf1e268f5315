// Input lines that do not read are skipped with why; the line that reads
// still plays. The capture asked for lies beyond the frame limit.
var director = cc.Director.getInstance();
var scene = cc.Scene.create();
director.runWithScene(scene);
var keys = cc.EventListenerKeyboard.create();
keys._onKeyPressed = function (keyCode) { log("key " + keyCode + " pressed"); };
director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, scene);
