require("../../script-support/check.js");

// ---- the application ----
var app = cc.Application.getInstance();
check("the delegate takes the class Application", app instanceof cc.Application, true);
check("the platform is the Windows desktop", app.getTargetPlatform(), 0);
check("a language code", typeof app.getCurrentLanguage(), "number");
// The opener is started while the HTTP client and the WebSocket service
// hold their sockets: it inherits none of them.
var request = new XMLHttpRequest();
request.open("GET", "http://127.0.0.1:1/");
request.send();
var socket = new WebSocket("ws://127.0.0.1:1/");
check("an https address goes to the opener as one argument",
      app.openURL("https://example.com/a b?q='x';touch /tmp/never \"quoted\""), true);
check("a file address is refused", app.openURL("file:///etc/passwd"), false);
check("a script address is refused", app.openURL("javascript:alert(1)"), false);
check("a bare word is refused", app.openURL("http"), false);
checkThrows("openURL without an address", function () { app.openURL(); },
            "js_cocos2dx_Application_openURL : wrong number of arguments: 0, was expecting 1");
checkThrows("openURL on a plain object", function () { app.openURL.call({}, "http://x"); },
            "js_cocos2dx_Application_openURL : Invalid Native Object");

// ---- the configuration ----
var configuration = cc.Configuration.getInstance();
check("an unset key is null", configuration.getValue("nothing"), null);
check("with a default, the default", configuration.getValue("nothing", 5), 5);
configuration.setValue("map", { a: 1, b: "x", c: [true] });
var map = configuration.getValue("map");
check("a map round-trips", map.a + map.b + map.c[0], "1xtrue");
check("dumpInfo tells the version", configuration.dumpInfo().indexOf("cocos2d.x.version") >= 0, true);
check("a texture size", configuration.getMaxTextureSize() > 0, true);
check("an unknown extension", configuration.checkForGLExtension("GL_NOT_THERE"), false);
checkThrows("getValue without a key", function () { configuration.getValue(); },
            "js_cocos2dx_Configuration_getValue : wrong number of arguments: 0, was expecting 1");
cc.Configuration.destroyInstance();
checkThrows("a destroyed configuration", function () { configuration.getValue("map"); },
            "js_cocos2dx_Configuration_getValue : Invalid Native Object");
check("a new one after destruction", cc.Configuration.getInstance().getValue("map"), null);

// ---- the task pool ----
var pool = cc.AsyncTaskPool.getInstance();
check("the pool", pool instanceof cc.AsyncTaskPool, true);
pool.stopTasks(0);
check("the engine's spelling only", typeof cc.AsyncTaskPool.destroyInstance, "undefined");
cc.AsyncTaskPool.destoryInstance();
checkThrows("a destroyed pool", function () { pool.stopTasks(0); },
            "js_cocos2dx_AsyncTaskPool_stopTasks : Invalid Native Object");

// ---- the device ----
check("96 DPI without a window", cc.Device.getDPI(), 96);
checkThrows("getDPI with an argument", function () { cc.Device.getDPI(1); },
            "js_cocos2dx_Device_getDPI : wrong number of arguments");
checkThrows("new Device", function () { new cc.Device(); },
            "Constructor for the requested class is not available, please refer to the API reference.");
cc.Device.setAccelerometerEnabled(true);
cc.Device.setAccelerometerInterval(0.5);
cc.Device.setKeepScreenOn(true);
// ---- components ----
var made = cc.Component.create();
check("create makes a component", made instanceof cc.Component && made.init(), true);
checkThrows("create with an argument", function () { cc.Component.create(1); },
            "js_cocos2dx_Component_create : wrong number of arguments");
var own = new cc.Component();
own.update = function (dt) { this.seen = dt; };
own.setName("own");
var holder = new cc.Node();
check("a node takes a script component", holder.addComponent(own), true);
check("its owner is the node", own.getOwner(), holder);
check("the generated update stays on the prototype", cc.Component.prototype.update !== own.update, true);
checkThrows("setName without a name", function () { own.setName(); },
            "js_cocos2dx_Component_setName : wrong number of arguments: 0, was expecting 1");
check("the container class is there", typeof cc.ComponentContainer.prototype.getComponent, "function");

// The opener runs on its own: the summary waits two seconds for its lines,
// which a loaded machine may print after the checks.
var started = Date.now();
cc.Director.getInstance().getScheduler().scheduleCallbackForTarget({}, function () {
    if (Date.now() - started < 2000) return;
    summary("service bindings");
    cc.Director.getInstance().end();
}, 0);
