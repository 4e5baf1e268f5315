require("../../script-support/check.js");

var director = cc.Director.getInstance();

// ---- director ----
check("getInstance gives one object", cc.Director.getInstance() === director, true);
check("no running scene before one runs", director.getRunningScene(), null);
checkThrows("replaceScene without argument", function () { director.replaceScene(); },
            "js_cocos2dx_Director_replaceScene : wrong number of arguments: 0, was expecting 1");
checkThrows("replaceScene with null", function () { director.replaceScene(null); },
            "js_cocos2dx_Director_replaceScene : Error processing arguments");
checkThrows("replaceScene with a plain object", function () { director.replaceScene({}); },
            "Invalid Native Object");
checkThrows("loadMatrix with a number", function () { director.loadMatrix(0, 5); },
            "js_cocos2dx_Director_loadMatrix : Error processing arguments");
var moved = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1];
director.loadMatrix(0, moved);
director.popMatrix(0);
director.popMatrix(0);
check("the last matrix is never popped", director.getMatrix(0)[12], 5);
director.pushMatrix(9);
check("an unknown stack reads as the identity", director.getMatrix(9)[12], 0);
director.loadIdentityMatrix(0);
director.setProjection(7);
check("an unknown projection is ignored", director.getZEye() > 0, true);
var size = director.getWinSize();
var gl = director.convertToGL({x: 10, y: 20});
check("convertToGL flips y", Math.round(gl.y), size.height - 20);
var ui = director.convertToUI(gl);
check("convertToUI goes back", Math.round(ui.x) + "," + Math.round(ui.y), "10,20");
director.setContentScaleFactor(-2);
check("a negative content scale is ignored", director.getContentScaleFactor(), 1);

// ---- view ----
var view = director.getOpenGLView();
check("the view is a GLView", view instanceof cc.GLView, true);
check("getGLContextAttrs", cc.GLView.getGLContextAttrs(), null);
checkThrows("setGLContextAttrs with an object", function () { cc.GLView.setGLContextAttrs({}); },
            "js_cocos2dx_GLView_setGLContextAttrs : Error processing arguments");
checkThrows("setGLContextAttrs without argument", function () { cc.GLView.setGLContextAttrs(); },
            "js_cocos2dx_GLView_setGLContextAttrs : wrong number of arguments");
checkThrows("setDesignResolutionSize with NaN", function () { view.setDesignResolutionSize(960, NaN, 2); },
            "js_cocos2dx_GLView_setDesignResolutionSize : Error processing arguments");
checkThrows("setDesignResolutionSize with two", function () { view.setDesignResolutionSize(960, 640); },
            "js_cocos2dx_GLView_setDesignResolutionSize : wrong number of arguments: 2, was expecting 3");
view.setDesignResolutionSize(960, 640, "2");
check("policy from a string", view.getResolutionPolicy(), 2);
view.setViewName(5);
check("view name from a number", view.getViewName(), "5");
check("the view has a context", view.isOpenGLReady(), true);

// ---- programs and the cache ----
var cache = cc.ShaderCache.getInstance();
check("a built-in program", cache.getProgram("ShaderPositionTextureColor") instanceof cc.GLProgram, true);
check("no program under an unknown key", cache.getProgram("nothing"), null);
var own = new cc.ShaderCache();
check("a new cache is another object", own !== cache, true);
check("a new cache is empty", own.getProgram("ShaderPositionColor"), null);
checkThrows("addProgram with null", function () { own.addProgram(null, "k"); },
            "js_cocos2dx_GLProgramCache_addGLProgram : Error processing arguments");
checkThrows("addProgram with a plain object", function () { own.addProgram({}, "k"); }, "Invalid Native Object");

var vertex = "attribute vec4 a_position; void main() { gl_Position = CC_MVPMatrix * a_position; }";
var fragment = "precision mediump float; uniform float u_value; uniform vec4 u_colour;" +
               " void main() { gl_FragColor = u_colour * u_value; }";
