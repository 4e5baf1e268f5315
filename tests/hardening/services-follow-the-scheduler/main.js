require("peer.js");

// Work that the engine carries on for a script, started just before the
// script unschedules all, of every priority, hands the director a new
// scheduler and unschedules all there: each piece ends, once, on the new
// scheduler, though the old one never runs again.
var FOREVER = 4294967294;
var director = cc.Director.getInstance();
var files = cc.FileUtils.getInstance();
files.createDirectory(files.getWritablePath());

// A picture in the texture cache, for the cached remote image.
var canvas = cc.RenderTexture.create(8, 8);
canvas.retain();
canvas.clear(0, 1, 0, 1);
canvas.saveToFile("cached.png", 1, true);
var cachedPath = files.getWritablePath() + "cached.png";
director.getTextureCache().addImage(cachedPath);

// Each row starts its work and reports through done(what) how it ended;
// expected.txt holds what each must report, once.
var rows = [
    { name: "a promise's then", start: function (done) {
        Promise.resolve(7).then(function (value) { done("value " + value); });
    } },
    { name: "a request's timeout", start: function (done) {
        var request = new XMLHttpRequest();
        request.timeout = 200;
        request.ontimeout = function () { done("timeout"); };
        request.onload = function () { done("answered"); };
        request.open("GET", "http://127.0.0.1:" + peerPort + "/hang");
        request.send();
    } },
    { name: "XJnet's events", start: function (done) {
        var net = new XJnet();
        net.on_open_room = function () { done("room opened"); };
        // Nothing listens on port 1 of the loopback address: a refused
        // connection reports two closes.
        net.on_close_room = function () { done("room closed"); };
        net.open_room("127.0.0.1", 1);
    } },
    { name: "a render texture's saved file", start: function (done) {
        canvas.saveToFile("follow.png", 1, true, function (texture, path) {
            done("saved " + path.replace(/.*\//, ""));
        });
    } },
    { name: "a cached remote image", start: function (done) {
        jsb.loadRemoteImg(cachedPath, function (ok) { done("loaded " + ok); });
    } },
];

var heard = rows.map(function () { return []; });
rows.forEach(function (row, i) {
    row.start(function (what) { heard[i].push(what); });
});
director.getScheduler().unscheduleAllWithMinPriority(-2147483648);
var replacement = new cc.Scheduler();
director.setScheduler(replacement);
replacement.unscheduleAll();

// Reports once every row was heard from, or at the last frame.
var frames = 0;
replacement.scheduleCallbackForTarget({}, function () {
    if (frames < 0) return;
    frames++;
    var waiting = heard.some(function (what) { return what.length === 0; });
    if (waiting && frames < 240) return;
    frames = -1;
    rows.forEach(function (row, i) { log(row.name + ": " + (heard[i].join(", ") || "nothing")); });
    log("every piece of work ended");
}, 0, FOREVER, 0, false);
