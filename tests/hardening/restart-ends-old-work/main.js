require("setup.js");

// One kind of work that a script can start and keep (retain, or hold in a
// variable), left under way by a restart of the script environment, run after
// run. Each run says "run N" before it makes anything; the test then counts
// the process's threads and descriptors and lets the run go on by making the
// file "measured-N". The run starts its kind's work and, once the work is
// under way, restarts. `setup.js` (written by the test) names the kind, the
// runs, the test's folder, the peers' ports and the fixtures.
var storage = sys.localStorage;
var run = Number(storage.getItem("restart run") || "0") + 1;
storage.setItem("restart run", String(run));
var director = cc.Director.getInstance();
var files = cc.FileUtils.getInstance();
var http = "http://127.0.0.1:" + httpPort;

// Calls `step` every frame until it answers true.
function everyFrame(step) {
    var over = false;
    director.getScheduler().scheduleCallbackForTarget({}, function () {
        if (!over) over = step();
    }, 0, 4294967295, 0, false);
}

function afterFrames(count, then) {
    everyFrame(function () { return --count === 0 && (then(), true); });
}

function restart() {
    log("restarting run " + run);
    __restartVM();
}

var kinds = {
    // Retained as games do, with one asset in place and the other held by
    // the server. Each run's manifest is another, so that each run downloads.
    // An update refused the folder is reported, and restarts all the same,
    // so that the counts show what each run leaves.
    "assets manager": function () {
        var manifest = files.getWritablePath() + "restart-bundled.manifest";
        files.writeStringToFile(JSON.stringify({packageUrl: http + "/files/",
                                                remoteManifestUrl: http + "/files/run" + run + ".manifest",
                                                version: "1.0", assets: {}}), manifest);
        var manager = cc.AssetsManager.create(manifest, "restart-store");
        manager.retain();
        var listener = cc.EventListenerAssetsManager.create(manager, function (event) {
            var code = event.getEventCode();
            if (code === 7) log("FAIL: the update of run " + run + " failed: " + event.getMessage());
            if (code === 6 || code === 9) afterFrames(10, restart);
        });
        director.getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);
        manager.update();
    },
    "http request": function () {
        var request = new XMLHttpRequest();
        request.open("GET", http + "/hang");
        request.send();
        afterFrames(30, restart);
    },
    "remote image": function () {
        jsb.loadRemoteImg(http + "/hang?picture", function () { log("FAIL: the picture answered"); });
        afterFrames(30, restart);
    },
    "websocket": function () {
        var socket = new WebSocket("ws://127.0.0.1:" + sioPort + "/echo");
        socket.onopen = function () { socket.send("hello"); };
        socket.onmessage = function () { restart(); };
    },
    "socketio": function () {
        var client = SocketIO.connect("http://127.0.0.1:" + sioPort + "/");
        client.on("connect", function () { restart(); });
    },
    "texture loads": function () {
        var cache = director.getTextureCache();
        cache.addImageAsync(picture, function () { restart(); });
    },
    "armature loads": function () {
        var manager = ccs.ArmatureDataManager.getInstance();
        manager.addArmatureFileInfoAsync("missing.ExportJson", function () {}, {});
        afterFrames(30, restart);
    },
    "sounds": function () {
        var simple = cc.AudioEngine.getInstance();
        simple.playMusic(sound, true);
        simple.playEffect(sound, true);
        var manager = new TqSoundManager_AUTO();
        manager.PlayBackgroundMusic(sound, true);
        manager.PlayEffect(sound, true);
        afterFrames(10, restart);
    },
    "server connection": function () {
        var net = new XJnet();
        net.on_open_room = function () { restart(); };
        net.open_room("127.0.0.1", httpPort);
    },
    "local storage": function () {
        sys.localStorage.setItem("restart key " + run, "value");
        afterFrames(2, restart);
    },
};

log("run " + run);
everyFrame(function () {
    if (!files.isFileExist(work + "measured-" + run)) return false;
    if (run > restarts) {
        storage.removeItem("restart run");
        log("runs done");
        director.end();
    } else {
        kinds[kind]();
    }
    return true;
});
