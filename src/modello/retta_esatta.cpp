#include "modello/retta_esatta.h"

#include <algorithm>
#include <cmath>

namespace gara {

namespace {

// Beyond these exponents the scalings below could leave the doubles' range.
constexpr int esponente_estremo = 1000;

// v is a whole multiple of 2^-s; v * 2^s, below 2^53 in magnitude, is exact.
bool multiplo(double v, int s) {
  if (v == 0) return true;
  const double w = std::ldexp(v, s);
  return std::fabs(w) >= 1 && w == std::trunc(w);
}

}  // namespace

int64_t metri_esatti(double x0, double x1, int64_t n) {
  if (n <= 0) return 0;
  const double d = x1 - x0;
  if (!std::isfinite(x1) || !std::isfinite(d)) return 0;
  if (d == 0) {
    // x1 + (+-0) is x1, and the step stays +0; from a zero only +0 + +0
    // stays as it is.
    if (x1 != 0 || (!std::signbit(x1) && !std::signbit(d))) return n;
    return 0;
  }
  const double ax = std::fabs(x1), ad = std::fabs(d);
  int e = 0;
  std::frexp(std::max(ax, ad), &e);  // both below 2^e
  if (e < -esponente_estremo || e > esponente_estremo) return 0;
  // The unit: u = 2^(e - 53), so that every multiple of it below 2^e is a double.
  const int scala = 53 - e;
  if (!multiplo(x1, scala) || !multiplo(d, scala)) return 0;
  // Away from zero, the points must stay below 2^e; towards it, they
  // must not reach it. (2^e - |x1| is exact: both are multiples of u.)
  const bool verso_zero = x1 != 0 && std::signbit(x1) != std::signbit(d);
  const double quoziente = (verso_zero ? ax : std::ldexp(1.0, e) - ax) / ad;
  // A metre short of the bound, with room for the rounding of the quotient.
  const double quanti = quoziente * (1.0 - 0x1p-40) - 1.0;
  if (!(quanti >= 1.0)) return 0;
  return quanti >= static_cast<double>(n) ? n : static_cast<int64_t>(quanti);
}

}  // namespace gara
