#pragma once

#include <cstdint>

namespace gara {

// Straight track on one axis of the plan: each metre is the one before
// plus the step between the two before it, x2 = x1 + (x1 - x0), rounded
// at each operation. Laid metre after metre, each waits for the one
// before.
//
// Where x1 and the step d = x1 - x0 are whole multiples of one power of
// two u, and every point up to the last stays, in magnitude, below 2^53 u,
// every point is a multiple of u that a double holds exactly: no addition
// rounds, the step stays d, and metre j is exactly x1 + j d. Those metres
// are then worked out side by side, to the same bits.
//
// How many of the next n metres after x0, x1 are so (0 when the next is
// not): never across zero, whose sign the additions would choose.
int64_t metri_esatti(double x0, double x1, int64_t n);

}  // namespace gara