var program = new cc.GLProgram();
check("initWithString", program.initWithString(vertex, fragment), true);
check("link", program.link(), true);
check("a GL program name", program.getProgram() > 0, true);
check("getUniform gives null", program.getUniform("u_value"), null);
check("getVertexAttrib gives null", program.getVertexAttrib("a_position"), null);
var location = program.getUniformLocation("u_value");
check("a uniform location", location >= 0, true);
program.setUniformLocationF32(location, 0.25);
program.setUniformLocationF32(location);
checkThrows("setUniformsForBuiltins with a number", function () { program.setUniformsForBuiltins(5); },
            "js_cocos2dx_GLProgram_setUniformsForBuiltins : wrong number of arguments");
checkThrows("setUniformLocationI32 with three", function () { program.setUniformLocationI32(1, 2, 3); },
            "js_cocos2dx_GLProgram_setUniformLocationWith1i : wrong number of arguments: 3, was expecting 2");
checkThrows("setUniformLocationWith2f with NaN", function () { program.setUniformLocationWith2f(location, NaN, 1); },
            "js_cocos2dx_GLProgram_setUniformLocationWith2f : Error processing arguments");
checkThrows("getProgram with an argument", function () { program.getProgram(1); },
            "wrong number of arguments: 1, was expecting 0");
checkThrows("create with one file", function () { cc.GLProgram.create("a.vsh"); },
            "wrong number of arguments: 1, was expecting 2");
check("create with missing files still gives a program",
      cc.GLProgram.create("missing.vsh", "missing.fsh") instanceof cc.GLProgram, true);

// ---- program state ----
var state = cc.GLProgramState.create(program);
check("the state's program", state.getGLProgram() === program, true);
check("uniform count", state.getUniformCount(), 2);
state.setUniformFloat("u_value", 0.5);
checkThrows("setUniformFloat with NaN", function () { state.setUniformFloat(2, NaN); },
            "js_cocos2dx_GLProgramState_setUniformFloat : wrong number of arguments");
state.setUniformVec4("u_colour", {x: 1, y: 0, z: 0, w: 1});
checkThrows("setUniformVec4 with one", function () { state.setUniformVec4("u_colour"); },
            "js_cocos2dx_GLProgramState_setUniformVec4 : wrong number of arguments: 1, was expecting 2");
checkThrows("setVertexAttribPointer with a negative offset",
            function () { state.setVertexAttribPointer("a_position", 2, 0x1406, 0, 8, -4); },
            "js_cocos2dx_GLProgramState_setVertexAttribPointer : Error processing arguments");
checkThrows("setVertexAttribPointer with a fraction",
            function () { state.setVertexAttribPointer("a_position", 2, 0x1406, 0, 8, 1.5); },
            "js_cocos2dx_GLProgramState_setVertexAttribPointer : Error processing arguments");
state.setVertexAttribPointer("a_position", 2, 0x1406, 0, 8, 0);
var seen = [];
state.setUniformCallback("u_value", function (p, u) {
    seen.push((this === state) + " " + (p === program) + " " + u + " " + arguments.length);
});
state.setVertexAttribCallback("a_position", function (a) { seen.push("attribute " + a + " " + arguments.length); });
state.apply(moved);
check("callbacks during apply", seen.join("; "), "attribute null 1; true true null 2");
state.setUniformCallback("u_value", 5);
state.apply(moved);
check("a callback installed as a non-function is never called", seen.slice(2).join("; "), "attribute null 1");
checkThrows("new GLProgramState", function () { new cc.GLProgramState(); },
            "Constructor for the requested class is not available, please refer to the API reference.");
cc.glEnableVertexAttribs(0);
checkThrows("glEnableVertexAttribs without argument", function () { cc.glEnableVertexAttribs(); },
            "wrong number of arguments: 0, was expecting 1");


// ---- destroying the engine's cache ----
cc.ShaderCache.destroyInstance();
checkThrows("the old cache is gone", function () { cache.getProgram("ShaderPositionColor"); },
            "js_cocos2dx_GLProgramCache_getGLProgram : Invalid Native Object");
check("getInstance gives a new cache", cc.ShaderCache.getInstance() !== cache, true);
check("states keep their programs", state.getGLProgram() instanceof cc.GLProgram, true);

director.setClearColor({r: 255, g: 0, b: 0, a: 255});
summary("render bindings");
