require("../../script-support/check.js");

// Every expectation is computed here from the formulas, in single precision.
var F = Math.fround;
function P(x, y) { return { x: x, y: y }; }
function V(x, y, z) { return { x: x, y: y, z: z }; }
function fp(p) { return P(F(p.x), F(p.y)); }
function add(a, b) { return F(a + b); }
function sub(a, b) { return F(a - b); }
function mul(a, b) { return F(a * b); }
function div(a, b) { return F(a / b); }
function dot(a, b) { return add(mul(a.x, b.x), mul(a.y, b.y)); }
function same(got, want) {
    return Object.keys(want).every(function (k) {
        return got[k] === want[k] || (got[k] !== got[k] && want[k] !== want[k]);
    });
}
function checkPoint(name, got, want) { check(name, same(got, want) ? "same" : show(got), "same"); }

var a = fp(P(1.1, -2.7)), b = fp(P(3.3, 0.45)), zero = P(0, 0);
var pointCases = [
    ["pAdd", [a, b], P(add(a.x, b.x), add(a.y, b.y))],
    ["pSub", [a, b], P(sub(a.x, b.x), sub(a.y, b.y))],
    ["pNeg", [a], P(-a.x, -a.y)],
    ["pMult", [a, 0.3], P(mul(a.x, F(0.3)), mul(a.y, F(0.3)))],
    ["pMidpoint", [a, b], P(div(add(a.x, b.x), 2), div(add(a.y, b.y), 2))],
    ["pPerp", [a], P(-a.y, a.x)],
    ["pRPerp", [a], P(a.y, -a.x)],
    ["pProject", [a, b], (function () { var s = div(dot(a, b), dot(b, b)); return P(mul(b.x, s), mul(b.y, s)); })()],
    ["pProject onto zero", [a, zero], P(NaN, NaN), "pProject"],
    ["pRotate", [a, b], P(sub(mul(a.x, b.x), mul(a.y, b.y)), add(mul(a.x, b.y), mul(a.y, b.x)))],
    ["pNormalize", [a], (function () { var n = F(Math.sqrt(dot(a, a))); return P(div(a.x, n), div(a.y, n)); })()],
    ["pNormalize of zero", [zero], P(0, 0), "pNormalize"],
    ["pClamp", [P(5, -5), P(0, 0), P(2, 2)], P(2, 0)],
    ["pClamp with bounds swapped", [P(1.5, 9), P(2, 3), P(1, 1)], P(1.5, 3), "pClamp"],
    ["pAdd with a missing y", [P(1, 2), { x: 3 }], P(4, NaN), "pAdd"],
];
pointCases.forEach(function (c) { checkPoint(c[0], cc[c[3] || c[0]].apply(null, c[1]), c[2]); });

var numberCases = [
    ["pDot", [a, b], dot(a, b)],
    ["pDot of (1, 2) and (3, 4)", [P(1, 2), P(3, 4)], 11, "pDot"],
    ["pCross", [P(1, 0), P(0, 1)], 1],
    ["pCross reversed", [P(0, 1), P(1, 0)], -1, "pCross"],
    ["pCross of floats", [a, b], sub(mul(a.x, b.y), mul(a.y, b.x)), "pCross"],
    ["pLengthSQ", [P(3, 4)], 25],
    ["pLength", [P(3, 4)], 5],
    ["pLength of floats", [a], F(Math.sqrt(dot(a, a))), "pLength"],
    ["pDistanceSQ", [a, b], (function () { var d = P(sub(a.x, b.x), sub(a.y, b.y)); return dot(d, d); })()],
    ["pDistance", [a, b], (function () { var d = P(sub(a.x, b.x), sub(a.y, b.y)); return F(Math.sqrt(dot(d, d))); })()],
];
numberCases.forEach(function (c) { check(c[0], cc[c[3] || c[0]].apply(null, c[1]), c[2]); });

