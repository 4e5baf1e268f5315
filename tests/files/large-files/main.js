require("../../script-support/check.js");

// Every reader that knows the most it takes, given a file larger than that
// (2 GiB and more, sparse, as run-large-files.sh lays them out): each says
// so at once, naming the file and why, having read next to nothing of it
// (the process's own count of bytes read, /proc/self/io, tells). A picture
// is told by its first bytes. The loaders with limits of their own answer
// at once as before.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);
var fu = cc.FileUtils.getInstance();
var paths = fu.getSearchPaths();
var root = paths[paths.length - 1];
function named(text) { return text.split(root).join("<game>/"); }

// Bytes the process has read so far.
function bytesRead() {
    return Number(/rchar: (\d+)/.exec(fu.getStringFromFile("/proc/self/io"))[1]);
}
// What the call gives ("null", "an object", or what it throws), and whether
// it read less than 1 MiB.
function outcome(call) {
    var before = bytesRead();
    var result;
    try {
        var value = call();
        result = value === null ? "null" : typeof value === "object" ? "an object" : String(value);
    } catch (e) {
        result = named(e.message);
    }
    return {result: result, unread: bytesRead() - before < (1 << 20)};
}

// The readers that throw: the call, and its message.
var throwing = [
    ["getStringFromFile of 2 GiB", function () { return fu.getStringFromFile("big.txt"); },
     "can't read <game>/big.txt: it is larger than 2147483647 bytes"],
    ["getDataFromFile of 8 GiB and a byte", function () { return fu.getDataFromFile("huge.bin"); },
     "can't read <game>/huge.bin: it is larger than 8589934592 bytes"],
    ["require of 4 GiB and two bytes", function () { return require("huge.js"); },
     "can't read <game>/huge.js: it is larger than 4294967295 bytes"]
];
throwing.forEach(function (row) {
    var got = outcome(row[1]);
    check(row[0] + " throws", got.result, row[2]);
    check(row[0] + " is answered unread", got.unread, true);
});

// The loaders that give null and log why (see expected.txt).
var logging = [
    ["particle script", function () { return jsb.PUParticleSystem3D.create("big.pu"); }],
    ["picture", function () { return director.getTextureCache().addImage("big.png"); }],
    ["sprite", function () { return cc.Sprite.create("sprite.png"); }],
    ["sprite sheet", function () { cc.SpriteFrameCache.getInstance().addSpriteFrames("sheet.plist"); return null; }],
    ["picture wider than the engine draws", function () { return director.getTextureCache().addImage("wide.png"); }],
    ["tile map", function () { return cc.TMXTiledMap.create("big.tmx"); }],
    ["builder file", function () { return cc._Reader.create().load("big.ccbi"); }],
    ["model", function () { return jsb.Sprite3D.create("big.obj"); }],
    ["sound", function () { cc.AudioEngine.getInstance().playEffect("big.wav"); return null; }]
];
logging.forEach(function (row) {
    log("loader " + row[0]);
    var got = outcome(row[1]);
    check(row[0] + " loads nothing", got.result, "null");
    check(row[0] + " is answered unread", got.unread, true);
});

// A ".jsc" that is no byte code of this program is passed over unread for
// the source beside it.
var got = outcome(function () { return require("small.js"); });
check("a large .jsc beside its script is passed over unread", got.unread, true);

// A text of more characters than a string holds is read (its bytes may
// hold fewer), then refused: no string, an error.
check("getStringFromFile of more characters than a string holds throws",
      named(thrown(function () { fu.getStringFromFile("long.txt"); })),
      "can't read <game>/long.txt: its text is longer than a string can be (1073741822 characters)");

// A picture loaded on the engine's thread is told by its first bytes too.
var beforeAsync = bytesRead();
director.getTextureCache().addImageAsync("async.png", function (texture) {
    check("a picture loaded later gives null", texture, null);
    check("a picture loaded later is answered unread", bytesRead() - beforeAsync < (1 << 20), true);
    summary("large files");
});
