require("../../script-support/check.js");

var director = cc.Director.getInstance();
var size = director.getWinSize();

function rounded(values) { return values.map(function (v) { return Math.round(v * 1000) / 1000; }).join(","); }

// ---- cameras outside a frame ----
check("getVisitingCamera outside drawing", cc.Camera.getVisitingCamera(), null);
check("no running scene: no default camera", cc.Camera.getDefaultCamera(), null);
var camera = cc.Camera.create();
check("create gives a camera", camera instanceof cc.Camera && camera instanceof cc.Node, true);
check("the default projection is a perspective", camera.getType(), 1);
check("the default flag", camera.getCameraFlag(), 1);
check("create sets depth 0", camera.getDepth(), 0);
var made = new cc.Camera();
check("a constructed camera", made.getCameraFlag() + " " + made.getDepth(), "1 -1");
made.setCameraFlag(65537);
check("setCameraFlag keeps the low 16 bits", made.getCameraFlag(), 1);
made.setCameraFlag(-1);
check("setCameraFlag of -1", made.getCameraFlag(), 65535);

var projection = camera.getProjectionMatrix();
check("getProjectionMatrix is 16 numbers", projection.length + " " + typeof projection[0], "16 number");
// The default camera draws exactly as the director's projection does.
var viewProjection = camera.getViewProjectionMatrix();
var directorMatrix = director.getMatrix(1);
check("the default view-projection is the director's", rounded(viewProjection), rounded(directorMatrix));
check("the view is the inverse of the camera's place",
      rounded(camera.getViewMatrix().slice(12, 15)), rounded([-size.width / 2, -size.height / 2, -director.getZEye()]));
var centre = camera.project({x: size.width / 2, y: size.height / 4, z: 0});
check("project gives window coordinates, origin top left", Math.round(centre.x) + "," + Math.round(centre.y),
      Math.round(size.width / 2) + "," + Math.round(size.height * 3 / 4));
var back = camera.unproject({x: centre.x, y: centre.y, z: 0.5});
check("unproject of a projected point's ray", Math.abs(back.x - size.width / 2) < 0.5, true);
var onRay = camera.unproject(size, {x: centre.x, y: centre.y, z: 0});
check("unproject goes back along the ray", Math.abs(onRay.x - size.width / 2) < 0.5, true);
check("getDepthInView of the plane", Math.round(camera.getDepthInView([1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1])),
      Math.round(director.getZEye()));
check("a box on screen is visible", camera.isVisibleInFrustum({min: {x: 0, y: 0, z: -1}, max: {x: 10, y: 10, z: 1}}), true);
check("a box far off is not", camera.isVisibleInFrustum({min: {x: -9000, y: 0, z: 0}, max: {x: -8000, y: 10, z: 1}}),
      false);