checkThrows("pAdd with one argument", function () { cc.pAdd(a); }, "wrong number of arguments: 1, was expecting 2");
checkThrows("pClamp with two", function () { cc.pClamp(a, b); }, "wrong number of arguments: 2, was expecting 3");
checkThrows("pAdd with a number", function () { cc.pAdd(a, 5); }, "Error processing arguments");

// ---- matrices and quaternions ----
var M = cc.math;
var identity = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];
var m1 = [], m2 = [];
for (var i = 0; i < 16; i++) { m1.push(i - 7); m2.push((i * 5) % 11 - 3); }
function product(x, y) {
    var r = [];
    for (var col = 0; col < 4; col++) for (var row = 0; row < 4; row++) {
        var s = 0;
        for (var k = 0; k < 4; k++) s = add(s, mul(x[k * 4 + row], y[col * 4 + k]));
        r[col * 4 + row] = s;
    }
    return r;
}
check("mat4Multiply by the identity", M.mat4Multiply(identity, m1).join(), m1.join());
check("mat4Multiply", M.mat4Multiply(m1, m2).join(), product(m1, m2).join());
var t = M.mat4CreateTranslation(V(1, 2, 3));
check("mat4CreateTranslation", t.join(), [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1].join());
check("mat4MultiplyVec3 leaves out the translation", show(M.mat4MultiplyVec3(t, V(4, 5, 6))), show(V(4, 5, 6)));
check("mat4MultiplyVec3", show(M.mat4MultiplyVec3(m1, V(1, 2, 3))),
      show(V(add(add(m1[0], mul(2, m1[4])), mul(3, m1[8])), add(add(m1[1], mul(2, m1[5])), mul(3, m1[9])),
             add(add(m1[2], mul(2, m1[6])), mul(3, m1[10])))));
var q = { x: 0, y: 0, z: F(0.6), w: F(0.8) };
var z2 = add(q.z, q.z), zz = mul(q.z, z2), wz = mul(q.w, z2);
check("mat4CreateRotation", M.mat4CreateRotation(q).join(),
      [sub(1, zz), wz, 0, 0, -wz, sub(1, zz), 0, 0, 0, 0, 1, 0, 0, 0, 0, 1].join());
checkThrows("a 3D point with a missing z", function () { M.mat4CreateTranslation(P(1, 2)); }, "Error processing arguments");
checkThrows("a 3D point with NaN", function () { M.mat4MultiplyVec3(identity, V(1, NaN, 2)); }, "Error processing arguments");
var q1 = { x: 1, y: 2, z: 3, w: 4 }, q2 = { x: 5, y: 6, z: 7, w: 8 };
check("quatMultiply", show(M.quatMultiply(q1, q2)),
      show({ x: q1.w * q2.x + q1.x * q2.w + q1.y * q2.z - q1.z * q2.y,
             y: q1.w * q2.y - q1.x * q2.z + q1.y * q2.w + q1.z * q2.x,
             z: q1.w * q2.z + q1.x * q2.y - q1.y * q2.x + q1.z * q2.w,
             w: q1.w * q2.w - q1.x * q2.x - q1.y * q2.y - q1.z * q2.z }));

// ---- oriented boxes and rays ----
function scale(v, s) { return V(mul(v.x, s), mul(v.y, s), mul(v.z, s)); }
function plus(p, q) { return V(add(p.x, q.x), add(p.y, q.y), add(p.z, q.z)); }
function box(center, axes, half) {
    axes = axes.map(function (v) { return V(F(v.x), F(v.y), F(v.z)); });
    return { center: center, xAxis: axes[0], yAxis: axes[1], zAxis: axes[2], extents: V(half, half, half),
             extentX: scale(axes[0], half), extentY: scale(axes[1], half), extentZ: scale(axes[2], half) };
}
var unit = [V(1, 0, 0), V(0, 1, 0), V(0, 0, 1)];
var b1 = box(V(1, 2, 3), unit, 1);
var signs = [[-1, 1, 1], [-1, -1, 1], [1, -1, 1], [1, 1, 1], [1, 1, -1], [1, -1, -1], [-1, -1, -1], [-1, 1, -1]];
function corners(o) {
    return signs.map(function (s) {
        return plus(plus(plus(o.center, scale(o.extentX, s[0])), scale(o.extentY, s[1])), scale(o.extentZ, s[2]));
    });
}
var got = M.obbGetCorners(b1);
check("obbGetCorners gives eight points", got.length + ":" + Object.keys(got[0]).join(""), "8:xyz");
check("obbGetCorners in the documented order", show(got), show(corners(b1)));

