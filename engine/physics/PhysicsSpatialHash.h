#pragma once

// A space's spatial hashes, kept from boxes they cannot walk.
//
// Chipmunk's spatial hash files a shape under every cell its box covers,
// finding them from the box's sides divided by the cell size and converted
// to int, and a query walks the cells of the query's box or segment the same
// way. A side whose quotient leaves int's range (a body far away, a query at
// -1e300 or -Infinity) makes that walk wrap around and never end, and a box
// over a great many cells (a long shape in small cells, a query over a huge
// area) takes as long to walk as it has cells.
//
// So the hash never sees such a box: a shape whose box it cannot walk is in
// no cell of it and is kept aside, and every query and every search for
// colliding pairs also hands each shape kept aside to the caller, whose own
// tests (the boxes, the shapes' geometry) decide as always. A query whose
// box or segment the hash cannot walk is handed every shape of the index.
//
// A query hands over only the shapes whose boxes its box or segment meets,
// as Chipmunk's default index does (a NaN point, box or segment meets none).
// No function of the caller's runs while the hash walks its cells: a walk
// gathers what it meets and hands it over once it is over, so that a query
// made from a collision call-out or from another query's function finds the
// hash whole and leaves the walk around it as it was (Chipmunk's hash marks
// what one walk has met with a stamp that the next walk moves on, and
// rebuilds its cells as it searches for colliding pairs).

#include <chipmunk/chipmunk.h>

namespace chipmunk62 {

// Gives the space spatial hashes of the cell size and table size in place of
// its two indexes, moving its shapes over. The cell size must be finite and
// at least 1e-300.
void useGuardedSpatialHash(cpSpace* space, cpFloat cellSize, int cells);

} // namespace chipmunk62
