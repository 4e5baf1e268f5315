// Values whose conversion throws, and a runner for the table of natives that
// one converter serves. Every thrower throws `marker`, so a case sees
// whether the conversion's own exception reached its catch. Needs check.js.
var marker = {thrown: "by the conversion"};

function throwMarker() {
    throw marker;
}

// The throwers: a getter, a valueOf, a toString, Proxy traps, an element.
var throwing = {
    // `object` (a new one when left out) with a getter `name` that throws.
    getter: function (name, object) {
        return Object.defineProperty(object || {}, name, {get: throwMarker, enumerable: true, configurable: true});
    },
    // The array with a getter at `index` that throws.
    element: function (array, index) {
        return Object.defineProperty(array, index, {get: throwMarker, enumerable: true, configurable: true});
    },
    number: function () { return {valueOf: throwMarker}; },
    text: function () { return {toString: throwMarker}; },
    // A Proxy of `target` whose property traps all throw.
    proxy: function (target) {
        return new Proxy(target || {}, {
            get: throwMarker, has: throwMarker, ownKeys: throwMarker, getOwnPropertyDescriptor: throwMarker
        });
    }
};

// What a container read back holds, for comparing: objects (a dictionary's
// array form too) as plain objects of their own enumerable properties,
// arrays of elements alone as arrays.
function plain(value) {
    if (value === null || typeof value !== "object") return value;
    var keys = Object.keys(value);
    var list = Array.isArray(value) && keys.every(function (key) { return String(key >>> 0) === key; });
    var out = list ? [] : {};
    keys.sort().forEach(function (key) { out[key] = plain(value[key]); });
    return out;
}

// Runs rows {name, call, read}: `call` makes a call with a thrower among its
// arguments, which must throw the marker itself; `read` (when given) reads
// back what the call could change, which must be as it was before.
function checkConversionErrors(rows) {
    rows.forEach(function (row) {
        var before = row.read ? show(plain(row.read())) : "";
        var caught = "no exception";
        try {
            row.call();
        } catch (e) {
            caught = e === marker ? "the conversion's exception" : "another: " + show(e && e.message || e);
        }
        check(row.name + " throws the conversion's exception", caught, "the conversion's exception");
        if (row.read) check(row.name + " changes nothing", show(plain(row.read())), before);
    });
}
