// The matrix converter: a matrix whose element getter throws throws to the
// caller, and the node, the director's stacks and the camera keep the
// matrices they had; so does the affine transform that a node's additional
// transform takes in a matrix's place.
require("../../script-support/check.js");
require("../conversion-errors.js");

var director = cc.Director.getInstance();
var node = new cc.Node();
var camera = cc.Camera.createOrthographic(960, 640, -1024, 1024);
var program = cc.ShaderCache.getInstance().getProgram("ShaderPositionTextureColor");
var state = cc.GLProgramState.create(program);

function identity() { return [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]; }
function scaled() {
    var m = identity();
    m[0] = 2;
    m[15] = 1;
    return m;
}

var natives = [
    ["Node.setNodeToParentTransform", function (m) { node.setNodeToParentTransform(m); },
     function () { return node.getNodeToParentTransform3D(); }],
    ["Node.setAdditionalTransform", function (m) { node.setAdditionalTransform(m); },
     function () { return node.getNodeToParentTransform3D(); }],
    ["Director.loadMatrix", function (m) { director.loadMatrix(0, m); }, function () { return director.getMatrix(0); }],
    ["Director.multiplyMatrix", function (m) { director.multiplyMatrix(0, m); },
     function () { return director.getMatrix(0); }],
    ["Camera.setAdditionalProjection", function (m) { camera.setAdditionalProjection(m); },
     function () { return camera.getProjectionMatrix(); }],
    ["GLProgramState.setUniformMat4", function (m) { state.setUniformMat4("CC_MVMatrix", m); }],
    ["GLProgram.setUniformsForBuiltins", function (m) { program.setUniformsForBuiltins(m); }],
    ["cc.math.mat4Multiply", function (m) { cc.math.mat4Multiply(identity(), m); }],
    ["cc.math.mat4MultiplyVec3", function (m) { cc.math.mat4MultiplyVec3(m, {x: 1, y: 2, z: 3}); }]
];

var rows = [];
natives.forEach(function (n) {
    [0, 15].forEach(function (index) {
        rows.push({name: n[0] + " with element " + index + " throwing", read: n[2], call: function () {
            n[1](throwing.element(scaled(), index));
        }});
    });
});
// setAdditionalTransform takes an affine transform where no matrix is given.
[["an affine transform's valueOf", function () { return {a: throwing.number(), b: 0, c: 0, d: 1, tx: 0, ty: 0}; }],
 ["a Proxy", function () { return throwing.proxy({}); }]].forEach(function (t) {
    rows.push({name: "Node.setAdditionalTransform with " + t[0], call: function () {
        node.setAdditionalTransform(t[1]());
    }, read: function () { return node.getNodeToParentTransform3D(); }});
});
checkConversionErrors(rows);

// Plain matrices still convert as before.
node.setNodeToParentTransform(scaled());
check("a plain matrix", node.getNodeToParentTransform3D()[0], 2);
checkThrows("an element that is no number", function () {
    var m = identity();
    m[3] = "x";
    node.setNodeToParentTransform(m);
}, "not supported type in matrix");
summary("errors-in-matrices");
