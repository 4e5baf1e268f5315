require("peer.js");

// An update whose archive unpacks to six entries of 200 MiB: each under the
// 256 MiB that an entry may hold, 1,200 MiB in all, over the 1 GiB that an
// archive may hold. The archive is refused naming the total, and none of its
// entries is left in the storage folder.
var files = cc.FileUtils.getInstance();
var base = "http://127.0.0.1:" + peerPort + "/update/";
var bundled = files.getWritablePath() + "bundled.manifest";
files.writeStringToFile(JSON.stringify({packageUrl: base, remoteManifestUrl: base + "project.manifest",
                                        remoteVersionUrl: base + "version.manifest", version: "1.0", assets: {}}),
                        bundled);

var ERROR_DECOMPRESS = 10;
var UPDATE_FAILED = 9;
var UPDATE_FINISHED = 8;
var manager = cc.AssetsManager.create(bundled, "update-storage");
manager.retain();
var storage = manager.getStoragePath();

function leftInStorage() {
    var left = [];
    for (var i = 1; i <= 6; ++i) {
        if (files.isFileExist(storage + "part" + i + ".bin")) left.push("part" + i + ".bin");
    }
    if (files.isFileExist(storage + "pack.zip")) left.push("pack.zip");
    return left.join() || "nothing";
}

var listener = cc.EventListenerAssetsManager.create(manager, function (event) {
    var code = event.getEventCode();
    if (code === ERROR_DECOMPRESS) log("refused " + event.getAssetId() + ": " + event.getMessage());
    if (code !== UPDATE_FAILED && code !== UPDATE_FINISHED) return;
    log(code === UPDATE_FAILED ? "the update failed" : "FAIL the update finished");
    log("left in storage: " + leftInStorage());
    log("after the attack");
    manager.release();
    cc.Director.getInstance().end();
});
cc.Director.getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);
manager.update();
