// Checks for the script tests that the real client runs: each check prints
// "ok <name>" or a line starting with "FAIL" (which fails the test), and
// `thrown` gives the message that a call throws.
var checks = { passed: 0, failed: 0 };

function show(value) {
    if (typeof value === "string") return JSON.stringify(value);
    if (typeof value === "object" && value !== null) {
        try { return JSON.stringify(value); } catch (e) { return String(value); }
    }
    return String(value);
}

function check(name, got, want) {
    var same = got === want || (got !== got && want !== want);
    if (same) {
        checks.passed++;
        log("ok " + name);
    } else {
        checks.failed++;
        log("FAIL " + name + ": got " + show(got) + ", want " + show(want));
    }
}

// The message that the call throws, or "no exception".
function thrown(call) {
    try {
        call();
    } catch (e) {
        return e && e.message !== undefined ? e.message : String(e);
    }
    return "no exception";
}

function checkThrows(name, call, message) {
    check(name, thrown(call), message);
}

function summary(name) {
    log(name + ": " + checks.passed + " checks passed, " + checks.failed + " failed");
}
