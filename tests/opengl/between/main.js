// A GLNode drawn between two sprites of one texture (by global z) draws a
// quad with a texture and a program of its own and leaves GL changed behind
// it: another program in use, its texture bound on unit 0, unit 1 active,
// blending that keeps only what is there, its buffer bound and an
// attribute array enabled. The sprite after it still draws right.
require("../../script-support/check.js");
require("../gl-support.js");

var director = cc.Director.getInstance();
director.setClearColor({r: 0, g: 0, b: 0, a: 255});

function sprite(x, z) {
    var made = cc.Sprite.create("quarters.png");
    made.getTexture().setAliasTexParameters();
    made.setScale(50);
    made.setPosition(x, 320);
    made.setGlobalZOrder(z);
    return made;
}

var textured = linkedProgram(
    "attribute vec2 a_position; uniform mat4 u_matrix;" +
    " void main() { gl_Position = u_matrix * vec4(a_position, 0.0, 1.0); }",
    "precision mediump float; uniform sampler2D u_picture;" +
    " void main() { gl_FragColor = texture2D(u_picture, vec2(0.5, 0.5)); }");
check("the textured program links", gl._getProgramParameter(textured, gl.LINK_STATUS), 1);
var matrixAt = gl._getUniformLocation(textured, "u_matrix");
var pictureAt = gl._getUniformLocation(textured, "u_picture");
log("uniform names printed");

var yellow = gl._createTexture();
gl._bindTexture(gl.TEXTURE_2D, yellow);
gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
gl._texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 1, 1, 0, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array([255, 255, 0, 255]));
var square = floatBuffer([-40, -40, 40, -40, -40, 40, 40, 40]);

var painter = new cc.GLNode();
painter.setPosition(450, 320);
painter.setGlobalZOrder(1);
painter.drawn = 0;
painter.draw = function () {
    this.drawn++;
    gl._useProgram(textured);
    gl.uniformMatrix4fv(matrixAt, false, nodeToClip());
    gl.uniform1i(pictureAt, 0);
    gl.activeTexture(gl.TEXTURE0);
    gl._bindTexture(gl.TEXTURE_2D, yellow);
    gl.enable(gl.BLEND);
    gl.blendFunc(gl.ONE, gl.ZERO);
    gl._bindBuffer(gl.ARRAY_BUFFER, square);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    // What it leaves behind.
    gl.blendFunc(gl.ZERO, gl.ONE);
    gl.activeTexture(gl.TEXTURE1);
};

var scene = cc.Scene.create();
scene.addChild(sprite(200, 0));
scene.addChild(painter);
scene.addChild(sprite(700, 2));
scene.schedule(function () {
    if (director.getTotalFrames() === 2) {
        check("the painter drew in each frame", painter.drawn, 2);
        summary("gl between sprites");
    }
}, 0);
director.runWithScene(scene);
