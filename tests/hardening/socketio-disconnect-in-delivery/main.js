require("peer.js");

// Three endpoints on one connection whose "error" handlers disconnect clients
// while the connection hands a binary frame (no Socket.IO frame) to each of
// them in turn: the handler of "/a" also disconnects "/b", which then hears
// nothing more than its "disconnect"; the default endpoint's closes the
// connection, which ends it once the others are gone. Each client hears each
// event once, in this order.
var base = "http://127.0.0.1:" + peerPort;
var clients = {};
var heard = [];
var connected = 0;
["", "/a", "/b"].forEach(function (endpoint) {
    var client = SocketIO.connect(base + endpoint);
    clients[endpoint] = client;
    client.on("connect", function () {
        connected++;
        if (connected === 3) clients[""].send("binary");
    });
    client.on("error", function (data) {
        heard.push("error at '" + endpoint + "': " + data);
        this.disconnect();
        if (endpoint === "/a") clients["/b"].disconnect();
    });
    client.on("disconnect", function () {
        heard.push("disconnect at '" + endpoint + "'");
        if (endpoint !== "") return;
        log(heard.join(", "));
        log("after the attack");
        cc.Director.getInstance().end();
    });
});
