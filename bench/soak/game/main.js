// The soak benchmark's game. Every frame (each echo of the previous message
// from the benchmark's loopback peer) it builds a tree of nodes and removes
// some of them (the engine frees the rest at the frame's end), adds a label,
// a text field, a layout of widgets with listeners, a list view, a page
// view, a rich text and input widgets to it, schedules and
// unschedules a callback, registers and removes a touch listener and a
// custom listener on the tree, steps a looping timeline on a node of the
// tree, adds the four scene-editor components to the tree and takes them
// off again, plays an armature (loaded at once and in the background once a
// run) with its event callbacks in the tree and steps it, draws into a render texture, reads a scene builder file and
// starts its animations with a completed callback, shows a model (read once,
// then from the model cache), a billboard, a small terrain and 3D particles,
// makes a skeleton from its files with a mix, a queue and a listener,
// plays one robot Dou Di Zhu decision and sends the next message through
// XJnet. A running scene holds a GLNode that draws a triangle with a program
// and a buffer made once a run and creates and deletes a buffer every frame.
// After FRAMES_PER_RESTART frames it prints a line, deletes the GLNode's
// program and buffer and restarts the script environment, which runs this
// script again. soak-config.js (written by the benchmark) sets ECHO_PORT and
// FRAMES_PER_RESTART.
require("soak-config.js");

var util = new XJutil();
var dispatcher = cc.Director.getInstance().getEventDispatcher();
var net = new XJnet();
var payload = new Uint8Array(64);
var frames = 0;

var deck = util.ddz_RandCardList();
var hands = [0, 1, 2].map(function (seat) {
    var hand = util.ddz_SortCardList(deck.slice(17 * seat, 17 * seat + 17), 0);
    util.ddz_SetUserCard(seat, hand);
    return hand;
});
util.ddz_SetBanker(0);

function buildTree() {
    var root = new cc.Node();
    for (var i = 0; i < 8; ++i) {
        var child = new cc.Node();
        child.setTag(i);
        child.setPositionX(frames);
        for (var j = 0; j < 4; ++j) child.addChild(new cc.Node());
        root.addChild(child);
    }
    root.removeChildByTag(0);
    root.getChildByTag(1).removeAllChildren();
    addText(root);
    addWidgets(root);
    addScrollingWidgets(root);
    listenAndSchedule(root);
    addStudio(root);
    addArmature(root);
    drawOffscreen(root);
    addThreeD(root);
    addSkeleton(root);
    addExtension(root);
}

// A skeleton read from its files (the shared data lives while a skeleton
// does), two animations mixed and queued, a listener, a step by hand;
// dropped with the tree.
function addSkeleton(root) {
    var skeleton = new sp.SkeletonAnimation("soak-skeleton.json", "soak-skeleton.atlas");
    skeleton.setMix("idle", "turn", 0.2);
    skeleton.setCompleteListener(function () {});
    skeleton.setAnimation(0, "idle", true);
    skeleton.addAnimation(0, "turn", false, 0.1);
    skeleton.update(0.3);
    root.addChild(skeleton);
}

// A button with a script target that fires, and a table view over a script
// data source scrolled down so that its cells recycle.
function addExtension(root) {
    var button = cc.ControlButton.create("soak " + frames, "Arial", 12);
    button.addTargetWithActionForControlEvents({frame: frames}, function () {}, 32);
    button.sendActionsForControlEvents(32);
    var table = cc.TableView.create({
        numberOfCellsInTableView: function () { return 30; },
        tableCellSizeForIndex: function () { return {width: 60, height: 20}; },
        tableCellAtIndex: function (view, index) { return view.dequeueCell() || new cc.TableViewCell(); }
    }, {width: 60, height: 60});
    table.setDelegate({tableCellWillRecycle: function () {}});
    table.setContentOffset({x: 0, y: table.minContainerOffset().y + 200});
    [button, table].forEach(function (node) { root.addChild(node); });
}

function addThreeD(root) {
    root.addChild(jsb.Sprite3D.create("soak-cube.obj"));
    root.addChild(jsb.BillBoard.create());
    root.addChild(jsb.Terrain.create({heightMap: "soak-height.png", alphaMap: "", chunkSize: {width: 4, height: 4},
                                      mapHeight: 1, mapScale: 1, detailMap: []}));
    var particles = jsb.PUParticleSystem3D.create("soak.pu");
    particles.startParticleSystem();
    particles.forceUpdate(0.5);
    root.addChild(particles);
}

