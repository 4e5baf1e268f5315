// The "gl" functions as scripts call them: the namespace, argument counts
// and kinds, shaders and programs, uniforms read back by their type, pixel
// uploads read back through a framebuffer, and hostile calls (short views,
// attribute pointers without a buffer, other packing parameters) that fail
// cleanly. Then GLNodes whose "draw" throws or whose command outlives the
// script's hold on them.
require("../../script-support/check.js");
require("../gl-support.js");

var director = cc.Director.getInstance();

// ---- the namespace ----
var names = Object.keys(gl).filter(function (name) { return typeof gl[name] === "function"; });
check("127 functions", names.length, 127);
check("getSupportedExtensions comes first", names[0], "getSupportedExtensions");
check("bufferData's length", gl.bufferData.length, 4);
check("_deleteBuffer's length", gl._deleteBuffer.length, 2);
check("_getActiveAttrib's length", gl._getActiveAttrib.length, 7);
var extensions = gl.getSupportedExtensions();
check("the extensions are names", extensions.length > 10 && extensions.every(function (name) {
    return typeof name === "string" && name.length > 0 && name.indexOf(" ") < 0;
}), true);

// ---- argument counts ----
var countRows = [
    ["clear without arguments", function () { gl.clear(); }],
    ["clear with two", function () { gl.clear(0, 1); }],
    ["finish with one", function () { gl.finish(1); }],
    ["bufferData with its GL count of 4", function () { gl.bufferData(gl.ARRAY_BUFFER, new Uint8Array(1), gl.STATIC_DRAW, 0); }],
    ["uniformMatrix4fv with 4", function () { gl.uniformMatrix4fv(0, 1, false, new Float32Array(16)); }],
    ["_createTexture with one", function () { gl._createTexture(1); }],
    ["_deleteBuffer with two", function () { gl._deleteBuffer(1, 2); }],
    ["_getProgramParameter with one", function () { gl._getProgramParameter(1); }],
    ["getSupportedExtensions with one", function () { gl.getSupportedExtensions(1); }],
];
countRows.forEach(function (row) { checkThrows(row[0], row[1], "Invalid number of arguments"); });
checkThrows("getTexParameter with one", function () { gl.getTexParameter(gl.TEXTURE_2D); },
            "JSB_glGetTexParameterfv: Invalid number of arguments");
checkThrows("_getUniform with three", function () { gl._getUniform(1, 2, 3); },
            "JSB_glGetUniformfv: Invalid number of arguments");

// ---- argument kinds ----
var buffer = gl._createBuffer();
check("a new buffer name", buffer > 0, true);
gl._bindBuffer(gl.ARRAY_BUFFER, buffer);
check("isBuffer gives 1, not true", gl.isBuffer(buffer), 1);
check("isBuffer of a name never made gives 0, not false", gl.isBuffer(99999), 0);
gl.enable(gl.SCISSOR_TEST);
check("isEnabled", gl.isEnabled(gl.SCISSOR_TEST), 1);
gl.disable("3089");
check("a numeric string for an enum", gl.isEnabled(gl.SCISSOR_TEST), 0);
var kindRows = [
    ["NaN for a float", function () { gl.clearColor(0, NaN, 0, 1); }, "Error processing arguments"],
    ["letters for a float", function () { gl.lineWidth("wide"); }, "Error processing arguments"],
    ["letters for an int", function () { gl.clearStencil("forty"); }, "Error processing arguments"],
    ["a Float64Array for a Float32Array", function () { gl.uniform4fv(0, 1, new Float64Array(4)); },
     "TypedArray type different than expected type"],
    ["a number for data", function () { gl.bufferData(gl.ARRAY_BUFFER, 16, gl.STATIC_DRAW); },
     "Not an ArrayBufferView object"],
    ["a number for drawElements' indices", function () { gl.drawElements(gl.TRIANGLES, 3, gl.UNSIGNED_SHORT, 0); },
     "Not an ArrayBufferView object"],
    ["a plain object for data", function () { gl.bufferData(gl.ARRAY_BUFFER, {}, gl.STATIC_DRAW); },
     "Not an ArrayBufferView object"],
];
kindRows.forEach(function (row) { checkThrows(row[0], row[1], row[2]); });
gl.lineWidth("2");
gl.clearStencil("42");
check("numeric strings convert", true, true);
gl.lineWidth(1);
gl.clearStencil(0);
gl.getError();
gl.bufferData(gl.ARRAY_BUFFER, new DataView(new ArrayBuffer(8)), gl.STATIC_DRAW);
gl.bufferSubData(gl.ARRAY_BUFFER, 4, new Uint8Array([1, 2, 3, 4]));
check("a DataView is data", gl.getError(), 0);
gl._deleteBuffer(buffer);
check("a deleted buffer", gl.isBuffer(buffer), 0);

