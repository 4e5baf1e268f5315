require("peer.js");

// jsb.loadRemoteImg against a loopback peer: one picture loaded twice (one
// request, the same texture object), a server that announces no length,
// bytes that are no image, pictures sent compressed (their announced length
// counts the compressed bytes), a picture behind redirects whose own bodies
// cannot be decoded (plain text under gzip, br, a gzip stream without its
// end) or never end (a length far past the bound, chunks without end),
// answers that fail at their headers whatever follows (a length past what 63
// bits hold, the connection then held; a redirect to a data: URL, its chunks
// without end), and a count that starts nothing.
var base = "http://127.0.0.1:" + peerPort;
var first = null;

function askServed(then) {
    var x = new XMLHttpRequest();
    x.onload = function () { then(x.responseText); };
    x.open("GET", base + "/served?path=png");
    x.send();
}

function steps() {
    jsb.loadRemoteImg(base + "/png", function (ok, texture) {
        first = texture;
        log("first " + ok + " " + (texture instanceof cc.Texture2D) + " " + texture.getPixelsWide());
        jsb.loadRemoteImg(base + "/png", function (ok2, texture2) {
            log("second " + ok2 + " same " + (texture2 === first));
            askServed(function (count) {
                log("requests " + count);
                noLength();
            });
        });
    });
}

function noLength() {
    jsb.loadRemoteImg(base + "/png-nolength", function (ok, texture) {
        log("no length " + ok + " " + arguments.length);
        jsb.loadRemoteImg(base + "/bytes?hex=00010203", function (ok2, texture2) {
            log("not an image " + ok2 + " " + texture2 + " " + arguments.length);
            compressed(["gzip", "deflate"]);
        });
    });
}

function compressed(codings) {
    if (codings.length === 0) {
        redirected(["coding=gzip&body=Moved", "coding=br&body=Moved", "coding=gzip&body=Moved&zipped=4",
                    "announce=104857600", "chunked=1"]);
        return;
    }
    jsb.loadRemoteImg(base + "/" + codings[0] + "?png=1", function (ok, texture) {
        log(codings[0] + " " + ok + " " + (ok && texture.getPixelsWide()));
        compressed(codings.slice(1));
    });
}

function redirected(answers) {
    if (answers.length === 0) {
        unusable([["2^63", "/announce?bytes=9223372036854775808&body=0123456789&hold=30"],
                  ["2^64", "/announce?bytes=18446744073709551616&body=0123456789&hold=30"],
                  ["data:", "/redirect?code=302&chunked=1&to=" + encodeURIComponent("data:image/png,x")]]);
        return;
    }
    jsb.loadRemoteImg(base + "/redirect?code=302&to=/png&" + answers[0], function (ok, texture) {
        log("redirect " + answers[0] + " " + ok + " " + (ok && texture.getPixelsWide()));
        redirected(answers.slice(1));
    });
}

function unusable(answers) {
    if (answers.length === 0) {
        wrongCount();
        return;
    }
    jsb.loadRemoteImg(base + answers[0][1], function (ok) {
        log("unusable " + answers[0][0] + " " + ok + " " + arguments.length);
        unusable(answers.slice(1));
    });
}

function wrongCount() {
    try {
        jsb.loadRemoteImg(base + "/png");
    } catch (e) {
        log(e.message);
    }
    cc.Director.getInstance().end();
}

steps();