var errorCases = [
    ["lookAt with three", function () { camera.lookAt({x: 0, y: 0, z: 0}, {x: 0, y: 1, z: 0}, 1); },
     "js_cocos2dx_Camera_lookAt : wrong number of arguments: 3, was expecting 1"],
    ["lookAt with none", function () { camera.lookAt(); },
     "js_cocos2dx_Camera_lookAt : wrong number of arguments: 0, was expecting 1"],
    ["setAdditionalProjection with a number", function () { camera.setAdditionalProjection(5); },
     "js_cocos2dx_Camera_setAdditionalProjection : Error processing arguments"],
    ["createPerspective with three", function () { cc.Camera.createPerspective(60, 1, 1); },
     "js_cocos2dx_Camera_createPerspective : wrong number of arguments"],
    ["createPerspective with NaN", function () { cc.Camera.createPerspective(60, NaN, 1, 100); },
     "js_cocos2dx_Camera_createPerspective : Error processing arguments"],
    ["createOrthographic with one", function () { cc.Camera.createOrthographic(1); },
     "js_cocos2dx_Camera_createOrthographic : wrong number of arguments"],
    ["create with an argument", function () { cc.Camera.create(1); },
     "js_cocos2dx_Camera_create : wrong number of arguments"],
    ["getVisitingCamera with an argument", function () { cc.Camera.getVisitingCamera(1); },
     "js_cocos2dx_Camera_getVisitingCamera : wrong number of arguments"],
    ["setScene with null", function () { camera.setScene(null); },
     "js_cocos2dx_Camera_setScene : Error processing arguments"],
    ["unproject with three", function () { camera.unproject(1, 2, 3); },
     "js_cocos2dx_Camera_unproject : wrong number of arguments: 3, was expecting 2"],
    ["unproject with a point lacking z", function () { camera.unproject({x: 1, y: 2}); },
     "js_cocos2dx_Camera_unproject : Error processing arguments"],
    ["unproject on a node", function () { cc.Camera.prototype.unproject.call(new cc.Node(), {x: 0, y: 0, z: 0}); },
     "js_cocos2dx_Camera_unproject : Invalid Native Object"],
    ["isVisibleInFrustum with a number", function () { camera.isVisibleInFrustum(5); },
     "js_cocos2dx_Camera_isVisibleInFrustum : Error processing arguments"],
    ["isVisibleInFrustum without max", function () { camera.isVisibleInFrustum({min: {x: 0, y: 0, z: 0}}); },
     "js_cocos2dx_Camera_isVisibleInFrustum : Error processing arguments"],
    ["isVisibleInFrustum with two", function () { camera.isVisibleInFrustum(1, 2); },
     "js_cocos2dx_Camera_isVisibleInFrustum : wrong number of arguments: 2, was expecting 1"],
];
errorCases.forEach(function (c) { checkThrows(c[0], c[1], c[2]); });

var looking = cc.Camera.createPerspective(60, 1.5, 1, 1000);
check("createPerspective", looking.getType() + " " + looking.getDepth(), "1 -1");
looking.setPosition3D({x: 0, y: 0, z: 100});
looking.lookAt({x: 0, y: 0, z: 0});
check("lookAt straight ahead keeps the view", rounded(looking.getViewMatrix().slice(12, 15)), "0,0,-100");
looking.lookAt({x: 100, y: 0, z: 100}, {x: 0, y: 1, z: 0});
var turned = looking.project({x: 100, y: 0, z: 100});
check("lookAt turns to the target", Math.round(turned.x) + "," + Math.round(turned.y),
      Math.round(size.width / 2) + "," + Math.round(size.height / 2));
var ortho = cc.Camera.createOrthographic(size.width, size.height, -1024, 1024);
check("createOrthographic", ortho.getType(), 2);
ortho.setAdditionalProjection([2,0,0,0, 0,2,0,0, 0,0,1,0, 0,0,0,1]);
check("setAdditionalProjection multiplies", Math.round(ortho.getProjectionMatrix()[0] * size.width * 1000) / 1000, 4);
check("initPerspective", ortho.initPerspective(30, 1, 1, 10) && ortho.getType() === 1, true);
check("initOrthographic", ortho.initOrthographic(10, 10, -1, 1) && ortho.getType() === 2, true);
check("initDefault", ortho.initDefault(), true);

// ---- lights ----
var point = new cc.PointLight();
check("a constructed point light", point.getLightType() + " " + point.getIntensity() + " " + point.isEnabled(),
      "1 1 true");
var lights = [
    [cc.AmbientLight.create({r: 10, g: 20, b: 30}), 3],
    [cc.DirectionLight.create({x: 0, y: -1, z: 0}, {r: 255, g: 255, b: 255}), 0],
    [cc.PointLight.create({x: 1, y: 2, z: 3}, {r: 255, g: 0, b: 0}, 50), 1],
    [cc.SpotLight.create({x: 0, y: 0, z: -1}, {x: 0, y: 0, z: 10}, {r: 0, g: 0, b: 255}, 0.5, 1, 80), 2],
];
check("light types", lights.map(function (l) { return l[0].getLightType(); }).join(),
      lights.map(function (l) { return l[1]; }).join());
