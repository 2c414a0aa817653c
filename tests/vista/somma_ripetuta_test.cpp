// A quotient added many times over gives the same bits at once as one
// addition after another.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "orario/somma_ripetuta.h"

namespace gara::orario {
namespace {

double una_alla_volta(double s, double q, uint64_t n) {
  for (uint64_t i = 0; i < n; ++i) s += q;
  return s;
}

TEST(SommaRipetuta, GliStessiBitDiUnaSommaAllaVolta) {
  struct caso {
    double s, q;
    uint64_t n;
  };
  const double mezzo = std::ldexp(1.0, -53);  // half the spacing of [1, 2)
  for (const caso& k : {
           caso{0.0, 2.0 / 61.1, 1'000'000},  // a long stretch at one speed, from the start
           caso{1.0, mezzo, 10},               // exactly half a spacing: 1 is even and stays
           caso{1.0 + 2 * mezzo, mezzo, 10},   // odd: rounds up once, then even and stays
           caso{1.0, 3 * mezzo, 1000},         // one and a half spacings: the parity decides each time
           caso{1.0, mezzo * 0.999, 1000},     // under half a spacing: never moves
           caso{1000.0, 0.37, 100'000},        // across several powers of two
           caso{1e10, 1e-10, 1000},
           caso{0.5, 0.5, 1},
           caso{2.0, 0.0, 5},
           caso{1.0, -0.25, 7},
           caso{1.0, std::numeric_limits<double>::infinity(), 3},
       }) {
    SCOPED_TRACE(testing::Message() << k.s << " + " << k.q << " x " << k.n);
    const double attesa = una_alla_volta(k.s, k.q, k.n);
    EXPECT_EQ(somma_ripetuta(k.s, k.q, k.n), attesa);
  }
  // Just below a power of two, where a step rounds to the coarser spacing.
  for (int sotto = 1; sotto <= 8; ++sotto)
    for (const double spazi : {0.25, 0.75, 1.25, 1.75, 2.25, 3.75}) {
      const double s = 2.0 - sotto * 2 * mezzo, q = spazi * 2 * mezzo;
      EXPECT_EQ(somma_ripetuta(s, q, 20), una_alla_volta(s, q, 20)) << sotto << " " << spazi;
    }
  std::mt19937_64 caso_casuale(20261211);
  std::uniform_real_distribution<double> base(0, 1e5), esponente(-12, 2);
  std::uniform_int_distribution<uint64_t> quante(1, 20'000);
  for (int i = 0; i < 3000; ++i) {
    const double s = i % 5 == 0 ? 0.0 : base(caso_casuale);
    const double q = std::pow(10.0, esponente(caso_casuale));
    const uint64_t n = quante(caso_casuale);
    ASSERT_EQ(somma_ripetuta(s, q, n), una_alla_volta(s, q, n)) << s << " + " << q << " x " << n;
  }
}

}  // namespace
}  // namespace gara::orario
