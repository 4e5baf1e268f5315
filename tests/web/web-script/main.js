// The web classes in the real client, without a server: a refused request,
// a socket whose URL is refused before any lookup, a Socket.IO client that
// cannot be made, and a request object left in flight when the client ends.
var x = new XMLHttpRequest();
x.onerror = function () { log('request error ' + x.status + ' ' + x.readyState); };
x.onloadend = function () {
    log('request end');
    var ws = new WebSocket('not a url');
    ws.onerror = function (e) { log('socket ' + e.type); };
    ws.onclose = function (e) {
        log('socket ' + e.type);
        log('socket io ' + SocketIO.connect('bad url'));
        var left = new XMLHttpRequest();
        left.open('GET', 'http://127.0.0.1:1/');
        left.send();
    };
};
// Nothing listens on port 1 of the loopback address.
x.open('GET', 'http://127.0.0.1:1/');
x.send();
