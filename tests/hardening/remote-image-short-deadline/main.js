require("peer.js");

// A deadline below a millisecond (LOAD_REMOTE_IMG_DEADLINE=0.0001 here) is
// a deadline of one millisecond, not none: a picture that trickles in one
// byte at a time fails at once, reporting (false) alone.
var began = Date.now();
jsb.loadRemoteImg("http://127.0.0.1:" + peerPort + "/trickle?bytes=100000&every=0.05", function (ok) {
    log("trickle " + ok + " " + arguments.length + (Date.now() - began < 5000 ? " within 5 s" : " late"));
    cc.Director.getInstance().end();
});