// ---- shaders and programs ----
var vertexSource = "attribute vec4 a_position; void main() { gl_Position = a_position; }";
var longName = "u_a_uniform_name_longer_than_every_attribute_name";
var fragmentSource =
    "precision mediump float;\n" +
    "uniform float u_list[4]; uniform int u_count; uniform ivec3 u_triple; uniform float u_scale;\n" +
    "uniform mat3 u_turn; uniform sampler2D u_picture; uniform vec4 " + longName + ";\n" +
    "void main() {\n" +
    "  float sum = u_list[0] + u_list[3] + float(u_count + u_triple.x + u_triple.y + u_triple.z) + u_scale;\n" +
    "  gl_FragColor = vec4(sum, u_turn[0][0], texture2D(u_picture, vec2(0.5)).r, 1.0) + " + longName + ";\n" +
    "}\n";
var vertex = compiledShader(gl.VERTEX_SHADER, vertexSource);
var fragment = compiledShader(gl.FRAGMENT_SHADER, fragmentSource);
check("an unversioned vertex shader compiles", gl._getShaderParameter(vertex, gl.COMPILE_STATUS), 1);
check("an unversioned source with precision qualifiers compiles",
      gl._getShaderParameter(fragment, gl.COMPILE_STATUS), 1);
check("a compiled shader's empty log", gl._getShaderInfoLog(vertex), "");
var program = gl._createProgram();
check("a new program's empty log", gl._getProgramInfoLog(program), "");
gl._attachShader(program, vertex);
gl._attachShader(program, fragment);
gl._bindAttribLocation(program, 0, "a_position");
gl._linkProgram(program);
check("the program links", gl._getProgramParameter(program, gl.LINK_STATUS), 1);
check("a status is a number", gl._getProgramParameter(program, gl.LINK_STATUS) === true, false);
check("the attached shaders", gl._getAttachedShaders(program).sort().join(), [vertex, fragment].sort().join());
// The vertex shader went to GLSL ES with the fragment shader, which needs it
// for its precision qualifiers: the source has the version line in front.
check("the vertex shader's source", gl._getShaderSource(vertex).slice(-vertexSource.length), vertexSource);
check("the attribute", JSON.stringify(gl._getActiveAttrib(program, 0)),
      JSON.stringify({size: 1, type: 0x8B52, name: "a_position"}));
check("an attribute index out of range", JSON.stringify(gl._getActiveAttrib(program, 7)),
      JSON.stringify({size: -1, type: -1, name: ""}));
var active = gl._getActiveUniform(program, 0);
check("an active uniform's own properties", Object.keys(active).join(), "size,type,name");
var indexOf = {};
for (var index = 0; index < 7; index++) indexOf[gl._getActiveUniform(program, index).name] = index;
check("the long uniform name comes whole", indexOf[longName] !== undefined, true);