var spot = lights[3][0];
check("spot light angles", rounded([spot.getInnerAngle(), spot.getCosInnerAngle(), spot.getOuterAngle(),
                                    spot.getCosOuterAngle(), spot.getRange()]),
      rounded([0.5, Math.cos(0.5), 1, Math.cos(1), 80]));
var sun = lights[1][0];
check("getDirection gives a new object each call", sun.getDirection() !== sun.getDirection(), true);
check("getDirection", JSON.stringify(sun.getDirection()), JSON.stringify({x: 0, y: -1, z: 0}));
sun.setRotation(90);
check("getDirectionInWorld follows the node", rounded([sun.getDirectionInWorld().y]), "0");
point.setLightFlag(-5);
check("a light flag comes back unchanged", point.getLightFlag(), -5);
point.setIntensity(0.25);
point.setEnabled(false);
check("intensity and enabled", point.getIntensity() + " " + point.isEnabled(), "0.25 false");
checkThrows("SpotLight.create without z", function () {
    cc.SpotLight.create({x: 0, y: 0}, {x: 0, y: 0, z: 0}, {r: 0, g: 0, b: 0}, 1, 2, 3);
}, "js_cocos2dx_SpotLight_create : Error processing arguments");
checkThrows("PointLight.create with two", function () { cc.PointLight.create({x: 0, y: 0, z: 0}, {r: 0, g: 0, b: 0}); },
            "js_cocos2dx_PointLight_create : wrong number of arguments");

// ---- drawing through cameras ----
var scene = cc.Scene.create();
check("each scene has its default camera", scene.getDefaultCamera() instanceof cc.Camera, true);
check("the default camera is not a child", scene.getChildrenCount(), 0);

function square(colour, x, y, mask) {
    var layer = cc.LayerColor.create(colour, 100, 100);
    layer.setPosition(x, y);
    layer.setCameraMask(mask);
    scene.addChild(layer);
    return layer;
}
square({r: 0, g: 255, b: 0, a: 255}, 0, 0, 1);            // the default camera's
square({r: 0, g: 0, b: 255, a: 255}, 200, 0, 2);          // only a camera of flag 2 draws it
square({r: 255, g: 255, b: 255, a: 255}, 400, 0, 32);     // no camera of flag 32: never drawn
square({r: 255, g: 0, b: 255, a: 255}, 0, 200, 4);        // through the moved orthographic camera
square({r: 255, g: 255, b: 0, a: 255}, 600, 0, 8);        // the deeper camera draws it last
square({r: 255, g: 0, b: 0, a: 255}, 600, 0, 16);

var second = cc.Camera.create();
second.setCameraFlag(2);
scene.addChild(second);
var moved = cc.Camera.createOrthographic(size.width, size.height, -1024, 1024);
moved.setCameraFlag(4);
moved.setPosition(-300, 0);
scene.addChild(moved);
var top = cc.Camera.create();
top.setCameraFlag(8);
top.setDepth(3);
scene.addChild(top);
var below = cc.Camera.create();
below.setCameraFlag(16);
below.setDepth(2);
scene.addChild(below);
scene.setCameraOrderDirty();

director.replaceScene(scene);
var frames = 0;
scene.schedule(function () {
    frames++;
    if (frames !== 2) return;
    check("the static default camera is the running scene's", cc.Camera.getDefaultCamera() === scene.getDefaultCamera(),
          true);
    check("getVisitingCamera between frames", cc.Camera.getVisitingCamera(), null);
    summary("camera bindings");
    // Constructing the base light throws an error that nothing catches: last.
    log("constructing a BaseLight");
    new cc.BaseLight();
    log("FAIL the base light was constructed");
}, 0);