// A looping timeline with a callback, bound by action tag and stepped a
// few frames, and the four components added to the tree and taken off.
function addStudio(root) {
    var mover = root.getChildByTag(3);
    mover.setUserObject(ccs.ActionTimelineData.create(3));
    var line = ccs.Timeline.create();
    line.setActionTag(3);
    [0, 4].forEach(function (index) {
        var key = ccs.PositionFrame.create();
        key.setFrameIndex(index);
        key.setX(index * 10);
        line.addFrame(key);
    });
    var action = ccs.ActionTimeline.create();
    action.addTimeline(line);
    action.setLastFrameCallFunc(function () {});
    action.gotoFrameAndPlay(0, 4, true);
    mover.runAction(action);
    for (var step = 0; step < 6; ++step) action.step(1 / 60);
    var render = new ccs.ComRender(new cc.Node(), "render");
    var components = [ccs.ComAttribute.create(), ccs.ComAudio.create(), ccs.ComController.create(), render];
    components.forEach(function (component) { root.addComponent(component); });
    components[0].setInt("frame", frames);
    components.forEach(function (component) { root.removeComponent(component); });
}

// The armature file, read at once and again in the background, and an
// action list read through initWithDictionaryEx, once a run.
var armatures = ccs.ArmatureDataManager.getInstance();
armatures.addArmatureFileInfo("soak-hero.ExportJson");
armatures.addArmatureFileInfoAsync("soak-hero.ExportJson", function (share) {}, {run: "async"});

// An armature playing with its callbacks, stepped a few frames and dropped
// with the tree.
function addArmature(root) {
    var hero = ccs.Armature.create("hero");
    var animation = hero.getAnimation();
    animation.setFrameEventCallFunc(function () {}, root);
    animation.setMovementEventCallFunc(function () {});
    animation.play("wave");
    root.addChild(hero);
    for (var step = 0; step < 6; ++step) animation.update(1 / 60);
    hero.getBone("arm").changeDisplayWithIndex(frames % 2, true);
}

// A render texture drawn into and read back, with a clipped draw node, a
// progress timer and a motion streak in the tree.
function drawOffscreen(root) {
    var canvas = cc.RenderTexture.create(32, 32);
    var shapes = cc.DrawNode.create();
    shapes.drawDot({x: 16, y: 16}, 8, {r: 255, g: 0, b: 0, a: 255});
    canvas.beginWithClear(0, 0, 0, 1);
    shapes.visit();
    canvas.end();
    canvas.newImage();
    var clipping = cc.ClippingNode.create(shapes);
    clipping.addChild(cc.ProgressTimer.create(canvas.getSprite()));
    root.addChild(clipping);
    root.addChild(cc.MotionStreak.create(1, 1, 4, {r: 255, g: 255, b: 255}, canvas.getSprite().getTexture()));
}

// A label whose text changes every frame, with a letter sprite, and a text
// field that takes the keyboard while it lives.
function addText(root) {
    var label = cc.Label.createWithSystemFont("soak " + frames, "Arial", 16);
    label.getLetter(0);
    root.addChild(label);
    var field = cc.TextFieldTTF.create("name", "Arial", 16);
    field.attachWithIME();
    root.addChild(field);
}

// A layout holding a button, a check box and an image view, with listeners
// of both styles, dropped with the tree.
function addWidgets(root) {
    var layout = new ccui.Layout();
    var button = ccui.Button.create();
    button.setTitleText("soak " + frames);
    button.addTouchEventListener(function () {});
    button.addTouchEventListener(function () {}, layout);
    button.addClickEventListener(function () {});
    var box = ccui.CheckBox.create();
    box.addEventListener(function () {});
    box.addEventListener(function () {}, {frame: frames});
    var image = ccui.ImageView.create();
    image.addTouchEventListener(function () {}, {});
    layout.addChild(button);
    layout.addChild(box);
    layout.addChild(image);
    root.addChild(layout);
}

