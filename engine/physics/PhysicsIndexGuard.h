#pragma once

// A space's two indexes (Chipmunk's bounding-box trees, or the spatial
// hashes a script asks for), kept from boxes they cannot hold and made to
// answer alike.
//
// Both kinds answer as the tree does: a shape is found and paired where the
// box it had when its index last filed it (as it was added, at each step for
// a shape on a moving body, or as its space reindexed it; indexedBox) meets
// the query's or the other shape's, and Chipmunk's own tests then look at the
// shape as it is now. A shape moved without a reindex (`update`, a box
// written by a script) is therefore found and collides only where its old
// box and what the caller tests of it now both meet. The tree files a moving
// shape under a box a little wider than its own, which a hash does not know:
// near the old box of such a shape, the tree alone may pair it, and the
// queries (Chipmunk62Queries) hold every index to the box itself.
//
// A shape whose box is not finite (a body at NaN or at an infinity) is in no
// place: it collides with nothing, on either kind, and the queries leave it
// out (Chipmunk62Queries). A tree merges the boxes of its shapes into the
// boxes of its branches, and a NaN side would spread into them and hide
// every shape beneath; a tree files such a shape under a box that every
// merge leaves out, and takes a body whose velocity is not finite (which
// would widen a box to NaN) as still.
//
// Chipmunk's spatial hash files a shape under every cell its box covers,
// finding them from the box's sides divided by the cell size and converted
// to int, and a query walks the cells of the query's box or segment the same
// way. A side whose quotient leaves int's range (a body far away, a query at
// -1e300 or -Infinity) makes that walk wrap around and never end, and a box
// over a great many cells (a long shape in small cells, a query over a huge
// area) takes as long to walk as it has cells. So the hash never sees such a
// box: a shape whose box it cannot walk is in no cell of it and is kept
// aside, and every query and every search for colliding pairs also hands
// each shape kept aside to the caller where its box meets theirs. A query
// whose box or segment the hash cannot walk looks at every shape. Chipmunk's
// walk of a segment that starts on a line between cells and runs toward
// lower coordinates counts its cells one too high, and misses what lies in
// the cells it crosses: such a segment is walked from a hair above that line.
//
// No function of the caller's runs while a hash walks its cells: a walk
// gathers what it meets and hands it over once it is over, so that a query
// made from a collision call-out or from another query's function finds the
// hash whole and leaves the walk around it as it was (Chipmunk's hash marks
// what one walk has met with a stamp that the next walk moves on, and
// rebuilds its cells as it searches for colliding pairs).

#include <chipmunk/chipmunk.h>

namespace chipmunk62 {

// Whether a shape with the box is in some place: its sides are finite.
bool inSomePlace(cpBB box);

// The box the shape's index last filed it under: the box the shape had then.
cpBB indexedBox(const cpShape* shape);

// Keeps the space's default indexes from boxes in no place; the space holds
// no shape yet.
void guardDefaultIndexes(cpSpace* space);

// Puts every shape of the space's static index back where its body has it,
// keeping the pairs of the shapes that still touch it.
void reindexStaticShapes(cpSpace* space);

// Gives the space spatial hashes of the cell size and table size in place of
// its two indexes, moving its shapes over. The cell size must be finite and
// at least 1e-300.
void useGuardedSpatialHash(cpSpace* space, cpFloat cellSize, int cells);

} // namespace chipmunk62
