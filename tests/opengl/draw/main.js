// GLNodes drawing triangles with a program and a buffer of their own at
// their place in the scene: one moves with its parent, one is removed and
// stops drawing, and one reads back inside "draw" what the first drew.
// The fourth frame is captured.
require("../../script-support/check.js");
require("../gl-support.js");

var director = cc.Director.getInstance();
director.setClearColor({r: 0, g: 0, b: 102, a: 255});

var flat = flatProgram();
var locations = {matrix: gl._getUniformLocation(flat, "u_matrix"), colour: gl._getUniformLocation(flat, "u_colour")};
log("uniform names printed");
check("the flat program links", gl._getProgramParameter(flat, gl.LINK_STATUS), 1);
var triangle = floatBuffer([-50, -50, 50, -50, 0, 50]);
gl._bindBuffer(gl.ARRAY_BUFFER, 0);

// Where each draw found the model-view matrix: its translation.
function translationNow() {
    var matrix = director.getMatrix(0);
    return matrix[12] + "," + matrix[13];
}

function triangleNode(colour) {
    var node = new cc.GLNode();
    node.places = [];
    node.draw = function () {
        this.places.push(translationNow());
        drawTriangle(flat, triangle, colour, locations);
    };
    return node;
}

var scene = cc.Scene.create();
var parent = new cc.Node();
var red = triangleNode([1, 0, 0, 1]);
red.setPosition(200, 200);
parent.addChild(red);
scene.addChild(parent);

var gone = triangleNode([0, 1, 0, 1]);
gone.setPosition(700, 450);
scene.addChild(gone);

// Drawn after the red triangle: reads a pixel inside it, in window pixels
// (the design size is the frame size).
var reader = new cc.GLNode();
reader.seen = [];
reader.draw = function () {
    var at = parent.getPosition(), offset = red.getPosition();
    var pixel = new Uint8Array(4);
    gl.readPixels(at.x + offset.x, at.y + offset.y - 10, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    this.seen.push(Array.prototype.join.call(pixel));
    this.shortRead = thrown(function () {
        gl.readPixels(0, 0, 2, 2, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(15));
    });
};
scene.addChild(reader);

// A node without "draw" queues its command and nothing happens.
scene.addChild(new cc.GLNode());

var matrixOutside = [];
scene.schedule(function () {
    var frame = director.getTotalFrames();
    matrixOutside.push(translationNow());
    if (frame === 1) {
        parent.setPosition(300, 100);
        gone.removeFromParent();
    }
    if (frame === 3) report();
}, 0);

function report() {
    check("the red node's transform in each draw", red.places.join(" "), "200,200 500,300 500,300");
    check("the removed node drew only while in the scene", gone.places.join(" "), "700,450");
    check("readPixels inside draw sees the red triangle", reader.seen.join(" "),
          "255,0,0,255 255,0,0,255 255,0,0,255");
    check("a short view for readPixels", reader.shortRead, "Error processing arguments");
    check("outside the commands the model-view matrix is the director's",
          matrixOutside.every(function (m) { return m === "0,0"; }), true);
    summary("gl draw");
}

director.runWithScene(scene);
