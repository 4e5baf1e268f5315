require("peer.js");

// Events nested deep, from the server and from the script. The server's
// events may nest 512 levels (the event object and its argument list count):
// deeper ones give "error" and the connection carries on with the next frame.
// A payload the script emits that would nest past the bound goes out as its
// text, which the server's echo brings back.
var client = SocketIO.connect("http://127.0.0.1:" + peerPort);
var depths = [510, 511, 1000000];
var heard = [];

function deeply(depth) {
    return "[".repeat(depth) + "]".repeat(depth);
}

function next() {
    if (depths.length > 0) {
        client.send("nest " + depths.shift());
        return;
    }
    log(heard.join(", "));
    client.emit("echo", deeply(1000000));
}

client.on("connect", next);
client.on("nested", function (data) {
    heard.push("nested " + (data === deeply(data.length / 2) ? data.length / 2 : "garbled"));
});
client.on("error", function (data) { heard.push("error: " + data); });
client.on("after", function (data) {
    heard.push("after " + data);
    next();
});
client.on("re-echo", function (data) {
    log("the echo comes back as text: " + (data === deeply(1000000)));
    log("after the attack");
    cc.Director.getInstance().end();
});
