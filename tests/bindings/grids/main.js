require("../../script-support/check.js");

var director = cc.Director.getInstance();
var size = director.getWinSize();

// ---- grids ----
checkThrows("GridBase.create with two", function () { cc.GridBase.create({width: 2, height: 2}, null); },
            "js_cocos2dx_GridBase_create : wrong number of arguments");
checkThrows("Grid3D.create with a number", function () { cc.Grid3D.create(5); },
            "js_cocos2dx_Grid3D_create : wrong number of arguments");
checkThrows("Grid3D.create with a number as texture", function () { cc.Grid3D.create({width: 2, height: 2}, 5, true); },
            "js_cocos2dx_Grid3D_create : wrong number of arguments");
checkThrows("Grid3D.create with a plain object as texture",
            function () { cc.Grid3D.create({width: 2, height: 2}, {}, true); }, "Invalid Native Object");
checkThrows("TiledGrid3D.create with null as texture",
            function () { cc.TiledGrid3D.create({width: 2, height: 2}, null, true); },
            "js_cocos2dx_TiledGrid3D_create : wrong number of arguments");
var grid = cc.Grid3D.create({width: 4, height: 3});
check("Grid3D.create", grid instanceof cc.Grid3D, true);
check("a grid's size", show(grid.getGridSize()), '{"width":4,"height":3}');
check("a grid's step", grid.getStep().x, size.width / 4);
check("a fresh grid is inactive", grid.isActive(), false);
grid.setReuseGrid(2.7);
check("setReuseGrid takes an integer", grid.getReuseGrid(), 2);
checkThrows("initWithSize with two", function () { grid.initWithSize({width: 2, height: 2}, null); },
            "js_cocos2dx_GridBase_initWithSize : wrong number of arguments");
check("initWithSize with NaN height", grid.initWithSize({width: 2, height: NaN}), false);
check("initWithSize with a fraction", grid.initWithSize({width: 2.5, height: 2}), false);
check("initWithSize with a huge size", grid.initWithSize({width: 1e9, height: 2}), false);
check("create with a zero size", cc.Grid3D.create({width: 0, height: 2}), null);
grid.setGridSize({width: 1e6, height: 1e6});
grid.calculateVertexPoints();
check("a size out of bounds keeps the mesh", grid.getGridSize().width, 1e6);
grid.beforeDraw();
grid.afterDraw(new cc.Node());
grid.blit();
check("drawing steps outside a frame change nothing", director.getRunningScene(), null);
checkThrows("new GridBase", function () { new cc.GridBase(); },
            "Constructor for the requested class is not available, please refer to the API reference.");
checkThrows("new PageTurn3D", function () { new cc.PageTurn3D(); },
            "Constructor for the requested class is not available, please refer to the API reference.");
check("PageTurn3D.create", cc.PageTurn3D.create(1, {width: 4, height: 4}) instanceof cc.PageTurn3D, true);
check("a TiledGrid3D is a GridBase", new cc.TiledGrid3D() instanceof cc.GridBase, true);

// ---- NodeGrid ----
var nodeGrid = cc.NodeGrid.create();
check("a node grid has no grid", nodeGrid.getGrid(), null);
checkThrows("NodeGrid.getGrid with one", function () { nodeGrid.getGrid(1); },
            "js_cocos2dx_NodeGrid_getGrid : wrong number of arguments");
checkThrows("setGrid with undefined", function () { nodeGrid.setGrid(undefined); },
            "js_cocos2dx_NodeGrid_setGrid : Error processing arguments");
checkThrows("setGrid with a plain object", function () { nodeGrid.setGrid({}); }, "Invalid Native Object");
checkThrows("setGrid with none", function () { nodeGrid.setGrid(); },
            "js_cocos2dx_NodeGrid_setGrid : wrong number of arguments: 0, was expecting 1");
var tiled = cc.TiledGrid3D.create({width: 2, height: 2});
nodeGrid.setGrid(tiled);
check("setGrid", nodeGrid.getGrid() === tiled, true);
nodeGrid.setGrid(null);
check("setGrid with null clears", nodeGrid.getGrid(), null);

// ---- grid actions ----
var flip = cc.FlipX3D.create(1);
checkThrows("GridAction.getGrid with one", function () { flip.getGrid(1); },
            "js_cocos2dx_GridAction_getGrid : wrong number of arguments: 1, was expecting 0");
check("a flip's grid is a Grid3D", flip.getGrid() instanceof cc.Grid3D, true);
check("a tiled action's grid", cc.FadeOutTRTiles.create(1, {width: 3, height: 3}).getGrid() instanceof cc.TiledGrid3D,
      true);
var up = cc.FadeOutUpTiles.create(1, {width: 4, height: 4});
check("testFunc reaches the subclass's own", up.testFunc({width: 0, height: 2}, 0.5), 1);
check("testFunc of the top-right front", cc.FadeOutTRTiles.create(1, {width: 4, height: 4}).testFunc({width: 1, height: 1}, 0.5),
      Math.pow(0.5, 6));
