// Reads a file of class function tables (see cc-functions.txt) and checks a
// namespace's classes against it: every listed function present with its
// declared length and flags, and no other own function.

var TABLE_FLAGS = { enumerable: true, writable: true, permanent: true };

function flagsNamed(text) {
    var words = text.split(/,\s*/);
    return {
        enumerable: words.indexOf("enumerable") >= 0,
        writable: words.indexOf("read-only") < 0,
        permanent: words.indexOf("permanent") >= 0
    };
}

// "f, g/2, h/1 [wrapper]" into `into` (name: {length, flags}); the number of
// entries read.
function readEntries(text, flags, into, problems) {
    var entries = text.split(/,\s*/);
    entries.forEach(function (entry) {
        var parts = /^(\w+)(?:\/(\d+))?(?: \[\w+\])?$/.exec(entry.trim());
        if (!parts) {
            problems.push("unreadable entry \"" + entry + "\"");
            return;
        }
        into[parts[1]] = { length: parts[2] ? Number(parts[2]) : 0, flags: flags };
    });
    return entries.length;
}

function tableOf(tables, name) {
    if (!tables[name]) tables[name] = { prototype: {}, "static": {} };
    return tables[name];
}

// "- A, B [native]: prototype (n): ...; static (m): ..." or "...: no functions."
function readGenerated(line, tables, problems) {
    var split = line.indexOf(": ");
    var names = line.slice(2, split).split(/,\s*/).map(function (name) { return name.replace(/ \[.*\]$/, ""); });
    var rest = line.slice(split + 2).replace(/\.$/, "");
    var parts = rest === "no functions" ? [] : rest.split("; ");
    names.forEach(function (name) {
        var table = tableOf(tables, name);
        parts.forEach(function (part) {
            var fields = /^(prototype|static) \((\d+)\): (.*)$/.exec(part);
            if (!fields) {
                problems.push(name + ": unreadable part \"" + part + "\"");
                return;
            }
            var read = readEntries(fields[3], TABLE_FLAGS, table[fields[1]], problems);
            if (read !== Number(fields[2])) problems.push(name + " " + fields[1] + ": " + read + " entries, counted " + fields[2]);
        });
    });
}

// "+ A prototype (flags): f/1, g"
function readAdded(line, tables, problems) {
    var fields = /^\+ (\w+) (prototype|static) \(([^)]*)\): (.*)$/.exec(line);
    if (!fields) {
        problems.push("unreadable line \"" + line + "\"");
        return;
    }
    readEntries(fields[4], flagsNamed(fields[3]), tableOf(tables, fields[1])[fields[2]], problems);
}

function readClassTables(text, problems) {
    var tables = {};
    text.split("\n").forEach(function (line) {
        if (line.indexOf("- ") === 0) readGenerated(line, tables, problems);
        else if (line.indexOf("+ ") === 0) readAdded(line, tables, problems);
    });
    return tables;
}

// The own function-valued properties of an object, "constructor" aside.
function ownFunctions(object) {
    var found = {};
    Object.getOwnPropertyNames(object).forEach(function (key) {
        var descriptor = Object.getOwnPropertyDescriptor(object, key);
        if (key !== "constructor" && typeof descriptor.value === "function") found[key] = descriptor;
    });
    return found;
}

// What differs between one object and its table, one text per difference.
function differences(object, want) {
    var problems = [];
    var found = ownFunctions(object);
    Object.keys(want).forEach(function (key) {
        var descriptor = found[key];
        if (!descriptor) {
            problems.push("lacks " + key);
            return;
        }
        if (descriptor.value.length !== want[key].length) {
            problems.push(key + " declares " + descriptor.value.length + ", not " + want[key].length);
        }
        var flags = want[key].flags;
        if (descriptor.enumerable !== flags.enumerable || descriptor.writable !== flags.writable ||
            descriptor.configurable === flags.permanent) {
            problems.push(key + " is " + (descriptor.enumerable ? "" : "not ") + "enumerable, " +
                          (descriptor.writable ? "" : "not ") + "writable, " +
                          (descriptor.configurable ? "not " : "") + "permanent");
        }
    });
    Object.keys(found).forEach(function (key) {
        if (!want[key]) problems.push("has " + key + ", which is not listed");
    });
    return problems;
}

// One check per class and object: its differences, none wanted.
function checkClassTables(tables, namespace, namespaceName) {
    Object.keys(tables).forEach(function (name) {
        var classObject = namespace[name];
        if (typeof classObject !== "function") {
            check(namespaceName + "." + name + " is a class", typeof classObject, "function");
            return;
        }
        check(name + " prototype", differences(classObject.prototype, tables[name].prototype).join("; "), "");
        check(name + " static", differences(classObject, tables[name]["static"]).join("; "), "");
    });
}