// A list view of 20 items cloned from its model, a page view, a rich text,
// an edit box with a delegate and a text field attached to the input
// method, dropped with the tree.
function addScrollingWidgets(root) {
    var list = ccui.ListView.create();
    var model = new ccui.Layout();
    model.addChild(ccui.Text.create("item", "Arial", 12));
    list.setItemModel(model);
    for (var i = 0; i < 20; ++i) list.pushBackDefaultItem();
    list.addEventListener(function () {});
    var pages = ccui.PageView.create();
    pages.addPage(new ccui.Layout());
    pages.addEventListener(function () {}, {frame: frames});
    var rich = new ccui.RichText();
    rich.pushBackElement(ccui.RichElementText.create(1, {r: 255, g: 255, b: 255}, 255, "soak " + frames, "Arial", 12));
    rich.formatText();
    var box = ccui.EditBox.create({width: 100, height: 20}, new ccui.Scale9Sprite());
    box.setDelegate({editBoxReturn: function () {}});
    var field = ccui.TextField.create("soak", "Arial", 12);
    field.attachWithIME();
    [list, pages, rich, box, field].forEach(function (widget) { root.addChild(widget); });
}

function listenAndSchedule(root) {
    var tick = function () {};
    root.schedule(tick, 0);
    root.scheduleOnce(tick, 1);
    root.unschedule(tick);
    var touch = cc.EventListenerTouchOneByOne.create();
    var custom = cc.EventListenerCustom.create("soak", function () {});
    dispatcher.addEventListenerWithSceneGraphPriority(touch, root);
    dispatcher.addEventListenerWithSceneGraphPriority(custom, root.getChildByTag(2));
    dispatcher.dispatchEvent(new cc.EventCustom("soak"));
    dispatcher.removeListener(touch);
}

// A scene builder file read through a reader of its own; its auto-play
// sequence starts at once. Its graph is dropped at the end, its actions
// stopped so that the engine lets go of it.
function readBuilderFile() {
    var reader = cc._Reader.create();
    var root = reader.load("animated");
    var manager = reader.getAnimationManager();
    manager.setCompletedAnimationCallback(manager, function () {});
    root.cleanup();
}

// The GLNode's program and triangle, made once a run.
function glProgram() {
    var program = gl._createProgram();
    [[0x8B31, "attribute vec2 a; void main() { gl_Position = vec4(a * 0.1, 0.0, 1.0); }"],
     [0x8B30, "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }"]].forEach(function (stage) {
        var shader = gl._createShader(stage[0]);
        gl._shaderSource(shader, stage[1]);
        gl._compileShader(shader);
        gl._attachShader(program, shader);
        gl._deleteShader(shader);
    });
    gl._bindAttribLocation(program, 0, "a");
    gl._linkProgram(program);
    return program;
}
var painterProgram = glProgram();
var painterTriangle = gl._createBuffer();
gl._bindBuffer(0x8892, painterTriangle);
gl.bufferData(0x8892, new Float32Array([-1, -1, 1, -1, 0, 1]), 0x88E4);
gl._bindBuffer(0x8892, 0);

var painter = new cc.GLNode();
painter.draw = function () {
    var scratch = gl._createBuffer();
    gl._bindBuffer(0x8892, scratch);
    gl.bufferData(0x8892, payload, 0x88E0);
    gl._deleteBuffer(scratch);
    gl._useProgram(painterProgram);
    gl._bindBuffer(0x8892, painterTriangle);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, 0x1406, 0, 0, 0);
    gl.drawArrays(4, 0, 3);
    gl.disableVertexAttribArray(0);
    gl._bindBuffer(0x8892, 0);
};
var scene = cc.Scene.create();
scene.addChild(painter);
ccs.ActionManager.getInstance().initWithDictionaryEx("soak-actions.json",
    '{"actionlist": [{"name": "Fly", "loop": false, "actionnodelist": []}]}', scene);
cc.Director.getInstance().runWithScene(scene);

function frame() {
    buildTree();
    readBuilderFile();
    var seat = frames % 3;
    util.ddz_SearchOutCardEx(hands[seat], [], seat, seat);
    payload[0] = frames & 0xff;
    net.send_room(payload.buffer);
    if (++frames === FRAMES_PER_RESTART) {
        log("soak " + frames + " frames");
        painter.removeFromParent();
        gl._deleteProgram(painterProgram);
        gl._deleteBuffer(painterTriangle);
        __restartVM();
    }
}

net.on_open_room = function () { net.send_room(payload.buffer); };
net.on_data_room = frame;
net.open_room("127.0.0.1", ECHO_PORT);
