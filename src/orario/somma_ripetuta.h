#pragma once

#include <cstdint>

namespace gara::orario {

// s with q added n times, rounded after each addition exactly as the loop
// `for (n times) s += q` rounds it, in far fewer steps: while s stays
// within one power of two, each addition moves it by the same multiple of
// its spacing, so a stretch of them is one exact product. A q that falls
// exactly halfway between two such multiples rounds by the parity of s,
// and is added one at a time.
// For s >= 0 and q > 0 in the default rounding; anything else (a NaN, an
// infinity, a negative number) is added one at a time too.
double somma_ripetuta(double s, double q, uint64_t n);

}  // namespace gara::orario
