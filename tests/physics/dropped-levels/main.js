// Levels made and dropped as a game makes them, without a call of
// garbageCollect(): the memory their spaces hold in Chipmunk makes the
// collector run by itself, which frees the levels dropped before. A freed
// space's handle names no space any more (unless a later space sits at its
// address), so its calls fail. A level still held goes on working.
var zero = {x: 0, y: 0};

function makeLevel() {
    var space = new cp.Space();
    space.setGravity({x: 0, y: -100});
    var ball = space.addBody(new cp.Body(1, 1));
    space.addShape(new cp.CircleShape(ball, 1, zero));
    space.step(1 / 60);
    return space;
}

function isFreed(handle) {
    try {
        cp.spaceGetIterations(handle);
        return false;
    } catch (e) {
        return true;
    }
}

var kept = makeLevel();
var sampled = [];
for (var n = 0; n < 400; n++) {
    var handle = makeLevel().getHandle();
    if (n % 10 == 0) sampled.push(handle);
}
var freed = sampled.filter(isFreed).length;
log("most dropped levels freed: " + (freed >= sampled.length / 2) + " (" + freed + " of " + sampled.length + ")");
kept.step(1 / 60);
log("the kept level steps: " + (kept.getGravity().y == -100 && !isFreed(kept.getHandle())));
