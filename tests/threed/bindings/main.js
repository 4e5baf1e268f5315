require("../../script-support/check.js");

// The 3D classes of "jsb" as scripts find them, and the rules every wrapper
// follows, by form. The last lines run over later frames (the asynchronous
// load) and end with the refusing constructor, whose error nothing catches:
// it is reported with its file and line, and the rest of the callback skipped.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

function parentOf(C) { return Object.getPrototypeOf(C.prototype); }

// ---- registration ----

check("Sprite3D is a node", parentOf(jsb.Sprite3D), cc.Node.prototype);
check("AttachNode is a node", parentOf(jsb.AttachNode), cc.Node.prototype);
check("Skybox is a node", parentOf(jsb.Skybox), cc.Node.prototype);
check("Terrain is a node", parentOf(jsb.Terrain), cc.Node.prototype);
check("BillBoard is a sprite", parentOf(jsb.BillBoard), cc.Sprite.prototype);
check("TextureCube is a texture", parentOf(jsb.TextureCube), cc.Texture2D.prototype);
check("Animate3D is an interval action", parentOf(jsb.Animate3D), cc.ActionInterval.prototype);
check("ParticleSystem3D is a node", parentOf(jsb.ParticleSystem3D), cc.Node.prototype);
check("PUParticleSystem3D is a ParticleSystem3D", parentOf(jsb.PUParticleSystem3D), jsb.ParticleSystem3D.prototype);
["Mesh", "Skeleton3D", "Animation3D", "Sprite3DCache"].forEach(function (name) {
    check(name + " has no parent class", parentOf(jsb[name]), Object.prototype);
});
check("AttachNode has only __nativeObj", JSON.stringify(Object.getOwnPropertyNames(jsb.AttachNode.prototype).sort()),
      '["__nativeObj","constructor"]');
check("__nativeObj answers true", jsb.Mesh.prototype.__nativeObj, true);
check("declared lengths", [jsb.Sprite3D.create.length, jsb.BillBoard.createWithTexture.length,
                           jsb.Animate3D.createWithFrames.length, jsb.Terrain.create.length,
                           jsb.Sprite3D.createAsync.length, jsb.Sprite3D.prototype.genGLProgramState.length].join(),
      "0,1,3,2,4,0");
var hidden = Object.getOwnPropertyDescriptor(jsb.Terrain, "create");
check("hand-written functions are read-only, permanent, hidden",
      [hidden.writable, hidden.configurable, hidden.enumerable].join(), "false,false,false");

// ---- constructors ----

checkThrows("Terrain refuses new", function () { new jsb.Terrain(); },
            "Constructor for the requested class is not available, please refer to the API reference.");
var ctorArguments = null;
jsb.Mesh.prototype._ctor = function (a, b) { ctorArguments = [a, b]; };
var plainMesh = new jsb.Mesh(1, 2);
delete jsb.Mesh.prototype._ctor;
check("new hands the arguments to _ctor only", JSON.stringify(ctorArguments), "[1,2]");
check("a new mesh has no geometry", plainMesh.getIndexCount(), 0);
function Model() { jsb.Sprite3D.prototype.ctor.call(this); }
Model.prototype = Object.create(jsb.Sprite3D.prototype);
check("ctor gives a subclass its native", new Model().getMeshCount(), 0);

// ---- the wrapper rules, by form ----

