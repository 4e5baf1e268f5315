// Runs f from a later frame, when the frame's autoreleased objects are gone.
// A refused connection on 127.0.0.1 reports its close at the next frame that
// takes events, which may be the first one, before its autoreleased objects
// go: the close of a second connection, opened from the first one's, comes at
// least a frame later still.
function later(f) {
    var net = new XJnet();
    var closes = 0;
    net.on_close_room = function () {
        if (++closes < 2) {
            net.open_room("127.0.0.1", 1);
            return;
        }
        net.on_close_room = undefined;
        f();
    };
    net.open_room("127.0.0.1", 1);
}

// A node that holds itself (as its own user object) until release() is
// called, to keep a tree alive across frames.
function keeper() {
    var node = new cc.Node();
    node.setUserObject(node);
    node.release = function () { node.setUserObject(new cc.Node()); };
    return node;
}