var broken = compiledShader(gl.FRAGMENT_SHADER, "void main() { oops }");
check("a broken shader does not compile", gl._getShaderParameter(broken, gl.COMPILE_STATUS), 0);
check("a broken shader's log", gl._getShaderInfoLog(broken).length > 0, true);
check("a broken shader keeps its source", gl._getShaderSource(broken), "void main() { oops }");
var unlinked = gl._createProgram();
gl._attachShader(unlinked, broken);
gl._linkProgram(unlinked);
check("a program of a broken shader does not link", gl._getProgramParameter(unlinked, gl.LINK_STATUS), 0);
check("its log", gl._getProgramInfoLog(unlinked).length > 0, true);
gl._deleteProgram(unlinked);
gl._deleteShader(broken);
check("an unknown parameter gives 0", gl._getShaderParameter(vertex, 0x1234), 0);

// ---- uniforms read back by their type ----
gl._useProgram(program);
var at = {};
["u_list", "u_list[2]", "u_count", "u_triple", "u_scale", "u_turn", "u_picture", longName].forEach(function (name) {
    at[name] = gl._getUniformLocation(program, name);
});
log("uniform names printed");
check("locations differ from indices", at.u_triple !== indexOf.u_triple || at.u_turn !== indexOf.u_turn, true);
gl.uniform1fv(at.u_list, 4, new Float32Array([1, 2, 3, 4]));
gl.uniform1i(at.u_count, 7);
gl.uniform3i(at.u_triple, 1, 2, 3);
gl.uniform1f(at.u_scale, 0.5);
gl.uniformMatrix3fv(at.u_turn, 256, new Float32Array([0, 1, 2, 3, 4, 5, 6, 7, 8]));
gl.uniform4fv(at[longName], 1, [0.25, 0.5, 0.75, 1]);
function values(array) { return array.constructor.name + " " + Array.prototype.join.call(array); }
var uniformRows = [
    ["an int", at.u_count, "Int32Array 7"],
    ["an ivec3", at.u_triple, "Int32Array 1,2,3"],
    ["a float", at.u_scale, "Float32Array 0.5"],
    ["an array element", at["u_list[2]"], "Float32Array 3"],
    ["a mat3 (a transpose flag of 256 is 0)", at.u_turn, "Float32Array 0,1,2,3,4,5,6,7,8"],
    ["a vec4 set from a plain array", at[longName], "Float32Array 0.25,0.5,0.75,1"],
];
uniformRows.forEach(function (row) { check("_getUniform of " + row[0], values(gl._getUniform(program, row[1])), row[2]); });
checkThrows("_getUniform of a sampler", function () { gl._getUniform(program, at.u_picture); },
            "JSB_glGetUniformfv: Uniform Type not supported");
checkThrows("_getUniform of no uniform", function () { gl._getUniform(program, 999); },
            "JSB_glGetUniformfv: Uniform Type not supported");
checkThrows("_getUniform with a word", function () { gl._getUniform(program, "x"); },
            "JSB_glGetUniformfv: Error processing arguments");

// ---- pixels: uploads read back through a framebuffer ----
var texture = gl._createTexture();
check("a new texture name", texture > 0, true);
gl._bindTexture(gl.TEXTURE_2D, texture);
gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, "9728");
check("getTexParameter", gl.getTexParameter(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER), gl.NEAREST);
checkThrows("getTexParameter with a word", function () { gl.getTexParameter(gl.TEXTURE_2D, "x"); },
            "JSB_glGetTexParameterfv: Error processing arguments");
gl._texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 2, 2, 0, gl.RGBA, gl.UNSIGNED_BYTE,
               new Uint8Array([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16]));
