// The entry script ends the director outside any update, right after a
// render texture wrote its file: the callback handed over to the main thread
// still runs, before the client exits.
var files = cc.FileUtils.getInstance();
files.createDirectory(files.getWritablePath());
var canvas = cc.RenderTexture.create(8, 8);
canvas.retain();
canvas.clear(0, 1, 0, 1);
canvas.saveToFile("ended.png", 1, true, function (texture, path) {
    log("saved " + path.replace(/.*\//, "") + ", whole: " + files.isFileExist(path));
    canvas.release();
});
log("ending");
cc.Director.getInstance().end();