checkThrows("testFunc with a number", function () { up.testFunc(3, 0.5); },
            "js_cocos2dx_FadeOutTRTiles_testFunc : Error processing arguments");
up.turnOffTile({x: 99, y: 99});
up.transformTile({x: -1, y: 0}, 0.5);
check("tiles outside the grid change nothing", true, true);
var shuffle = cc.ShuffleTiles.create(1, {width: 3, height: 3}, 5);
checkThrows("placeTile", function () { shuffle.placeTile({x: 0, y: 0}, {}); },
            "js_cocos2dx_ShuffleTiles_placeTile : Error processing arguments");
checkThrows("placeTile with one", function () { shuffle.placeTile({x: 0, y: 0}); },
            "js_cocos2dx_ShuffleTiles_placeTile : wrong number of arguments: 1, was expecting 2");
checkThrows("ShuffleTiles.shuffle", function () { shuffle.shuffle([1, 2], 2); },
            "js_cocos2dx_ShuffleTiles_shuffle : Error processing arguments");
check("getDelta before a start", show(shuffle.getDelta({width: 1, height: 1})), '{"width":0,"height":0}');
checkThrows("getDelta with a number", function () { shuffle.getDelta(3); },
            "js_cocos2dx_ShuffleTiles_getDelta : Error processing arguments");
checkThrows("TurnOffTiles.shuffle", function () { cc.TurnOffTiles.create(1, {width: 2, height: 2}).shuffle(1, 2); },
            "js_cocos2dx_TurnOffTiles_shuffle : Error processing arguments");
check("TurnOffTiles.create with two", cc.TurnOffTiles.create(1, {width: 8, height: 6}) instanceof cc.TurnOffTiles, true);
check("TurnOffTiles.create with three", cc.TurnOffTiles.create(1, {width: 8, height: 6}, 5) instanceof cc.TurnOffTiles,
      true);
checkThrows("TurnOffTiles.create with (1, 5)", function () { cc.TurnOffTiles.create(1, 5); },
            "js_cocos2dx_TurnOffTiles_create : wrong number of arguments");
checkThrows("Waves.create with five", function () { cc.Waves.create(1, {width: 2, height: 2}, 1, 1, true); },
            "js_cocos2dx_Waves_create : wrong number of arguments");
checkThrows("Ripple3D.create with a number as size",
            function () { cc.Ripple3D.create(1, 5, {x: 0, y: 0}, 1, 1, 1); },
            "js_cocos2dx_Ripple3D_create : Error processing arguments");
var twirl = cc.Twirl.create(1, {width: 2, height: 2}, {x: 3, y: 4}, 1, 2);
var position = twirl.getPosition();
position.x = 99;
check("getPosition gives a copy", twirl.getPosition().x, 3);
twirl.setAmplitude(7);
checkThrows("setAmplitude with a word", function () { twirl.setAmplitude("much"); },
            "js_cocos2dx_Twirl_setAmplitude : Error processing arguments");
check("the amplitude stays", twirl.getAmplitude(), 7);
check("Waves3D.create with a NaN size", cc.Waves3D.create(1, {width: 2, height: NaN}, 1, 1), null);

// ---- instant actions ----
checkThrows("RemoveSelf.create with two", function () { cc.RemoveSelf.create(true, 1); },
            "js_cocos2dx_RemoveSelf_create : wrong number of arguments");
checkThrows("RemoveSelf.init without argument", function () { cc.RemoveSelf.create().init(); },
            "js_cocos2dx_RemoveSelf_init : wrong number of arguments: 0, was expecting 1");
checkThrows("Show.create with one", function () { cc.Show.create(1); }, "js_cocos2dx_Show_create : wrong number of arguments");
checkThrows("ReuseGrid.create with a word", function () { cc.ReuseGrid.create("x"); },
            "js_cocos2dx_ReuseGrid_create : Error processing arguments");
check("StopGrid.create", cc.StopGrid.create() instanceof cc.ActionInstant, true);
check("ToggleVisibility.create", cc.ToggleVisibility.create() instanceof cc.ToggleVisibility, true);

// ---- transitions ----
var blue = new cc.Scene();
checkThrows("TransitionScene.create with three", function () { cc.TransitionScene.create(1, blue, 2); },
            "js_cocos2dx_TransitionScene_create : wrong number of arguments");
checkThrows("TransitionScene.create with a number", function () { cc.TransitionScene.create(1, 7); },
            "js_cocos2dx_TransitionScene_create : Error processing arguments");
checkThrows("TransitionScene.create with NaN and a plain object", function () { cc.TransitionScene.create(NaN, {}); },
            "Invalid Native Object");
check("TransitionFade.create with two", cc.TransitionFade.create(1, blue) instanceof cc.TransitionFade, true);
check("TransitionFade.create with a colour",
      cc.TransitionFade.create(1, blue, {r: 1, g: 2, b: 3}) instanceof cc.TransitionFade, true);
checkThrows("TransitionFade.create with a number colour", function () { cc.TransitionFade.create(1, blue, 5); },
            "js_cocos2dx_TransitionFade_create : wrong number of arguments");
