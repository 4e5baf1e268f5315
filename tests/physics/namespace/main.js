require("../../script-support/check.js");

// ---- registration ----
var classes = ["Base", "Constraint", "GrooveJoint", "SimpleMotor", "PivotJoint", "PinJoint", "SlideJoint",
               "GearJoint", "DampedRotarySpring", "DampedSpring", "RatchetJoint", "RotaryLimitJoint", "Arbiter",
               "Space", "Body", "Shape", "CircleShape", "SegmentShape", "PolyShape", "SegmentQueryInfo",
               "NearestPointQueryInfo", "SplittingPlane"];
check("every class is on cp", classes.filter(function (n) { return cp[n] !== undefined; }).length, 22);
check("classes in their order", Object.getOwnPropertyNames(cp).filter(function (n) { return /^[A-Z]/.test(n); }).join(" "),
      classes.join(" "));
check("Body inherits getHandle", cp.Body.prototype.getHandle, cp.Base.prototype.getHandle);
check("CircleShape under Shape under Base",
      Object.getPrototypeOf(cp.CircleShape.prototype) === cp.Shape.prototype &&
      Object.getPrototypeOf(cp.Shape.prototype) === cp.Base.prototype, true);
check("spaceAddCollisionHandler length", cp.spaceAddCollisionHandler.length, 8);
check("arbiterGetBodies length", cp.arbiterGetBodies.length, 1);
var extras = ["eachBody", "eachShape", "eachConstraint", "segmentQueryFirst", "nearestPointQueryNearest"];
check("Space prototype extras", extras.every(function (n) { return typeof cp.Space.prototype[n] === "function"; }), true);
check("getBodies declared length", cp.Arbiter.prototype.getBodies.length, 2);
var descriptor = Object.getOwnPropertyDescriptor(cp, "areaForPoly");
check("functions are enumerable and permanent", descriptor.enumerable && !descriptor.configurable, true);

// ---- constructors ----
var constructorCases = [
    ["CircleShape with two arguments", function () { new cp.CircleShape(new cp.Body(1, 1), 5); }, "Invalid number of arguments"],
    ["Constraint without arguments", function () { new cp.Constraint(); }, "No constructor"],
    ["Arbiter with an argument", function () { new cp.Arbiter(1); }, "Invalid number of arguments"],
    ["Space with an argument", function () { new cp.Space(1); }, "Invalid number of arguments"],
    ["Base without a handle", function () { new cp.Base(); }, "Invalid arguments. Expecting 1"],
    ["Base from a string", function () { new cp.Base("x"); }, "Error converting arguments for JSB_cpBase_constructor"],
    ["PinJoint on a number", function () { new cp.PinJoint(1, new cp.Body(1, 1), {x: 0, y: 0}, {x: 0, y: 0}); },
     "Error converting jsval to object"],
    ["PolyShape counter-clockwise", function () { new cp.PolyShape(new cp.Body(1, 1), [0, 0, 1, 0, 1, 1, 0, 1], {x: 0, y: 0}); },
     "Polygon is concave or has a reversed winding. Consider using cpConvexHull() or CP_CONVEX_HULL()."],
    ["PolyShape odd vertex list", function () { new cp.PolyShape(new cp.Body(1, 1), [0, 0, 1], {x: 0, y: 0}); },
     "Array lenght should be even"],
];
constructorCases.forEach(function (c) { checkThrows(c[0], c[1], c[2]); });
check("a static body from Infinity", new cp.Body(Infinity, Infinity) instanceof cp.Body, true);

// ---- handles ----
[0, 1, -1, 2147483647, -2147483648, 4096].forEach(function (h) {
    check("handle " + h + " survives Base", new cp.Base(h).getHandle(), h);
});
var body = new cp.Body(1, 1);
check("one object per handle", new cp.Base(body.getHandle()).getHandle(), body.getHandle());
var rebased = new cp.Base(7);
rebased.setHandle(body.getHandle());
check("setHandle", rebased.getHandle(), body.getHandle());
checkThrows("setHandle with a string", function () { rebased.setHandle("x"); }, "Invalid parsing arguments");

