// XJnet: the room connection to a server of the game's own (the dispatch
// connection works the same way). Start the server beside this file first
// (python3 server.py): it answers each frame with "got N bytes". peer.js
// sets peerPort, the port it listens on.
require("peer.js");
var net = new XJnet(); // every XJnet object stands for the same two connections
var text = function (buffer) { return String.fromCharCode.apply(null, new Uint8Array(buffer)); };
var answers = 0;

net.on_open_room = function () {
    log("room open, status " + net.get_room_Status() + ", at " + net.get_ip_fromroomsocket());
    net.set_room_keeplive("ping"); // sent every 30 s while the room is open
    net.send_room("hello"); // a string goes out as UTF-8
    net.send_room(new Uint8Array([1, 2, 3])); // an ArrayBuffer or typed array as bytes
};
net.on_data_room = function (buffer) { // one frame's payload, an ArrayBuffer
    log("room data: " + text(buffer));
    if (++answers === 2) net.close_room();
};
net.on_close_room = function () { // also as each open starts, from a closed connection
    if (answers < 2) return;
    log("room closed, status " + net.get_room_Status());
    cc.Director.getInstance().end();
};
log("status before " + JSON.stringify(net.get_room_Status())); // "1" closed, "2" connecting, "3" connected
net.open_room("127.0.0.1", peerPort);
