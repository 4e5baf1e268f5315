require("peer.js");

// A "connect" function replaced by a second one while the first is still
// young: the holder of the first goes, then the script allocates until the
// collector runs, which must find nothing of that holder left to trace.
var client = SocketIO.connect("http://127.0.0.1:" + peerPort);
client.on("connect", function () { log("FAIL: the replaced function was called"); });
client.on("connect", function () {
    log("connected");
    log("after the attack");
    cc.Director.getInstance().end();
});
var garbage = 0;
for (var i = 0; i < 300000; i++) garbage += [i, { i: i }].length;
log("allocated " + garbage);