var cube = jsb.Sprite3D.create("cube.obj");
var mesh = cube.getMesh();
var animate = jsb.Animate3D.create(new jsb.Animation3D());
[
    ["one form, another count", function () { mesh.setName(); },
     "js_cocos2dx_3d_Mesh_setName : wrong number of arguments: 0, was expecting 1"],
    ["no native behind this", function () { jsb.Mesh.prototype.getName.call({}); },
     "js_cocos2dx_3d_Mesh_getName : Invalid Native Object"],
    ["NaN for a number", function () { animate.setWeight(NaN); },
     "js_cocos2dx_3d_Animate3D_setWeight : Error processing arguments"],
    ["text that is no number", function () { animate.setSpeed("fast"); },
     "js_cocos2dx_3d_Animate3D_setSpeed : Error processing arguments"],
    ["an object without a native", function () { cube.addMesh({}); }, "Invalid Native Object"],
    ["... also inside overloads", function () { cube.setTexture({}); }, "Invalid Native Object"],
    ["an overload that nothing fits", function () { cube.setTexture(null); },
     "js_cocos2dx_3d_Sprite3D_setTexture : wrong number of arguments"],
    ["a default-argument count", function () { cube.genGLProgramState(1, 2); },
     "js_cocos2dx_3d_Sprite3D_genGLProgramState : wrong number of arguments: 2, was expecting 0"],
    ["always failing", function () { cube.loadFromFile("a", 2, 3, 4); },
     "js_cocos2dx_3d_Sprite3D_loadFromFile : Error processing arguments"],
    ["always failing, another count", function () { cube.loadFromFile("a", 2, 3); },
     "js_cocos2dx_3d_Sprite3D_loadFromFile : wrong number of arguments: 3, was expecting 4"],
    ["always failing converts first", function () { cube.createNode(1, {}, 3, 4); }, "Invalid Native Object"],
    ["an always failing init", function () { new jsb.Animation3D().init(1); },
     "js_cocos2dx_3d_Animation3D_init : Error processing arguments"],
    ["static, another count", function () { jsb.Sprite3D.create("a", "b", "c"); },
     "js_cocos2dx_3d_Sprite3D_create : wrong number of arguments"],
    ["static, an object for a name", function () { jsb.Sprite3D.create({}); },
     "js_cocos2dx_3d_Sprite3D_create : wrong number of arguments"],
    ["static default-argument, bad argument", function () { jsb.Animate3D.createWithFrames(new jsb.Animation3D(), 0, 1, "x"); },
     "js_cocos2dx_3d_Animate3D_createWithFrames : Error processing arguments"],
    ["overloaded by count", function () { jsb.Animate3D.create(new jsb.Animation3D(), 1); },
     "js_cocos2dx_3d_Animate3D_create : wrong number of arguments"],
    ["overloaded, an object without a native", function () { jsb.Animate3D.create({}); }, "Invalid Native Object"],
    ["six names but one an object", function () { jsb.Skybox.create("a", "b", "c", "d", "e", {}); },
     "js_cocos2dx_3d_Skybox_create : wrong number of arguments"],
    ["a cube converts all six", function () { jsb.TextureCube.create("a", "b", {}, "d", "e", "f"); },
     "js_cocos2dx_3d_TextureCube_create : Error processing arguments"],
    ["a cube of five", function () { jsb.TextureCube.create("a", "b", "c", "d", "e"); },
     "js_cocos2dx_3d_TextureCube_create : wrong number of arguments"],
    ["a billboard of three for a texture", function () { jsb.BillBoard.createWithTexture(1, 2, 3); },
     "js_cocos2dx_3d_BillBoard_createWithTexture : wrong number of arguments"],
    ["a bone's place, another class", function () { cube.getSkeleton().addBone(cube); },
     "js_cocos2dx_3d_Skeleton3D_addBone : Error processing arguments"],
    ["an attribute past the mesh's", function () { mesh.getMeshVertexAttribute(3); },
     "js_cocos2dx_3d_Mesh_getMeshVertexAttribute : Error processing arguments"],
    ["an attribute of no mesh", function () { jsb.Mesh.prototype.getMeshVertexAttribute.call({}, 0); },
     "js_cocos2dx_3d_Mesh_getMeshVertexAttribute : Invalid Native Object"],
    ["an attribute, another count", function () { mesh.getMeshVertexAttribute(); },
     "js_cocos2dx_3d_Mesh_getMeshVertexAttribute : wrong number of arguments: 0, was expecting 1"],
    ["a box with an argument", function () { cube.getAABB(1); }, "wrong number of arguments"],
    ["async with three", function () { jsb.Sprite3D.createAsync("cube.obj", function () {}, null); },
     "wrong number of arguments"],
    ["particles, a count", function () { jsb.PUParticleSystem3D.create().forceUpdate(); },
     "js_cocos2dx_3d_extension_PUParticleSystem3D_forceUpdate : wrong number of arguments: 0, was expecting 1"],
    ["particles, an object without a native", function () { jsb.PUParticleSystem3D.create().copyAttributesTo({}); },
     "Invalid Native Object"],
    ["particles, a number for a system", function () { jsb.PUParticleSystem3D.create().copyAttributesTo(5); },
     "js_cocos2dx_3d_extension_PUParticleSystem3D_copyAttributesTo : Error processing arguments"],
    ["particles, a vector without z", function () { jsb.PUParticleSystem3D.create().rotationOffset({x: 1, y: 2}); },
     "js_cocos2dx_3d_extension_PUParticleSystem3D_rotationOffset : Error processing arguments"],
    ["particles, create of three", function () { jsb.PUParticleSystem3D.create("a", "b", "c"); },
     "js_cocos2dx_3d_extension_PUParticleSystem3D_create : wrong number of arguments"],
].forEach(function (row) { checkThrows(row[0], row[1], row[2]); });

