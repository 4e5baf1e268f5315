#pragma once

namespace barechain {

// The cheapest object-based stepping of the benchmark's motion: per node a
// chain of five small objects with virtual steps (forever, eased, a pair, a
// move and a turn) and none of the engine's checks, weak target links,
// manager or NaN handling. It shows what the dispatch through such a chain
// costs by itself. Returns the seconds of `frames` steps of `frameTime` and
// the first node's x.
double run(int count, int frames, float frameTime, float* firstX);

} // namespace barechain