function cross(u, v) { return V(sub(mul(u.y, v.z), mul(u.z, v.y)), sub(mul(u.z, v.x), mul(u.x, v.z)), sub(mul(u.x, v.y), mul(u.y, v.x))); }
function dot3(u, v) { return add(add(mul(u.x, v.x), mul(u.y, v.y)), mul(u.z, v.z)); }
function separates(p, q, axis) {
    var a = corners(p).map(function (c) { return dot3(c, axis); });
    var b = corners(q).map(function (c) { return dot3(c, axis); });
    return Math.min.apply(null, a) > Math.max.apply(null, b) || Math.min.apply(null, b) > Math.max.apply(null, a);
}
function faceAxes(p, q) { return [p.xAxis, p.yAxis, p.zAxis, q.xAxis, q.yAxis, q.zAxis]; }
function intersects(p, q) {
    var axes = faceAxes(p, q);
    [p.xAxis, p.yAxis, p.zAxis].forEach(function (e) { [q.xAxis, q.yAxis, q.zAxis].forEach(function (f) { axes.push(cross(e, f)); }); });
    return !axes.some(function (axis) { return separates(p, q, axis); });
}
var r = Math.SQRT1_2;
var tilted = [V(r, 0, -r), V(0.5, r, 0.5), V(0.5, -r, 0.5)];
var origin = box(V(0, 0, 0), unit, 1);
var edgeApart = box(V(2.1, 2.1, 0), tilted, 1);
check("only an edge-edge axis parts the tilted box",
      faceAxes(origin, edgeApart).some(function (axis) { return separates(origin, edgeApart, axis); }), false);
var boxCases = [
    ["the same box", origin, origin],
    ["boxes apart", origin, box(V(3, 0, 0), unit, 1)],
    ["touching faces", origin, box(V(2, 0, 0), unit, 1)],
    ["apart on an edge-edge axis", origin, edgeApart],
    ["the tilted box nearer", origin, box(V(1.9, 1.9, 0), tilted, 1)],
];
boxCases.forEach(function (c) { check("obbIntersectsObb: " + c[0], M.obbIntersectsObb(c[1], c[2]), intersects(c[1], c[2])); });
check("touching boxes meet", M.obbIntersectsObb(origin, box(V(2, 0, 0), unit, 1)), true);
check("edge-parted boxes do not", M.obbIntersectsObb(origin, edgeApart), false);

var turned = box(V(0, 0, 0), [V(r, r, 0), V(-r, r, 0), V(0, 0, 1)], 1);
var rayCases = [
    ["a ray that hits", V(-5, 0, 0), V(1, 0, 0), origin, true],
    ["a ray that misses", V(-5, 3, 0), V(1, 0, 0), origin, false],
    ["a ray pointing away", V(5, 0, 0), V(1, 0, 0), origin, false],
    ["a ray starting inside", V(0.5, 0.5, 0.5), V(0, -1, 0), origin, true],
    ["a ray along a face plane outside", V(-5, 2, 0), V(1, 0, 0), origin, false],
    ["a ray meeting the turned box's corner", V(-5, 1.2, 0), V(1, 0, 0), turned, true],
    ["a ray passing the turned box", V(-5, 1.5, 0), V(1, 0, 0), turned, false],
];
rayCases.forEach(function (c) {
    check("rayIntersectsObb: " + c[0], M.rayIntersectsObb({ origin: c[1], direction: c[2] }, c[3]), c[4]);
});

summary("math");
