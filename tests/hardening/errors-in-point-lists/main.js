// The point list converters, of the physics formulas (a flat list of
// coordinates) and of the curve actions (a list of points): an element
// whose getter or valueOf throws throws to the caller, which answers
// nothing.
require("../../script-support/check.js");
require("../conversion-errors.js");

var body = new cp.Body(1, 1);
function square() { return [0, 0, 0, 10, 10, 10, 10, 0]; }

// Flat coordinate lists whose reading throws.
var coordinates = [
    ["a first element getter", function () { return throwing.element(square(), 0); }],
    ["a last element getter", function () { return throwing.element(square(), 7); }],
    ["an element's valueOf", function () { var l = square(); l[3] = throwing.number(); return l; }]
];
var physics = [
    ["cp.areaForPoly", function (l) { cp.areaForPoly(l); }],
    ["cp.centroidForPoly", function (l) { cp.centroidForPoly(l); }],
    ["cp.momentForPoly", function (l) { cp.momentForPoly(1, l, {x: 0, y: 0}); }],
    ["cp.PolyShape", function (l) { new cp.PolyShape(body, l, {x: 0, y: 0}); }]
];

function points() { return [{x: 0, y: 0}, {x: 10, y: 0}, {x: 10, y: 10}]; }
// Point lists whose reading throws.
var pointLists = [
    ["a first element getter", function () { return throwing.element(points(), 0); }],
    ["a last element getter", function () { return throwing.element(points(), 2); }],
    ["a point's y getter", function () { var l = points(); l[1] = throwing.getter("y", {x: 1}); return l; }]
];
var curves = [
    ["CardinalSplineTo.create", function (l) { cc.CardinalSplineTo.create(1, l, 0.5); }],
    ["CardinalSplineBy.create", function (l) { cc.CardinalSplineBy.create(1, l, 0.5); }],
    ["CatmullRomTo.create", function (l) { cc.CatmullRomTo.create(1, l); }],
    ["CatmullRomBy.create", function (l) { cc.CatmullRomBy.create(1, l); }],
    ["BezierTo.create", function (l) { cc.BezierTo.create(1, l); }],
    ["BezierBy.create", function (l) { cc.BezierBy.create(1, l); }],
    ["CardinalSplineTo.initWithDuration", function (l) { new cc.CardinalSplineTo().initWithDuration(1, l, 0.5); }],
    ["BezierTo.initWithDuration", function (l) { new cc.BezierTo().initWithDuration(1, l); }]
];

var rows = [];
function cross(natives, lists) {
    natives.forEach(function (n) {
        lists.forEach(function (l) {
            rows.push({name: n[0] + " with " + l[0], call: function () { n[1](l[1]()); }});
        });
    });
}
cross(physics, coordinates);
cross(curves, pointLists);
checkConversionErrors(rows);

// Plain lists still convert as before.
check("the area of a plain square", cp.areaForPoly(square()), 100);
checkThrows("a list of odd length", function () { cp.areaForPoly([1, 2, 3]); }, "Array lenght should be even");
summary("errors-in-point-lists");
