require("../../script-support/check.js");

// Billboards among models: they draw with the transparent 3D draws, depth-
// tested against the models and from the farthest to the nearest. The last
// frame is captured and its pixels checked (pixels.txt, origin top left).
// One camera, 10 units up z, looks at the origin.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

var VIEW = 2; // camera flag USER1
var camera = cc.Camera.createPerspective(60, 960 / 640, 1, 100);
camera.setCameraFlag(VIEW);
camera.setDepth(1);
camera.setPosition3D({x: 0, y: 0, z: 10});
camera.lookAt({x: 0, y: 0, z: 0}, {x: 0, y: 1, z: 0});
scene.addChild(camera);

function place(node, x, y, z, scale) {
    node.setPosition3D({x: x, y: y, z: z});
    node.setScale(scale);
    node.setCameraMask(VIEW);
    scene.addChild(node);
    return node;
}

function board(r, g, b) {
    var made = jsb.BillBoard.create("white.png");
    made.setColor({r: r, g: g, b: b});
    return made;
}

// Added in the order that drew them wrongly as plain sprites: the nearest
// board first, the one behind the cube last.
place(board(0, 0, 255), 1.5, 0, 3, 0.5);          // blue, in front, over the cube's right side
var cube = jsb.Sprite3D.create("cube.obj");
cube.setColor({r: 0, g: 255, b: 0});
place(cube, 0, 0, 0, 3);                          // green, opaque
place(board(255, 0, 0), 0, 0, -3, 2);             // red, behind the cube, wider than it

check("boards and a model in the scene", scene.getChildrenCount(), 4);
summary("threed depth");