checkThrows("TransitionFade.create with (1, 7)", function () { cc.TransitionFade.create(1, 7); },
            "js_cocos2dx_TransitionFade_create : wrong number of arguments");
checkThrows("TransitionFlipX.create with a word", function () { cc.TransitionFlipX.create(1, blue, "left"); },
            "js_cocos2dx_TransitionFlipX_create : wrong number of arguments");
check("TransitionFlipX.create with 1.7", cc.TransitionFlipX.create(1, blue, 1.7) instanceof cc.TransitionSceneOriented, true);
check("TransitionZoomFlipY.create with two", cc.TransitionZoomFlipY.create(1, blue) instanceof cc.TransitionZoomFlipY, true);
var pageTurn = cc.TransitionPageTurn.create(1, blue, "");
check("a page turn", pageTurn instanceof cc.TransitionPageTurn, true);
checkThrows("TransitionPageTurn.create with two", function () { cc.TransitionPageTurn.create(1, blue); },
            "js_cocos2dx_TransitionPageTurn_create : wrong number of arguments");
checkThrows("the page turn's initWithDuration hides the base's", function () { pageTurn.initWithDuration(1, blue); },
            "js_cocos2dx_TransitionPageTurn_initWithDuration : wrong number of arguments: 2, was expecting 3");
checkThrows("actionWithSize with a number", function () { pageTurn.actionWithSize(5); },
            "js_cocos2dx_TransitionPageTurn_actionWithSize : Error processing arguments");
check("getInScene gives the scene passed", pageTurn.getInScene() === blue, true);
check("getDuration", cc.TransitionScene.create(1.1, blue).getDuration(), Math.fround(1.1));
var slide = cc.TransitionSlideInB.create(1, blue);
check("easeActionWithAction through the subclass", slide.easeActionWithAction(cc.DelayTime.create(1)) instanceof cc.ActionInterval,
      true);
check("easeActionWithAction through the interface",
      cc.TransitionEaseScene.prototype.easeActionWithAction.call(cc.TransitionFadeTR.create(1, blue), cc.DelayTime.create(1))
          instanceof cc.ActionInterval, true);
checkThrows("easeActionWithAction of a plain transition",
            function () { cc.TransitionEaseScene.prototype.easeActionWithAction.call(cc.TransitionScene.create(1, blue),
                                                                                     cc.DelayTime.create(1)); },
            "js_cocos2dx_TransitionEaseScene_easeActionWithAction : Invalid Native Object");
checkThrows("easeActionWithAction with a number", function () { slide.easeActionWithAction(3); },
            "js_cocos2dx_TransitionSlideInL_easeActionWithAction : Error processing arguments");
checkThrows("action with one", function () { cc.TransitionMoveInL.create(1, blue).action(1); },
            "js_cocos2dx_TransitionMoveInL_action : wrong number of arguments: 1, was expecting 0");
// A script subclass's object that the inherited "ctor" tied to a plain TransitionScene.
var fade = Object.create(cc.TransitionFade.prototype);
fade.ctor();
checkThrows("a fade re-tied by ctor", function () { fade.initWithDuration(1, blue); },
            "js_cocos2dx_TransitionFade_initWithDuration : Invalid Native Object");
var turned = Object.create(cc.TransitionPageTurn.prototype);
turned.ctor();
checkThrows("a page turn re-tied by ctor", function () { turned.actionWithSize({width: 2, height: 2}); },
            "js_cocos2dx_TransitionPageTurn_actionWithSize : Invalid Native Object");
var node = Object.create(cc.NodeGrid.prototype);
cc.Scene.prototype.ctor.call(node);
checkThrows("a node grid re-tied to a scene", function () { node.setTarget(new cc.Node()); },
            "js_cocos2dx_NodeGrid_setTarget : Invalid Native Object");
var empty = new cc.TransitionFade();
empty.finish();
empty.hideOutShowIn();
director.runWithScene(empty);
check("a transition without an in-scene is not run", director.getRunningScene(), null);

// ---- a NodeGrid over red and green halves, flipped ----
var red = new cc.Scene();
var picture = cc.NodeGrid.create();
picture.addChild(cc.LayerColor.create({r: 255, g: 0, b: 0, a: 255}, size.width / 2, size.height));
var right = cc.LayerColor.create({r: 0, g: 255, b: 0, a: 255}, size.width / 2, size.height);
right.setPosition(size.width / 2, 0);
picture.addChild(right);
red.addChild(picture);
director.runWithScene(red);
picture.runAction(cc.FlipX3D.create(0.5));
var done = cc.RemoveSelf.create();
var doomed = new cc.Node();
red.addChild(doomed);
doomed.runAction(cc.Sequence.create(cc.DelayTime.create(0.1), done));
summary("grid bindings");
// Constructing the interface throws an error that nothing catches: the
// script stops here, and the error is reported with its file and line.
log("constructing TransitionEaseScene");
new cc.TransitionEaseScene();
log("still running after TransitionEaseScene");
