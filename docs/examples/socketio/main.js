// SocketIO.emit takes the event's name and its data as text: an object
// throws "Error processing arguments"; send it as JSON. Start the Socket.IO
// 0.9 server beside this file first (python3 server.py): it answers an
// event "move" with an event "re-move" of the same data. peer.js sets
// peerPort, the port it listens on.
require("peer.js");
var socket = SocketIO.connect("http://127.0.0.1:" + peerPort);
var move = {seat: 1, cards: [0x3D, 0x2D]};

socket.on("connect", function () {
    try {
        socket.emit("move", move);
    } catch (e) {
        log("an object: " + e.message);
    }
    socket.emit("move", JSON.stringify(move));
});
socket.on("re-move", function (data) { // the event's data as JSON text
    log("the server answered " + data);
    socket.disconnect();
});
socket.on("disconnect", function () {
    log("disconnected");
    cc.Director.getInstance().end();
});
