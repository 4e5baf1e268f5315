require("peer.js");

// A peer that sends one binary frame of 17 MiB, above the 16 MiB that a
// message may hold: the socket closes with 1009 and the client lives on.
var ws = new WebSocket("ws://127.0.0.1:" + peerPort + "/oversize");
ws.onopen = function (e) { log(e.type); };
ws.onmessage = function (e) { log("FAIL: a message of " + e.data.byteLength + " bytes"); };
ws.onerror = function (e) { log(e.type); };
ws.onclose = function (e) {
    log(e.type);
    log("after the attack");
    cc.Director.getInstance().end();
};
