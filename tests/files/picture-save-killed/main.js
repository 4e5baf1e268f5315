// Saves one large picture of noise over and over, until the test kills the
// client: ref.png, saved once before the line that tells the test to aim, is
// what every save writes.
var fu = cc.FileUtils.getInstance();
var folder = fu.getWritablePath() + "saves/";
fu.createDirectory(folder);
var size = 512;
var cell = 2;
var seed = 1;
function next() {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return (seed >> 8) & 255;
}
var noise = cc.DrawNode.create();
for (var y = 0; y < size; y += cell) {
    for (var x = 0; x < size; x += cell) {
        noise.drawSolidRect({x: x, y: y}, {x: x + cell, y: y + cell}, {r: next(), g: next(), b: next(), a: 255});
    }
}
var canvas = cc.RenderTexture.create(size, size);
canvas.begin();
noise.visit();
canvas.end();
if (!canvas.saveToFile("saves/ref.png", 1, true)) log("FAIL the reference was not saved");
if (!canvas.saveToFile("saves/shot.png", 1, true)) log("FAIL the first save failed");
log("writing " + folder + "shot.png");
for (;;) {
    if (!canvas.saveToFile("saves/shot.png", 1, true)) log("FAIL a save failed");
}