// ---- conversions, through methods ----
var space = new cp.Space();
var vectorCases = [[{x: 1}, 1, NaN], [{x: "3", y: "4"}, 3, 4], [5, NaN, NaN], [{}, NaN, NaN]];
vectorCases.forEach(function (c) {
    space.setGravity(c[0]);
    check("vector from " + show(c[0]), space.getGravity().x + "," + space.getGravity().y, c[1] + "," + c[2]);
});
checkThrows("vector from null", function () { space.setGravity(null); }, "Not a valid JS object");
var fresh = space.getGravity();
delete fresh.x;
fresh.y = 9;
check("vector results are permanent but writable", "x" in fresh && fresh.y === 9, true);
check("vector results are new objects", space.getGravity() !== space.getGravity(), true);
checkThrows("one argument too many", function () { space.step(1, 2); }, "Invalid number of arguments");
space.step("0.016");
check("a number from a numeral string steps", space.isLocked(), 0);
check("library booleans are numbers", space.containsBody(body), 0);
check("the static body is the same object", space.getStaticBody(), space.getStaticBody());

// ---- polygon functions ----
check("areaForPoly of the clockwise unit square", cp.areaForPoly([0, 0, 0, 1, 1, 1, 1, 0]), 1);
check("centroidForPoly", JSON.stringify(cp.centroidForPoly([0, 0, 0, 2, 2, 2, 2, 0])), '{"x":1,"y":1}');
check("momentForPoly", cp.momentForPoly(6, [-0.5, -0.5, -0.5, 0.5, 0.5, 0.5, 0.5, -0.5], {x: 0, y: 0}), 1);
checkThrows("areaForPoly odd", function () { cp.areaForPoly([1, 2, 3]); }, "Array lenght should be even");
checkThrows("areaForPoly not an array", function () { cp.areaForPoly({length: 2}); }, "Object must be an array");
checkThrows("momentForPoly bad mass", function () {
    cp.momentForPoly({valueOf: function () { throw new Error("mass"); }}, [0, 0], {x: 0, y: 0});
}, "mass");
check("areaForPoly empty", cp.areaForPoly([]), 0);

// ---- hostile this and handles ----
var shape = new cp.CircleShape(body, 2, {x: 0, y: 0});
var hostile = [
    ["a method on a plain object", function () { cp.Space.prototype.step.call({}, 1); }, "Invalid jsthis object"],
    ["a method on a prototype", function () { cp.Body.prototype.getPos.call(cp.Body.prototype); }, "Invalid jsthis object"],
    ["a body method on a shape", function () { cp.Body.prototype.getPos.call(shape); }, "Invalid jsthis object"],
    ["a Base standing for a body is no space", function () { cp.Space.prototype.addBody.call(new cp.Base(body.getHandle()), body); },
     "Invalid jsthis object"],
    ["a shape for a body", function () { space.addBody(shape); }, "Error processing arguments"],
    ["a stale handle", function () { space.addBody(new cp.Base(12345)); }, "Error processing arguments"],
    ["a number for an object", function () { space.addBody(body.getHandle()); }, "Error converting jsval to object"],
    ["getShapes on a plain object", function () { cp.Arbiter.prototype.getShapes.call({}); }, "Invalid private object"],
    ["getBodies on a body", function () { cp.Arbiter.prototype.getBodies.call(body); }, "Invalid jsthis object"],
    ["arbiterGetBodies of a body", function () { cp.arbiterGetBodies(body.getHandle()); }, "Error processing arguments"],
    ["bodySetUserData of a shape", function () { cp.bodySetUserData(shape.getHandle(), {}); }, "Error processing arguments"],
];
hostile.forEach(function (c) { checkThrows(c[0], c[1], c[2]); });

// ---- user data ----
var data = {name: "crate"};
body.setUserData(data);
check("user data", body.getUserData(), data);
check("user data by handle", cp.bodyGetUserData(body.getHandle()), data);
body.setUserData(5);
check("a number is stored as its wrapper", typeof body.getUserData(), "object");
cp.bodySetUserData(body.getHandle(), null);
check("null clears", body.getUserData(), null);
data = null;

checkThrows("recenterPoly is refused with what to do instead", function () { cp.recenterPoly([0, 0]); },
            "cp.recenterPoly is not available: it would move the vertices in place; subtract " +
            "cp.centroidForPoly(verts) from each vertex instead");

summary("cp namespace");
