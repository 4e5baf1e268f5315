require("peer.js");

// A restart with the old run's HTTP work under way: six requests that the
// server never answers hold every connection it may have, and a remote
// picture and an update's version file wait behind them. The restart ends
// all of it and closes those connections before the new run's first frame:
// the new run's request is answered at once, and nothing of the old run is
// heard again.
var storage = sys.localStorage;
var run = Number(storage.getItem("run") || "0") + 1;
storage.setItem("run", String(run));
var base = "http://127.0.0.1:" + peerPort;
var files = cc.FileUtils.getInstance();

function oldRequest(path) {
    var x = new XMLHttpRequest();
    x.onreadystatechange = x.onload = x.onerror = x.onloadend = x.onabort = function () {
        log("FAIL: the old run heard " + path);
    };
    x.open("GET", base + path);
    x.send();
}

function firstRun() {
    for (var i = 0; i < 6; ++i) oldRequest("/hang");
    jsb.loadRemoteImg(base + "/hang?picture", function () { log("FAIL: the old run heard its picture"); });
    var manifest = files.getWritablePath() + "restart.manifest";
    files.writeStringToFile(JSON.stringify({packageUrl: base + "/", remoteManifestUrl: base + "/hang?manifest",
                                            remoteVersionUrl: base + "/hang?version", version: "1.0", assets: {}}),
                            manifest);
    var manager = cc.AssetsManager.create(manifest, "restart-storage");
    manager.checkUpdate();
    // A second for the server to take the six.
    cc.Director.getInstance().getScheduler().scheduleCallbackForTarget({}, function () {
        log("restarting with the old run's transfers under way");
        __restartVM();
    }, 0, 0, 1, false);
}

function secondRun() {
    storage.removeItem("run");
    var x = new XMLHttpRequest();
    x.onload = function () {
        log("the new run's request: " + x.status + " " + JSON.parse(x.responseText).method);
        cc.Director.getInstance().end();
    };
    x.onerror = function () { log("FAIL: the new run's request failed"); };
    x.open("GET", base + "/echo");
    x.send();
}

if (run === 1) firstRun(); else secondRun();
