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

// name, the arguments after it ("cb" stands for a fresh callback), result,
// what the file holds, and how many calls its callback gets.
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
];
rows.forEach(function (row) {
    var args = [row[0]].concat(row[1].map(function (a) { return a === "cb" ? counter(row[0]) : a; }));
    check("saveToFile(" + row[0] + ", " + row[1].join(", ") + ")", canvas.saveToFile.apply(canvas, args), row[2]);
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
