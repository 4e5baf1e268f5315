// A small debugger for the channel's tests. Each message is one command,
// "<name> <argument>"; every reply is one line.
var dbg = null;
var paused = null;
var received = [];
var newScripts = [];

function reply(text) {
    _bufferWrite(text + "\n");
}

// A value of the debuggee: a primitive as it is, an object by its class and
// its message.
function describe(value) {
    if (value instanceof Debugger.Object) return value.class + ": " + value.getProperty("message")["return"];
    return String(value);
}

function show(completion) {
    if (completion === null) return "terminated";
    if ("return" in completion) return "return " + describe(completion["return"]);
    return "throw " + describe(completion["throw"]);
}

function lineOf(frame) {
    return frame.script.getOffsetLocation(frame.offset).lineNumber;
}

function pause(frame, why) {
    paused = frame;
    reply("paused " + why + " " + lineOf(frame));
    _enterNestedEventLoop();
    paused = null;
    return undefined;
}

function _prepareDebugger(mainGlobal) {
    dbg = new Debugger(mainGlobal);
    dbg.onDebuggerStatement = function (frame) { return pause(frame, "debugger"); };
    dbg.onNewScript = function (script) { newScripts.push(script.url); };
}

function urlEndingWith(name) {
    var urls = newScripts.filter(function (url) { return url.endsWith(name); });
    return urls.length ? urls[0] : null;
}

var commands = {
    eval: function (source) { reply(show(paused.eval(source))); },
    bind: function (source) { reply(show(paused.evalWithBindings(source, { extra: 100 }))); },
    global: function (source) { reply(show(dbg.getDebuggees()[0].executeInGlobal(source))); },
    // "<file name> <line>"
    "break": function (where) {
        var parts = where.split(" ");
        var line = Number(parts[1]);
        var url = urlEndingWith(parts[0]);
        var count = 0;
        var handler = { hit: function (frame) { return pause(frame, "breakpoint"); } };
        (url ? dbg.findScripts({ url: url, line: line }) : []).forEach(function (script) {
            script.getLineOffsets(line).forEach(function (offset) {
                script.setBreakpoint(offset, handler);
                count++;
            });
        });
        reply("breakpoints " + count);
    },
    resume: function () { _exitNestedEventLoop(); },
    nest: function () {
        reply("nested");
        reply("left " + _enterNestedEventLoop());
    },
    level: function () { reply("level " + _getEventLoopNestLevel()); },
    "throw": function () { throw new Error("refused by the debugger"); }
};

function processInput(text) {
    received.push(text);
    var space = text.indexOf(" ");
    var name = space < 0 ? text : text.slice(0, space);
    if (Object.prototype.hasOwnProperty.call(commands, name)) {
        commands[name](space < 0 ? "" : text.slice(space + 1));
    }
}