var framebuffer = gl._createFramebuffer();
gl._bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
check("a texture framebuffer is complete", gl.checkFramebufferStatus(gl.FRAMEBUFFER), gl.FRAMEBUFFER_COMPLETE);
function readBack(width, height) {
    var pixels = new Uint8Array(width * height * 4);
    gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    return Array.prototype.join.call(pixels);
}
check("_texImage2D uploads", readBack(2, 2), "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
gl._texSubImage2D(gl.TEXTURE_2D, 0, 1, 1, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array([9, 9, 9, 9]));
check("_texSubImage2D replaces one pixel", readBack(2, 2), "1,2,3,4,5,6,7,8,9,10,11,12,9,9,9,9");
gl.pixelStorei(gl.UNPACK_ROW_LENGTH, 100);
gl._texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, 2, 2, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(16));
check("pixelStorei passes no other packing parameter", readBack(2, 2), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
gl._texImage2D(gl.TEXTURE_2D, 0, gl.RGB, 3, 1, 0, gl.RGB, gl.UNSIGNED_BYTE,
               new Uint8Array([10, 20, 30, 40, 50, 60, 70, 80, 90]));
check("an RGB row of 9 bytes at alignment 1", readBack(3, 1), "10,20,30,255,40,50,60,255,70,80,90,255");
gl.pixelStorei(gl.UNPACK_ALIGNMENT, 4);
checkThrows("3 RGB rows of 9 bytes at alignment 4 need 33", function () {
    gl._texImage2D(gl.TEXTURE_2D, 0, gl.RGB, 3, 3, 0, gl.RGB, gl.UNSIGNED_BYTE, new Uint8Array(27));
}, "Error processing arguments");
gl.pixelStorei(gl.PACK_ALIGNMENT, 8);
checkThrows("a read of 2 RGB rows of 3 at pack alignment 8 needs 11", function () {
    gl.readPixels(0, 0, 1, 2, gl.RGB, gl.UNSIGNED_BYTE, new Uint8Array(10));
}, "Error processing arguments");
gl.pixelStorei(gl.PACK_ALIGNMENT, 4);
if (extensions.indexOf("GL_EXT_texture_compression_s3tc") >= 0) {
    // One DXT1 block: colour 0 pure red (RGB 565), every texel index 0.
    gl.getError();
    gl.compressedTexImage2D(gl.TEXTURE_2D, 0, gl.COMPRESSED_RGB_S3TC_DXT1, 4, 4, 0, 8,
                            new Uint8Array([0x00, 0xF8, 0, 0, 0, 0, 0, 0]));
    check("a compressed upload of one block", gl.getError(), 0);
} else {
    log("no S3TC: the compressed upload is not drawn");
}
gl._bindFramebuffer(gl.FRAMEBUFFER, 0);
gl._deleteFramebuffer(framebuffer);

// ---- hostile calls: short views and pointers GL would follow ----
var sizeRows = [
    ["readPixels", function () { gl.readPixels(0, 0, 2, 2, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(15)); }],
    ["_texImage2D", function () {
        gl._texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 2, 2, 0, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(15));
    }],
    ["_texSubImage2D", function () {
        gl._texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, 2, 2, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(15));
    }],
    ["_texImage2D of an unknown type", function () {
        gl._texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 1, 1, 0, gl.RGBA, 0x1234, new Uint8Array(64));
    }],
    ["compressedTexImage2D", function () {
        gl.compressedTexImage2D(gl.TEXTURE_2D, 0, gl.COMPRESSED_RGB_S3TC_DXT1, 4, 4, 0, 8, new Uint8Array(4));
    }],
    ["compressedTexImage2D with a negative size", function () {
        gl.compressedTexImage2D(gl.TEXTURE_2D, 0, gl.COMPRESSED_RGB_S3TC_DXT1, 4, 4, 0, -1, new Uint8Array(4));
    }],
    ["compressedTexSubImage2D", function () {
        gl.compressedTexSubImage2D(gl.TEXTURE_2D, 0, 0, 0, 4, 4, gl.COMPRESSED_RGB_S3TC_DXT1, 8, new Uint8Array(4));
    }],
    ["uniform4fv of two vectors", function () { gl.uniform4fv(at[longName], 2, new Float32Array(4)); }],
    ["uniform3iv", function () { gl.uniform3iv(at.u_triple, 1, new Int32Array(2)); }],
    ["uniform1iv with a negative count", function () { gl.uniform1iv(at.u_count, -1, new Int32Array(1)); }],
    ["uniform1fv with a huge count", function () { gl.uniform1fv(at.u_list, 2147483647, new Float32Array(4)); }],
    ["uniformMatrix4fv", function () { gl.uniformMatrix4fv(at.u_turn, false, new Float32Array(15)); }],
    ["uniformMatrix3fv", function () { gl.uniformMatrix3fv(at.u_turn, false, [1, 2, 3]); }],
    ["vertexAttrib4fv", function () { gl.vertexAttrib4fv(0, new Float32Array(3)); }],
    ["drawElements", function () { gl.drawElements(gl.TRIANGLES, 4, gl.UNSIGNED_SHORT, new Uint16Array(3)); }],
    ["vertexAttribPointer without an array buffer", function () {
        gl._bindBuffer(gl.ARRAY_BUFFER, 0);
        gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 4096);
    }],
];
sizeRows.forEach(function (row) { checkThrows(row[0] + " refused", row[1], "Error processing arguments"); });
check("the uniforms are as they were", values(gl._getUniform(program, at.u_triple)), "Int32Array 1,2,3");

