#include "orario/somma_ripetuta.h"

#include <cmath>
#include <cstdint>

namespace gara::orario {

namespace {

constexpr int cifre = 53;                          // the significand's bits
constexpr int64_t alto = int64_t{1} << cifre;      // 2^53 spacings: the top of a power of two
// Below this, s or q come near the subnormals, where spacings are no
// longer a power of two apart: added one at a time.
constexpr double piccolo = 0x1p-900;

}  // namespace

double somma_ripetuta(double s, double q, uint64_t n) {
  while (n > 0) {
    if (!(s >= piccolo && s < 0x1p1000 && q >= piccolo && q < s)) {
      s += q;
      --n;
      continue;
    }
    // s lies in [2^(e-1), 2^e), spaced 2^(e-53) apart: S spacings, below
    // the 2^53 of 2^e; q is Q spacings (exact: a division by a power of two).
    int e = 0;
    std::frexp(s, &e);
    const double spaziatura = std::ldexp(1.0, e - cifre);
    const auto spazi = static_cast<int64_t>(s / spaziatura);
    const double quoziente = q / spaziatura;
    const double intero = std::floor(quoziente);
    const double resto = quoziente - intero;  // exact: both share the binade, or intero is 0
    if (resto == 0.5) {
      s += q;
      --n;
      continue;
    }
    // Each addition then moves s by D spacings, the nearest whole number
    // to Q, as long as s + q stays below 2^e: from S + (m - 1) D + ceil(Q)
    // < 2^53, m additions are one.
    const auto passo = static_cast<int64_t>(resto < 0.5 ? intero : intero + 1);
    if (passo == 0) return s;  // under half a spacing: s no longer moves
    const auto tetto = static_cast<int64_t>(std::ceil(quoziente));
    const int64_t margine = alto - spazi - tetto - 1;
    if (margine < 0) {
      s += q;
      --n;
      continue;
    }
    const auto m = static_cast<uint64_t>(margine / passo) + 1;
    const uint64_t fatte = m < n ? m : n;
    s = std::ldexp(static_cast<double>(spazi + static_cast<int64_t>(fatte) * passo), e - cifre);
    n -= fatte;
  }
  return s;
}

}  // namespace gara::orario
