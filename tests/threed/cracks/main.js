require("../../script-support/check.js");

// A terrain of two chunks at different levels of detail: ridges along x
// (even rows high, odd rows low), the near chunk sampled at every sample,
// the far one every second (it sees only the ridges). Where the chunks meet,
// a crack would open under each valley, showing the clear colour through
// the surface; the last frame is captured and checked (pixels.txt).
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

var VIEW = 2; // camera flag USER1
var camera = cc.Camera.createPerspective(60, 960 / 640, 0.5, 100);
camera.setCameraFlag(VIEW);
camera.setDepth(1);
camera.setPosition3D({x: -14, y: 6, z: 0});
camera.lookAt({x: 4, y: 0, z: 0}, {x: 0, y: 1, z: 0});
scene.addChild(camera);

var terrain = jsb.Terrain.create({heightMap: "ridges.png", alphaMap: "", chunkSize: {width: 8, height: 8}, mapHeight: 3, mapScale: 1,
                                  detailMap: []});
terrain.setLODDistance(15, 100, 200);
terrain.setCameraMask(VIEW);
scene.addChild(terrain);

check("a terrain of two chunks", terrain instanceof jsb.Terrain, true);
summary("threed cracks");
