// The director restarts the script environment once; the game that runs
// after it draws (its clear colour is checked in the captured last frame).
var director = cc.Director.getInstance();
var view = director.getOpenGLView();
if (view.getViewName() !== "restarted") {
    view.setViewName("restarted");
    director.setClearColor({r: 255, g: 0, b: 0, a: 255});
    log("restarting");
    director.restart();
} else {
    director.setClearColor({r: 0, g: 255, b: 0, a: 255});
    log("running after the restart");
    log(cc.ShaderCache.getInstance().getProgram("ShaderPositionColor") instanceof cc.GLProgram ?
        "built-in programs are back" : "FAIL no built-in programs");
}
