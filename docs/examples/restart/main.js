// __restartVM() ends this script environment once the frame is over and
// runs the entry script again in a new one: every script object, schedule,
// listener and callback of the old run is gone, and so are its WebSocket,
// Socket.IO and XMLHttpRequest connections. Local storage, the files the
// game wrote and XJnet's two connections (without their callbacks) outlive it.
var storage = sys.localStorage;
var run = Number(storage.getItem("run") || "0") + 1;
storage.setItem("run", String(run));
log("run " + run + " on " + __getOS() + " (platform " + __getPlatform() + "), engine " + __getVersion());

var node = cc.Node.create();
log("the node is valid: " + __isObjectValid(node));
if (run === 1) {
    __restartVM();
    log("the restart waits for the end of the frame");
} else {
    storage.removeItem("run"); // the next start counts from 1 again
    cc.Director.getInstance().end();
}
