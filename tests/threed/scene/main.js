require("../../script-support/check.js");

// What a player sees of the 3D nodes; the last frame is captured and its
// pixels checked (pixels.txt, origin top left). A wide camera (first) draws
// the sky box; a second camera, looking down -z from 10 units away, draws
// the models, the billboard and the terrain over it.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

var SKY = 2;    // camera flag USER1
var MODELS = 4; // camera flag USER2

function camera(flag, depth, fieldOfView) {
    var made = cc.Camera.createPerspective(fieldOfView, 960 / 640, 1, 100);
    made.setCameraFlag(flag);
    made.setDepth(depth);
    made.setPosition3D({x: 0, y: 0, z: 10});
    made.lookAt({x: 0, y: 0, z: 0}, {x: 0, y: 1, z: 0});
    scene.addChild(made);
    return made;
}
camera(SKY, 1, 140);
camera(MODELS, 2, 60);

function place(node, flag, x, y, z) {
    node.setPosition3D({x: x, y: y, z: z});
    node.setCameraMask(flag);
    scene.addChild(node);
    return node;
}

// ---- a sky box: +x red, -x cyan, +y green, -y magenta, +z blue, -z yellow ----

var sky = jsb.Skybox.create("sky_px.png", "sky_nx.png", "sky_py.png", "sky_ny.png", "sky_pz.png", "sky_nz.png");
place(sky, SKY, 0, 0, 0);

// ---- two pairs of overlapping cubes: the nearer shows, whichever came first ----

function cube(r, g, b, x, y, z) {
    var made = jsb.Sprite3D.create("cube.obj");
    made.setColor({r: r, g: g, b: b});
    return place(made, MODELS, x, y, z);
}
cube(255, 0, 0, -4, 2, 0);     // far, added first
cube(0, 255, 0, -3, 2, 2);     // near, added second
cube(0, 0, 255, 3, 2, 2);      // near, added first
cube(255, 255, 0, 4, 2, 0);    // far, added second

// ---- a billboard turned away from the camera still faces it ----

var board = place(jsb.BillBoard.create("white.png"), MODELS, 0, 2, 0);
board.setScale(0.5);
board.setRotation3D({x: 0, y: 80, z: 0});
board.setColor({r: 255, g: 128, b: 0});

// ---- a terrain: red where the alpha map is red, blue where it is green ----

var terrain = jsb.Terrain.create({
    heightMap: "flat.png", alphaMap: "alpha.png", chunkSize: {width: 4, height: 4}, mapHeight: 1, mapScale: 0.5,
    detailMap: [{file: "detail_red.png", size: 1}, {file: "detail_blue.png", size: 1}]});
place(terrain, MODELS, 0, -3, 0);

check("a terrain of two detail maps", terrain instanceof jsb.Terrain, true);
summary("threed scene");
