// The rules that docs/scripting.md gives for XJnet, against the server of
// the XJnet example (docs/examples/xjnet/server.py), which answers each
// frame with "got N bytes". The first run opens, sends, closes and opens
// again, then restarts the script environment; the second run finds the
// connection still open.
require("peer.js");
var net = new XJnet();
var director = cc.Director.getInstance();
var storage = sys.localStorage;
var run = Number(storage.getItem("run") || "0") + 1;
storage.setItem("run", String(run));
var text = function (buffer) { return String.fromCharCode.apply(null, new Uint8Array(buffer)); };

function check(name, got, want) {
    log((got === want ? "ok " : "FAIL ") + name + (got === want ? "" : ": got " + JSON.stringify(got)));
}
function thrown(call) {
    try { call(); } catch (e) { return e.message; }
    return "no exception";
}

function firstRun() {
    check("the status is text", net.get_room_Status(), "1");
    check("the dispatch status too", net.get_dispatch_Status(), "1");
    check("open takes two arguments", thrown(function () { net.open_room("127.0.0.1"); }),
          "invalid call open_room: XJnet::open_room");
    check("send takes bytes", thrown(function () { net.send_room(5); }),
          "invalid call send_room: XJnet::send_room takes a string, an ArrayBuffer or a typed array");
    check("a frame holds at most 8188 bytes", thrown(function () { net.send_room(new ArrayBuffer(8189)); }),
          "XJnet::send_room: 8189 bytes of data do not fit one frame (at most 8188)");
    check("send with no or two arguments does nothing",
          thrown(function () { net.send_room(); net.send_room("a", "b"); }), "no exception");
    check("the others take any count", net.get_room_Status(7) + thrown(function () { net.close_dispatch(1, 2); }),
          "1no exception");
    net.send_room("lost"); // closed: dropped, so the server answers only the three frames below
    check("no address before the first connect", net.get_ip_fromroomsocket(), "");
    check("the MAC property before it is asked for", net.network_card_mac_address, "");
    var mac = net.get_network_card_mac_address();
    check("a MAC address", /^([0-9A-F]{2}-){5}[0-9A-F]{2}$|^$/.test(mac), true);
    check("then kept in the property", net.network_card_mac_address, mac);
    check("the user name is text", typeof net.get_pc_username(), "string");

    var f = function () {};
    var other = new XJnet();
    net.on_data_room = f;
    check("every object has the same callbacks", other.on_data_room, f);
    net.on_data_room = null;
    check("null keeps the callback", net.on_data_room, f);
    net.on_data_room = 5;
    check("a value that is no function removes it", net.on_data_room, null);
    net.on_data_room = f;
    net.on_data_room = undefined;
    check("undefined removes it", net.on_data_room, null);

    var events = [];
    var closing = false;
    var answers = [];
    var frames = [];
    net.on_close_room = function () {
        events.push("close");
        if (!closing) return;
        closing = false;
        check("closed after the frames sent before the close", net.get_room_Status(), "1");
        net.on_open_room = function () { __restartVM(); };
        net.open_room("127.0.0.1", peerPort);
    };
    net.on_open_room = function () {
        events.push("open");
        check("an open starts with a close", events.join(), "close,open");
        check("connected", net.get_room_Status() + " at " + net.get_ip_fromroomsocket(), "3 at 127.0.0.1");
        check("for every object", other.get_room_Status(), "3");
        net.send_room("hi\0there"); // up to the first zero character
        net.send_room("\u00e9"); // UTF-8: two bytes
        net.send_room(new Uint8Array([1, 2, 3, 4]).subarray(1, 3)); // the bytes the view covers
    };
    net.on_data_room = function (buffer) {
        // The answer to "bye" may still come before the close takes effect.
        if (closing) return;
        answers.push(text(buffer));
        frames.push(director.getTotalFrames());
        if (answers.length < 3) return;
        check("the answers", answers.join(), "got 2 bytes,got 2 bytes,got 2 bytes");
        check("one event a frame", frames[0] < frames[1] && frames[1] < frames[2], true);
        net.send_room("bye");
        net.close_room();
        closing = true;
    };
    net.open_room("127.0.0.1", String(peerPort)); // the port as a number or as text
}

function secondRun() {
    check("the connection outlives the restart", net.get_room_Status(), "3");
    check("its callbacks do not", [net.on_open_room, net.on_data_room, net.on_close_room].join(), ",,");
    net.on_data_room = function (buffer) {
        check("the new run's callback", text(buffer), "got 5 bytes");
        net.close_room();
    };
    net.on_close_room = function () {
        storage.removeItem("run");
        log("xjnet rules done");
        director.end();
    };
    net.send_room("again");
}

if (run === 1) firstRun(); else secondRun();
