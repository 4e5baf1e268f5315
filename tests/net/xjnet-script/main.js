// The script class in the real client, without a server: statuses, messages,
// the callbacks of a refused connect and of a host that does not resolve,
// and the send forms on a closed connection.
var text = function (buffer) { return String.fromCharCode.apply(null, new Uint8Array(buffer)); };
var net = new XJnet();

log('status ' + net.get_dispatch_Status() + ' ' + net.get_room_Status());
log('mac property "' + net.network_card_mac_address + '"');
try {
    net.open_room('127.0.0.1');
    log('FAIL: open_room took one argument');
} catch (e) {
    log(e.message);
}
log('sends ' + [net.send_room('text\0ignored'), net.send_room(new ArrayBuffer(3)),
                net.send_room(new Int16Array(2)), net.send_room()].join());

var roomCloses = 0;
var dispatchCloses = 0;
net.on_open_room = function () { log('FAIL: a refused connection opened'); };
net.on_close_room = function (buffer) {
    roomCloses++;
    log('room close ' + roomCloses + ' ' + text(buffer) + ' ' + (buffer instanceof ArrayBuffer));
    if (roomCloses === 2) {
        log('room status ' + net.get_room_Status() + ' at ' + net.get_ip_fromroomsocket());
        // A number that is no dotted address is refused before any lookup.
        new XJnet().open_dispatch('2147483648', 8080);
    }
};
net.on_open_dispach = function () { log('FAIL: an unknown host opened'); };
net.on_close_dispatch = function (buffer) {
    dispatchCloses++;
    log('dispatch close ' + dispatchCloses + ' ' + text(buffer));
    if (dispatchCloses === 2) log('dispatch status ' + net.get_dispatch_Status());
};
// Nothing listens on port 1 of the loopback address.
net.open_room('127.0.0.1', 1);

// A value without bytes is refused with an error; uncaught, it ends the
// script here and is reported with its file and line.
net.send_room(5);
log('FAIL: send_room(5) returned');
