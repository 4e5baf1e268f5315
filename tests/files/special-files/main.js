require("../../script-support/check.js");

// Every loader of the engine given a FIFO, a device, /dev/zero and a folder
// in place of its file, as run-special-files.sh lays them out: each loads
// nothing and says why in its log line (see expected.txt), at once, and the
// client goes on to its frame limit. Models name such files as their
// material libraries too ("m-<kind>.obj"), one through "../" components.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);
var kinds = ["fifo", "device", "zero", "folder"];

// Loaders that answer at once: a name, its extension, the call.
var loaders = [
    ["model", "obj", function (f) { return jsb.Sprite3D.create(f); }],
    ["material library", "obj", function (f) { return jsb.Sprite3D.create("m-" + f); }],
    ["picture", "png", function (f) { return director.getTextureCache().addImage(f); }],
    ["sound", "wav", function (f) { cc.AudioEngine.getInstance().playEffect(f); return null; }],
    ["music", "mp3", function (f) { cc.AudioEngine.getInstance().playMusic(f); return null; }],
    ["sprite sheet", "plist", function (f) { cc.SpriteFrameCache.getInstance().addSpriteFrames(f); return null; }],
    ["particle file", "plist", function (f) { return cc.ParticleSystem.create(f); }],
    ["font", "ttf", function (f) {
        return cc.Label.createWithTTF({fontFilePath: f, fontSize: 20, outlineSize: 0, glyphs: 0, customGlyphs: "",
                                       distanceFieldEnable: false}, "x");
    }],
    ["bitmap font", "fnt", function (f) { return cc.LabelBMFont.create("x", f); }],
    ["armature file", "exportjson",
     function (f) { ccs.ArmatureDataManager.getInstance().addArmatureFileInfo(f); return null; }],
    ["tile map", "tmx", function (f) { return cc.TMXTiledMap.create(f); }],
    ["tileset file", "tmx", function (f) { return cc.TMXTiledMap.create("t-" + f); }],
    ["tile map atlas", "tga", function (f) { return cc.TileMapAtlas.create("tiles.png", f, 8, 8); }],
    ["spine atlas", "atlas", function (f) { return sp.SkeletonAnimation.create("parts.json", f); }],
    ["spine skeleton", "json", function (f) { return sp.SkeletonAnimation.create(f, "parts.atlas"); }],
    ["builder file", "ccbi", function (f) { return cc._Reader.create().load(f); }],
    ["particle script", "pu", function (f) { return jsb.PUParticleSystem3D.create(f); }],
    ["shader", "vsh", function (f) { return cc.GLProgram.createWithFilenames(f, f); }]
];
loaders.forEach(function (loader) {
    log("loader " + loader[0]);
    kinds.forEach(function (kind) {
        check(loader[0] + " of a " + kind + " loads nothing", loader[2](kind + "." + loader[1]), null);
    });
});
log("loader material library through ../");
check("material library through ../ loads nothing", jsb.Sprite3D.create("m-up.obj"), null);

// Scripts: require throws, naming the file and the cause.
var fu = cc.FileUtils.getInstance();
var paths = fu.getSearchPaths();
var root = paths[paths.length - 1];
var causes = {
    fifo: "it is a FIFO, not a regular file", device: "it is a device, not a regular file",
    zero: "it is a device, not a regular file", folder: "it is a folder, not a regular file"
};
kinds.forEach(function (kind) {
    var message = thrown(function () { require(kind + ".js"); });
    check("require of a " + kind + " throws", message.split(root).join("<game>/"),
          "can't read <game>/" + kind + ".js: " + causes[kind]);
});

// Loaders that answer on a later frame, one after the other.
var asynchronous = [
    ["picture", "png", function (f, done) { director.getTextureCache().addImageAsync(f, done); }],
    ["model", "obj", function (f, done) { jsb.Sprite3D.createAsync(f, function (model) { done(model); }, null, 0); }]
];
function runAsynchronous(index, kindIndex) {
    if (index === asynchronous.length) {
        summary("special files");
        return;
    }
    var loader = asynchronous[index];
    if (kindIndex === 0) log("loaded later " + loader[0]);
    var kind = kinds[kindIndex];
    loader[2](kind + "." + loader[1], function (made) {
        check(loader[0] + " loaded later of a " + kind + " gives null", made, null);
        if (kindIndex + 1 < kinds.length) runAsynchronous(index, kindIndex + 1);
        else runAsynchronous(index + 1, 0);
    });
}
// From the first frame, after the input replay has been read.
scene.scheduleOnce(function () { runAsynchronous(0, 0); }, 0);