// ---- models and meshes ----

check("a model of one material is one mesh", cube.getMeshCount(), 1);
check("its mesh by name", cube.getMeshByName("white") === mesh, true);
check("36 indices", mesh.getIndexCount(), 36);
check("position, normal, texture coordinate", mesh.getMeshVertexAttribCount(), 3);
check("the first attribute", JSON.stringify(mesh.getMeshVertexAttribute(0)),
      '{"size":3,"type":5126,"vertexAttrib":0,"attribSizeBytes":12}');
check("the box", JSON.stringify(cube.getAABB()), '{"min":{"x":-0.5,"y":-0.5,"z":-0.5},"max":{"x":0.5,"y":0.5,"z":0.5}}');
check("a found index data has no class: undefined", mesh.getMeshIndexData(), undefined);
check("none: null", cube.getMeshIndexData("nothing"), null);
check("a mesh without skin", mesh.getSkin(), null);
check("no bone of that name", cube.getSkeleton().getBoneByName("hand"), null);
check("a number for a name is its text", (mesh.setName(12), mesh.getName()), "12");
check("a text for a number converts", (animate.setWeight("2.5"), animate.getWeight()), 2.5);
cube.setTexture("red.png");
check("a texture by name", mesh.getTexture() instanceof cc.Texture2D, true);
check("a broken model gives null", jsb.Sprite3D.create("broken.obj"), null);
check("a model of another format gives null", jsb.Sprite3D.create("cube.c3b"), null);
check("an animation file gives null", jsb.Animation3D.create("walk.c3b"), null);
check("frames at 30 a second", jsb.Animate3D.createWithFrames(new jsb.Animation3D(), 0, 15).getDuration(), 0.5);

// ---- billboards, cubes, sky boxes ----

check("a billboard of nothing", jsb.BillBoard.create().getMode(), 0);
check("true is a mode, not a name", jsb.BillBoard.create(true).getMode(), 1);
check("a name and a mode", jsb.BillBoard.create("red.png", 1).getMode(), 1);
check("a name and a rectangle", jsb.BillBoard.create("red.png", {x: 0, y: 0, width: 1, height: 1}).getMode(), 0);
check("a missing picture gives null", jsb.BillBoard.create("none.png"), null);
var faces = ["sky_px.png", "sky_nx.png", "sky_py.png", "sky_ny.png", "sky_pz.png", "sky_nz.png"];
var cubeTexture = jsb.TextureCube.create.apply(null, faces);
check("a cube texture of six faces", cubeTexture instanceof jsb.TextureCube, true);
check("a face of another size gives null", jsb.TextureCube.create("sky_px.png", "sky_nx.png", "sky_py.png", "sky_ny.png",
                                                                  "sky_pz.png", "odd.png"), null);
checkThrows("parameters, three", function () { cubeTexture.setTexParameters(1, 2, 3); },
            "wrong number of arguments: 3, was expecting 4");
checkThrows("parameters, no native", function () { cubeTexture.setTexParameters.call({}, 1, 2, 3, 4); },
            "Invalid Native Object");
check("a sky box of six faces", jsb.Skybox.create.apply(null, faces) instanceof jsb.Skybox, true);

// ---- the model cache ----

var cache = jsb.Sprite3DCache.getInstance();
check("one cache object", jsb.Sprite3DCache.getInstance() === cache, true);
jsb.Sprite3DCache.destroyInstance();
checkThrows("the destroyed cache stands for nothing", function () { cache.removeAllSprite3DData(); },
            "js_cocos2dx_3d_Sprite3DCache_removeAllSprite3DData : Invalid Native Object");
check("a new cache", jsb.Sprite3DCache.getInstance() !== cache, true);

// ---- terrains ----

