/*
 * Checks that a straight stretch of the plan, recorded with rinvia_reali and laid by
 * posa_rinviati, holds bit for bit the values of stepping one metre at a time, each metre adding
 * the previous step. It also checks how many metres metri_esatti reports for given start points.
 * The stepping is the reference; the laid plan must match it exactly.
 */
#include "modello/retta_esatta.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "modello/tracciato.h"

namespace gara {
namespace {

// The two last values on one axis, x0 the older.
struct inizio_asse {
  double x0, x1;
};

// Metre after metre, as the plan has always been laid.
std::vector<double> metro_per_metro(inizio_asse a, int64_t n) {
  std::vector<double> r;
  for (int64_t j = 0; j < n; ++j) {
    // The next value is the last plus the last step, rounded in double each time. From {0.0, 1.0}
    // this gives 2, 3, 4 and so on.
    const double xn = a.x1 + (a.x1 - a.x0);
    a.x0 = a.x1;
    a.x1 = xn;
    r.push_back(xn);
  }
  return r;
}

// Straight track of n metres from these two points on each axis, laid by
// the plan, against the same metres one by one: every bit, zeros' signs too.
void confronta(inizio_asse x, inizio_asse y, int64_t n) {
  tracciato_metri t;
  t.crea(n + 1);
  t.imposta_reale(0, 0, x.x0);
  t.imposta_reale(1, 0, x.x1);
  t.imposta_reale(0, 1, y.x0);
  t.imposta_reale(1, 1, y.x1);
  // Metres 2 to n+1 (end exclusive, as crea(n+1) allows) with curvature 0, laid from metres 0 and
  // 1.
  t.rinvia_reali(2, n + 2, 0.0);
  t.posa_rinviati();
  // attesi[i] belongs to metre i + 2.
  const auto attesi_x = metro_per_metro(x, n), attesi_y = metro_per_metro(y, n);
  for (int64_t j = 0; j < n; ++j) {
    const auto i = static_cast<std::size_t>(j);
    // Comparing bits tells -0.0 from +0.0 and matches NaN with NaN, which == would not.
    ASSERT_EQ(std::bit_cast<uint64_t>(t.valore(j + 2, 0)), std::bit_cast<uint64_t>(attesi_x[i]))
        << "asse 0, metro " << j + 2 << ": " << t.valore(j + 2, 0) << " invece di " << attesi_x[i];
    ASSERT_EQ(std::bit_cast<uint64_t>(t.valore(j + 2, 1)), std::bit_cast<uint64_t>(attesi_y[i]))
        << "asse 1, metro " << j + 2 << ": " << t.valore(j + 2, 1) << " invece di " << attesi_y[i];
  }
}

TEST(RettaEsatta, LaRettaPosataInsiemeHaGliStessiBitDiMetroPerMetro) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* nome;
    inizio_asse asse;
    int64_t metri;
  } casi[] = {
      {"da zero, un metro alla volta", {0.0, 1.0}, 100'000},
      {"ferma a zero", {0.0, 0.0}, 1'000},
      {"da -0 a +0", {-0.0, 0.0}, 100},
      {"da +0 a -0", {0.0, -0.0}, 100},
      {"ferma a -0", {-0.0, -0.0}, 100},
      {"ferma altrove", {-3.25, -3.25}, 1'000},
      {"appena oltre una potenza di due", {511.3, 512.0}, 1'000},
      {"oltre potenze di due, in diagonale", {12'345.678 - 0.7071067811865476, 12'345.678}, 300'000},
      {"verso zero e oltre", {100.6, 100.3}, 2'000},
      {"verso zero da sotto", {-70.10000000000001, -70.0}, 2'000},
      {"negativa che cresce", {-5'000.123, -5'001.103}, 300'000},
      {"passo minuscolo", {1e6, 1e6 + 1e-7}, 5'000},
      {"passo enorme", {1.0, 1e300}, 1'000},
      {"piccolissima", {1e-300, 3e-300}, 1'000},
      {"infinita", {0.0, inf}, 100},
      {"non un numero", {0.0, nan}, 100},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    // Each case runs on one axis beside a plain {0, 1} axis, then on the other, so both axes are
    // checked.
    confronta(c.asse, {0.0, 1.0}, c.metri);
    confronta({0.0, 1.0}, c.asse, c.metri);
  }
}

TEST(RettaEsatta, PuntiACasoHannoGliStessiBitDiMetroPerMetro) {
  // The fixed seed makes every run draw the same points.
  std::mt19937_64 caso(20261212);
  std::uniform_real_distribution<double> posto(-600'000.0, 600'000.0), passo(-1.5, 1.5);
  std::uniform_int_distribution<int> scala(-8, 8);
  for (int k = 0; k < 400; ++k) {
    SCOPED_TRACE(k);
    // ldexp scales y by a power of two from -8 to 8, spreading its magnitude.
    const double x = posto(caso), y = std::ldexp(posto(caso), scala(caso));
    confronta({x, x + passo(caso)}, {y - passo(caso), y}, 5'000);
  }
}

// A stretch of plain straight track within one power of two goes at once;
// one that meets zero stops short of it.
TEST(RettaEsatta, QuantiMetriInsieme) {
  EXPECT_EQ(metri_esatti(1100.25, 1100.75, 1'000), 1'000);
  EXPECT_EQ(metri_esatti(0.0, 0.0, 10'000), 10'000);
  // Steps of -0.5 from 100.0 reach zero in 200 metres. The count must stop before then, yet go
  // past 100.
  const int64_t verso_zero = metri_esatti(100.5, 100.0, 10'000);
  EXPECT_GT(verso_zero, 100);
  EXPECT_LT(verso_zero, 200);
  // A NaN start allows no metres at once.
  EXPECT_EQ(metri_esatti(0.0, std::numeric_limits<double>::quiet_NaN(), 10), 0);
}

}  // namespace
}  // namespace gara
