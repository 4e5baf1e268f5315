require("../../script-support/check.js");

// Rays that a terrain cannot march along: an origin or a direction that is
// infinite, and origins so far away that a float distance no longer grows
// by a step. Each call answers at once; only a sound ray hits.
var terrain = jsb.Terrain.create({heightMap: "height.png", alphaMap: "", chunkSize: {width: 2, height: 2}, mapHeight: 2,
                                  mapScale: 1, detailMap: []});
var I = Infinity;
var down = {x: 0, y: -1, z: 0};
var inward = {x: -1, y: -1, z: -1};

function hit(origin, direction) {
    var p = terrain.getIntersectionPoint({origin: origin, direction: direction});
    return [p.x, p.y, p.z].map(function (v) { return Math.round(v * 100) / 100; }).join();
}

[
    ["an origin at infinity", {x: I, y: I, z: I}, inward],
    ["an origin at minus infinity", {x: -I, y: -I, z: -I}, {x: 1, y: 1, z: 1}],
    ["one infinite coordinate", {x: 0.5, y: I, z: 0}, down],
    ["an infinite direction", {x: 0.5, y: 10, z: 0}, {x: 0, y: -I, z: 0}],
].forEach(function (row) {
    check(row[0] + " hits nothing", hit(row[1], row[2]), "0,0,0");
});
// NaN never reaches the terrain: the ray does not convert.
[
    ["an origin of NaN", {x: NaN, y: 10, z: 0}, down],
    ["a direction of NaN", {x: 0.5, y: 10, z: 0}, {x: NaN, y: -1, z: 0}],
].forEach(function (row) {
    checkThrows(row[0] + " is refused", function () { hit(row[1], row[2]); },
                "js_cocos2dx_3d_Terrain_getIntersectionPoint : Error processing arguments");
});

// Far but finite: answered, whatever the float rounding makes of the hit.
[
    ["an origin at 1e30", {x: 1e30, y: 1e30, z: 1e30}, inward],
    ["an origin at the largest float", {x: 3.4e38, y: 3.4e38, z: 3.4e38}, inward],
    ["an origin high above", {x: 0.5, y: 1e20, z: 0}, down],
].forEach(function (row) {
    hit(row[1], row[2]);
    log(row[0] + " answered");
});

check("a sound ray still hits", hit({x: 0.5, y: 10, z: 0}, down), "0.5,0.6,0");
summary("terrain rays");
log("after the attack");
cc.Director.getInstance().end();