function description(extra) {
    var d = {heightMap: "height.png", alphaMap: "", chunkSize: {width: 2, height: 2}, mapHeight: 2, mapScale: 1,
             detailMap: []};
    for (var key in extra) d[key] = extra[key];
    return d;
}
var terrain = jsb.Terrain.create(description({}));
check("a terrain", terrain instanceof jsb.Terrain, true);
check("its height between samples", Math.round(terrain.getHeight(0.5, 0) * 1000) / 1000, 0.6);
check("at a point", Math.round(terrain.getHeight({x: 1, y: 0}) * 1000) / 1000, 0.8);
check("its extremes", [terrain.getMinHeight(), Math.round(terrain.getMaxHeight() * 1000) / 1000].join(), "0,0.8");
var hit = terrain.getIntersectionPoint({origin: {x: 0.5, y: 10, z: 0}, direction: {x: 0, y: -1, z: 0}});
check("a ray's hit", Math.round(hit.y * 100) / 100, 0.6);
checkThrows("a height at a point and a number",
            function () { terrain.getHeight({x: 0, y: 0}, 1); }, "js_cocos2dx_3d_Terrain_getHeight : wrong number of arguments");
checkThrows("the normal's place, a tied object", function () { terrain.getHeight(0, 0, cube); },
            "js_cocos2dx_3d_Terrain_getHeight : wrong number of arguments");
checkThrows("the normal's place, no native", function () { terrain.getHeight(0, 0, {}); }, "Invalid Native Object");
checkThrows("setDetailMap always fails", function () { terrain.setDetailMap(0, {}); },
            "js_cocos2dx_3d_Terrain_setDetailMap : Error processing arguments");
[
    ["without a height map", [description({heightMap: undefined})]],
    ["five detail maps", [description({detailMap: [1, 2, 3, 4, 5].map(function () { return {file: "red.png", size: 1}; })})]],
    ["a second argument that is no number", [description({}), "x"]],
    ["a detail map that is no object", [description({detailMap: [5]})]],
].forEach(function (row) {
    checkThrows("Terrain.create " + row[0], function () { jsb.Terrain.create.apply(null, row[1]); },
                "Error processing arguments");
});
checkThrows("Terrain.create of three", function () { jsb.Terrain.create(1, 2, 3); }, "wrong number of arguments");
var nanTerrain = jsb.Terrain.create(description({mapHeight: undefined}));
check("a missing map height is NaN", nanTerrain.getImageHeight(1, 1), NaN);

// ---- particles ----

var fountain = jsb.PUParticleSystem3D.create("fountain.pu", "drop.material");
check("a fountain", fountain instanceof jsb.PUParticleSystem3D, true);
check("its quota", fountain.getParticleQuota(), 25);
check("its material", fountain.getMaterialName(), "Drop");
fountain.startParticleSystem();
fountain.forceUpdate(0.5);
check("ten a second: five", fountain.getAliveParticleCount(), 5);
fountain.forceUpdate(1);
check("then fifteen", fountain.getAliveParticleCount(), 15);
fountain.forceUpdate(10);
check("never past the quota", fountain.getAliveParticleCount(), 25);
var copy = fountain.clone();
var other = fountain.clone();
check("clones are new objects", copy !== other && copy !== fountain, true);
check("a clone starts empty", copy.getAliveParticleCount(), 0);
copy.startParticleSystem();
copy.forceUpdate(0.3);
check("a clone runs on its own", [copy.getAliveParticleCount(), fountain.getAliveParticleCount()].join(), "3,25");
check("no parent system", fountain.getParentParticleSystem(), null);
check("a broken script gives null", jsb.PUParticleSystem3D.create("broken.pu"), null);
fountain.setPosition(1, 2);
check("node functions on particles", fountain.getPositionX(), 1);

// ---- asynchronous loading ----

// The first load's user value is held by nothing but the pending load
// while a collection runs; the second checks identity. Callbacks come in
// the order of the loads, on later frames.
var target = {name: "target"};
var user = {value: 7};
jsb.Sprite3D.createAsync("cube.obj", function (model, value) {
    check("the callback's this is the target", this === target, true);
    check("a new model", model instanceof jsb.Sprite3D && model.getMeshCount() === 1, true);
    check("the user value survived a collection", value.value, 8);
}, target, {value: 8});
jsb.Sprite3D.createAsync("cube.obj", "red.png", function (model, value) {
    check("the same user value", value === user, true);
    check("a texture given replaces the model's", model.getMesh().getTexture() instanceof cc.Texture2D, true);
    check("no target, no this object", this === undefined || this === globalThis, true);
}, null, user);
jsb.Sprite3D.createAsync("cube.obj", function () { throw new Error("from the load callback"); }, null, 0);
jsb.Sprite3D.createAsync("missing.obj", function (model) {
    check("a model that does not load gives null", model, null);
    summary("threed bindings");
    log("refusing constructor next");
    new jsb.Sprite3DCache();
    log("not reached");
}, null, 0);
forceGC();
log("loads pending");
