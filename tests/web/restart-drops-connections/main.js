require("peer.js");

// A restart of the script environment in the middle of a Socket.IO stream,
// an open WebSocket and a request under way: the new run connects afresh and
// hears only its own events; nothing of the old run is called again, and the
// old connections close. Local storage, which outlives the restart, counts
// the runs.
var storage = sys.localStorage;
var run = Number(storage.getItem("run") || "0") + 1;
storage.setItem("run", String(run));
var host = "127.0.0.1:" + peerPort;
var client = SocketIO.connect("http://" + host + "/?token=run" + run);

function after(seconds, f) {
    cc.Director.getInstance().getScheduler().scheduleCallbackForTarget({}, f, 0, 0, seconds, false);
}

function get(path, done) {
    var x = new XMLHttpRequest();
    x.onload = function () { done(x.responseText); };
    x.onerror = function () { log("FAIL: " + path + " failed"); };
    x.open("GET", "http://" + host + path);
    x.send();
}

function firstRun() {
    var ticks = 0;
    var echoed = false;
    var restartWhenReady = function () {
        if (ticks < 3 || !echoed) return;
        ticks = -1000;
        get("/slow", function () { log("FAIL: the old run heard its request"); });
        log("restarting");
        __restartVM();
    };
    client.on("tick", function () {
        ticks++;
        restartWhenReady();
    });
    client.on("connect", function () {
        log("connected in run 1");
        client.send("stream");
        var ws = new WebSocket("ws://" + host + "/echo");
        ws.onopen = function () { ws.send("hello"); };
        ws.onmessage = function (e) {
            log("echo " + e.data);
            echoed = true;
            restartWhenReady();
        };
    });
    client.on("disconnect", function () { log("FAIL: the old run heard its disconnect"); });
}

function secondRun() {
    client.on("tick", function () { log("FAIL: the new run hears the old stream"); });
    client.on("connect", function () {
        log("connected in run 2");
        client.emit("hi", "there");
    });
    client.on("re-hi", function (data) {
        log("re-hi " + data);
        // Long enough for the old run's request to be answered.
        after(1.5, function () {
            get("/status", function (status) {
                log("open: " + status);
                log("after the restart");
                cc.Director.getInstance().end();
            });
        });
    });
}

if (run === 1) firstRun(); else secondRun();
