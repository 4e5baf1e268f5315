require("peer.js");

// Remote images that would hold the loader: a body announced at 20 MiB, over
// the 16 MiB that an image may bring, fails as soon as its headers arrive
// (the peer holds the body back for a minute); a body that trickles in one
// byte at a time stops at the deadline (LOAD_REMOTE_IMG_DEADLINE, 2 s here).
// Both report (false) alone, the announcement first.
var base = "http://127.0.0.1:" + peerPort;
var answers = [];

function answered(label) {
    return function (ok) {
        answers.push(label);
        log(label + " " + ok + " " + arguments.length);
        if (answers.length < 2) return;
        log("order " + answers.join(", "));
        log("after the attack");
        cc.Director.getInstance().end();
    };
}

jsb.loadRemoteImg(base + "/trickle?bytes=100000&every=0.05", answered("trickle"));
jsb.loadRemoteImg(base + "/announce?bytes=" + 20 * 1024 * 1024 + "&hold=60", answered("announced 20 MiB"));