var indices = gl._createBuffer();
gl._bindBuffer(gl.ELEMENT_ARRAY_BUFFER, indices);
checkThrows("drawElements with an element buffer bound", function () {
    gl.drawElements(gl.TRIANGLES, 3, gl.UNSIGNED_SHORT, new Uint16Array(3));
}, "Error processing arguments");
gl._bindBuffer(gl.ELEMENT_ARRAY_BUFFER, 0);
gl._deleteBuffer(indices);
var vertices = floatBuffer([0, 0, 0, 1, 1, 0]);
checkThrows("vertexAttribPointer with a negative offset", function () {
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, -8);
}, "Error processing arguments");
gl._bindBuffer(gl.ARRAY_BUFFER, 0);
// Attribute 1 was pointed at client memory by the engine or never set: the
// draws that follow read no memory of it.
gl.enableVertexAttribArray(1);
gl.drawArrays(gl.TRIANGLES, 0, 3);
gl.drawElements(gl.TRIANGLES, 3, gl.UNSIGNED_BYTE, new Uint8Array([0, 1, 2]));
gl.disableVertexAttribArray(1);
check("draws after the refused pointer", true, true);
gl._useProgram(0);

// ---- GLNodes that misbehave ----
checkThrows("new cc.GLNode(1)", function () { new cc.GLNode(1); }, "wrong number of arguments: 1, was expecting 0");

var scene = cc.Scene.create();
var thrower = new cc.GLNode();
thrower.calls = 0;
thrower.draw = function () {
    this.calls++;
    director.loadMatrix(0, [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 77, 0, 0, 1]);
    director.pushMatrix(0);
    director.pushMatrix(0);
    throw new Error("draw fails in frame " + director.getTotalFrames());
};
scene.addChild(thrower);

// The first node lets go of the second while the second's command waits in
// the queue; the second still draws this frame, then is gone.
var victim = new cc.GLNode();
var victimCalls = 0, victimCallsThen = -1;
victim.draw = function () { victimCalls++; };
var killer = new cc.GLNode();
killer.draw = function () {
    if (!victim) return;
    victim.removeFromParent();
    victim = null;
    victimCallsThen = victimCalls;
};
scene.addChild(killer);
scene.addChild(victim);

// A node visited by hand and never added: its command runs in the frame.
var loose = 0, visitedOne = false;
scene.schedule(function () {
    if (!visitedOne) {
        visitedOne = true;
        var visited = new cc.GLNode();
        visited.draw = function () { loose++; };
        visited.visit();
    }
    if (director.getTotalFrames() === 3) {
        check("a throwing draw is called again every frame", thrower.calls, 3);
        check("the matrix stack is as it was", director.getMatrix(0)[12], 0);
        check("a node let go of while queued drew once", victimCalls + " " + victimCallsThen, "1 0");
        check("a node visited by hand drew once", loose, 1);
        summary("gl calls");
    }
}, 0);
director.runWithScene(scene);
