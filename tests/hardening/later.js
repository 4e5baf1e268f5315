// Runs f from a later frame, when the frame's autoreleased objects are gone:
// a refused connection on 127.0.0.1 reports its close a frame or two later.
function later(f) {
    var net = new XJnet();
    net.on_close_room = function () {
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
