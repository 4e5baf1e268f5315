require("../../script-support/check.js");

// RenderTexture.saveToFile in each form it takes: what is written under the
// name (PNG with or without alpha, or JPEG), and how often the callback runs.
var canvas = cc.RenderTexture.create(8, 8);
canvas.clear(1, 0, 0, 0.5);
var files = cc.FileUtils.getInstance();
var calls = {};
function counter(name) {
    calls[name] = 0;
    return function (texture, path) {
        calls[name]++;
        if (texture !== canvas || path !== files.getWritablePath() + name) {
            log("FAIL the callback of " + name + " got " + path);
        }
    };
}

// What the file under the name holds: "png rgba", "png rgb", "jpeg" or "none".
function kindOf(name) {
    var path = files.getWritablePath() + name;
    if (!files.isFileExist(path)) return "none";
    var bytes = files.getDataFromFile(path);
    if (bytes[0] === 0x89 && bytes[1] === 0x50 && bytes[2] === 0x4E && bytes[3] === 0x47) {
        return bytes[25] === 6 ? "png rgba" : bytes[25] === 2 ? "png rgb" : "png of colour type " + bytes[25];
    }
    if (bytes[0] === 0xFF && bytes[1] === 0xD8 && bytes[2] === 0xFF) return "jpeg";
    return "other bytes";
}

// A second argument whose number conversion throws.
var throwingKind = { valueOf: function () { throw new Error("no kind here"); } };
var refused = "js_cocos2dx_RenderTexture_saveToFile : Error processing arguments";

// name, the arguments after it ("cb" stands for a fresh callback), result
// (or {thrown: message} for a call that throws), what the file holds, and
// how many calls its callback gets.
var rows = [
    // A boolean second argument is the alpha flag; the kind follows the name.
    ["flag-true-cb.png", [true, "cb"], true, "png rgba", 1],
    ["flag-false-cb.png", [false, "cb"], true, "png rgb", 1],
    ["flag-true-cb.jpg", [true, "cb"], true, "jpeg", 1],
    ["flag-false-cb.jpeg", [false, "cb"], true, "jpeg", 1],
    ["flag-true.png", [true], true, "png rgba", 0],
    ["flag-false.png", [false], true, "png rgb", 0],
    ["flag-true.jpg", [true], true, "jpeg", 0],
    ["flag-and-four.png", [true, false, "cb"], true, "png rgba", 1],
    ["flag-undefined.png", [true, undefined], true, "png rgba", 0],
    ["flag-text-cb.png", ["rgba", "cb"], true, "png rgba", 1],
    ["flag-unknown-kind.gif", [true, "cb"], false, "none", 0],
    // A function argument is the callback.
    ["name-cb.png", ["cb"], true, "png rgba", 1],
    ["format-cb.png", [1, "cb"], true, "png rgba", 1],
    // A number is a format, whatever the name says.
    ["format-png.png", [1], true, "png rgba", 0],
    ["format-jpeg.png", [0], true, "jpeg", 0],
    ["format-no-alpha.png", [1, false], true, "png rgb", 0],
    ["format-flag-cb.jpg", [0, true, "cb"], true, "jpeg", 1],
    ["name-only.png", [], true, "png rgba", 0],
    // A conversion that throws reaches the caller, and nothing is saved.
    ["kind-throws.png", [throwingKind], {thrown: "no kind here"}, "none", 0],
    ["kind-throws-cb.png", [throwingKind, "cb"], {thrown: "no kind here"}, "none", 0],
    ["kind-throws-four.png", [throwingKind, true, "cb"], {thrown: "no kind here"}, "none", 0],
    ["kind-symbol.png", [Symbol("kind")], {thrown: "can't convert symbol to number"}, "none", 0],
    ["kind-symbol-flag-cb.png", [Symbol("kind"), true, "cb"], {thrown: "can't convert symbol to number"}, "none", 0],
    // NaN is no kind.
    ["kind-nan.png", [NaN], {thrown: refused}, "none", 0],
    ["kind-nan-flag.png", [NaN, true], {thrown: refused}, "none", 0],
    // undefined in an optional place is as if left out.
    ["undefined-flag.png", [undefined], true, "png rgba", 0],
    ["undefined-flag-cb.png", [undefined, "cb"], true, "png rgba", 1],
    ["undefined-undefined-cb.png", [undefined, undefined, "cb"], true, "png rgba", 1],
    ["format-undefined.png", [1, undefined], true, "png rgba", 0],
    ["format-undefined-cb.png", [1, undefined, "cb"], true, "png rgba", 1],
    ["format-flag-undefined.jpg", [0, false, undefined], true, "jpeg", 0],
    ["flag-false-undefined.png", [false, undefined, undefined], true, "png rgb", 0],
    ["cb-undefined.png", ["cb", undefined], true, "png rgba", 1],
    // A callback must be a function.
    ["flag-text-callback.png", [true, "done"], {thrown: refused}, "none", 0],
    ["flag-null-callback.png", [false, null], {thrown: refused}, "none", 0],
    ["flag-object-callback.png", [true, {}], {thrown: refused}, "none", 0],
    ["flag-four-text-callback.png", [true, false, "done"], {thrown: refused}, "none", 0],
    ["format-text-callback.png", [1, true, "done"], {thrown: refused}, "none", 0],
    ["format-null-callback.png", [1, false, null], {thrown: refused}, "none", 0],
    ["format-object-callback.png", [1, true, {}], {thrown: refused}, "none", 0],
];
rows.forEach(function (row) {
    var args = [row[0]].concat(row[1].map(function (a) { return a === "cb" ? counter(row[0]) : a; }));
    var call = "saveToFile(" + row[0] + ", " + row[1].map(String).join(", ") + ")";
    if (typeof row[2] === "object") {
        checkThrows(call, function () { canvas.saveToFile.apply(canvas, args); }, row[2].thrown);
    } else {
        check(call, canvas.saveToFile.apply(canvas, args), row[2]);
    }
    check(row[0] + " holds", kindOf(row[0]), row[3]);
});

// The callbacks run after the frame; a few frames later each has run as often as it should.
var frames = 0;
var scene = cc.Scene.create();
cc.Director.getInstance().runWithScene(scene);
scene.schedule(function () {
    if (++frames !== 3) return;
    rows.forEach(function (row) { check(row[0] + "'s callback calls", calls[row[0]] || 0, row[4]); });
    summary("render texture saves");
});
