// A small checking helper for the binding script tests: each failed check
// prints one "FAIL" line (which fails the test), and `done` prints a summary.
var checks = { passed: 0, failed: 0 };

function show(value) {
    if (typeof value === "string") return JSON.stringify(value);
    if (typeof value === "object" && value !== null) {
        try { return JSON.stringify(value); } catch (e) { return String(value); }
    }
    return String(value);
}

function expectEqual(label, actual, expected) {
    if (actual === expected || (actual !== actual && expected !== expected)) {
        checks.passed++;
    } else {
        checks.failed++;
        log("FAIL " + label + ": got " + show(actual) + ", expected " + show(expected));
    }
}

// Runs f and returns the message it throws, or "no exception".
function thrown(f) {
    try {
        f();
    } catch (e) {
        return e && e.message !== undefined ? e.message : String(e);
    }
    return "no exception";
}

function expectThrows(label, f, message) {
    expectEqual(label, thrown(f), message);
}

function done(name) {
    log(name + ": " + checks.passed + " checks passed, " + checks.failed + " failed");
}
