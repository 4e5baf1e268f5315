#pragma once

// The value shapes of the physics bindings: a vector {x, y}, a bounding box
// {l, b, r, t} and a vertex list as a flat array x0, y0, x1, y1, ...

#include <chipmunk/chipmunk.h>
#include <jsapi.h>

#include <vector>

// Null and undefined are reported ("Not a valid JS object"); other failures
// fail silently, and missing properties read as NaN.
bool jsval_to_cpVect(JSContext* cx, JS::HandleValue value, cpVect* out);
// Every failure is reported.
bool jsval_to_cpBB(JSContext* cx, JS::HandleValue value, cpBB* out);
// Every failure is reported; the vertices are the caller's.
bool jsval_to_array_of_cpvect(JSContext* cx, JS::HandleValue value, std::vector<cpVect>* out);

// New plain objects, properties enumerable and permanent; undefined when
// they cannot be made.
JS::Value jsval_from_cpVect(JSContext* cx, cpVect vector);
JS::Value jsval_from_cpBB(JSContext* cx, cpBB box);
