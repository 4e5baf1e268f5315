// XJutil's other functions: digests, hashes, the keys of server requests,
// the screen and the clipboard.
var util = new XJutil();

log("md5 " + util.md5("hello")); // 32 lower-case hex digits
log("fasthash32 " + util.fasthash32("hello")); // a signed 32-bit number
log("fasthash64 " + util.fasthash64("hello")); // an unsigned 64-bit number as text

// A request key: a hash of the two texts around the secret key (see the
// README for XJUTIL_DISPATCH_KEY, XJUTIL_LOGIN_KEY and XJUTIL_KEY_SEED).
var user = "player7", time = "1700000000";
log("dispatch key " + util.dispatch_key(user, time));
log("login key " + util.login_key(user, time));

// Both need a window: without one they answer 0.
log("screen " + util.getwin32width() + " x " + util.getwin32height());
log("copied " + util.copyToClipboard("table 12")); // 1 when the text is on the clipboard
