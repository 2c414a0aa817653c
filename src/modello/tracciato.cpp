#include "modello/tracciato.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>

#include "modello/guasto.h"
#include "modello/ordine_byte.h"
#include "modello/retta_esatta.h"

namespace gara {

namespace {

constexpr std::size_t bit_parola = 64;

uint16_t leggi_16(const unsigned char* p) { return leggi_le<uint16_t>(p); }
uint64_t leggi_64(const unsigned char* p) { return leggi_le<uint64_t>(p); }

}  // namespace

void tracciato_metri::crea(int64_t ultimo, bool da_posare) {
  elimina();
  if (ultimo < 0 || ultimo > INT32_MAX / 2) throw guasto("tracciato senza metri");
  const auto n = static_cast<std::size_t>(2 * (ultimo + 1));
  static_assert(static_cast<uint16_t>(tipo::vuoto) == 0);
  posti_ = memoria_azzerata<unsigned char>(n * byte_posto, da_posare);
  // Every metre's bit is written as the plan is read, laid or not.
  reali_ = memoria_azzerata<uint64_t>((n + bit_parola - 1) / bit_parola, true);
  ultimo_ = static_cast<int32_t>(ultimo);
}

void tracciato_metri::elimina() {
  ultimo_ = -1;
  rinvii_.clear();
  posti_ = {};
  reali_ = {};
}

std::size_t tracciato_metri::posto(int64_t metro, int asse) const {
  if (!esiste() || metro < 0 || metro > ultimo_ || (asse != 0 && asse != 1))
    throw guasto("metro fuori dal tracciato");
  return static_cast<std::size_t>(asse) * (static_cast<std::size_t>(ultimo_) + 1) +
         static_cast<std::size_t>(metro);
}

tracciato_metri::tipo tracciato_metri::tipo_di(int64_t metro, int asse) const {
  return static_cast<tipo>(leggi_16(posti(asse, metro, metro + 1).data()));
}

double tracciato_metri::valore(int64_t metro, int asse) const {
  const unsigned char* p = posti(asse, metro, metro + 1).data();
  switch (static_cast<tipo>(leggi_16(p))) {
    case tipo::intero:
      return static_cast<int16_t>(leggi_16(p + 2));
    case tipo::reale:
      return std::bit_cast<double>(leggi_64(p + 2));
    case tipo::vuoto:
      break;
  }
  return 0.0;
}

void tracciato_metri::imposta_intero(int64_t metro, int asse, int16_t v) {
  fuori_dai_rinviati(metro, metro + 1);
  const std::size_t i = posto(metro, asse);
  unsigned char* p = posti_.tutta().subspan(i * byte_posto, byte_posto).data();
  std::fill_n(p, byte_posto, 0);
  const auto u = static_cast<uint16_t>(v);
  p[0] = static_cast<unsigned char>(tipo::intero);
  scrivi_le(p + 2, u);
  segna_reali(i, 1, false);
}

void tracciato_metri::imposta_reale(int64_t metro, int asse, double v) {
  fuori_dai_rinviati(metro, metro + 1);
  const std::size_t i = posto(metro, asse);
  metti_reale(posti_.tutta().subspan(i * byte_posto, byte_posto).data(), v);
  segna_reali(i, 1, true);
}

std::span<const unsigned char> tracciato_metri::posti(int asse, int64_t da, int64_t fino) const {
  if (fino <= da) return {};
  fuori_dai_rinviati(da, fino);
  const std::size_t primo = posto(da, asse);
  posto(fino - 1, asse);
  return posti_.tutta().subspan(primo * byte_posto, static_cast<std::size_t>(fino - da) * byte_posto);
}

void tracciato_metri::segna_reali(std::size_t da, std::size_t n, bool reali) {
  const auto parole = reali_.tutta();
  for (std::size_t i = da; i < da + n;) {
    const std::size_t bit = i % bit_parola;
    const std::size_t quanti = std::min(bit_parola - bit, da + n - i);
    const uint64_t maschera = (quanti == bit_parola ? ~uint64_t{0} : ((uint64_t{1} << quanti) - 1)) << bit;
    uint64_t& parola = parole[i / bit_parola];
    parola = reali ? (parola | maschera) : (parola & ~maschera);
    i += quanti;
  }
}

int64_t tracciato_metri::fine_tratto(int asse, int64_t da, int64_t fino, bool reali) const {
  if (fino <= da) return fino;
  const std::size_t primo = posto(da, asse);
  const std::size_t oltre = posto(fino - 1, asse) + 1;
  const auto parole = reali_.tutta();
  std::size_t i = primo;
  while (i < oltre) {
    // The bits that differ from the run, from bit i of its word on.
    uint64_t diversi = reali ? ~parole[i / bit_parola] : parole[i / bit_parola];
    diversi >>= i % bit_parola;
    if (diversi != 0) {
      i += static_cast<std::size_t>(std::countr_zero(diversi));
      break;
    }
    i = (i / bit_parola + 1) * bit_parola;
  }
  return da + static_cast<int64_t>(std::min(i, oltre) - primo);
}

void tracciato_metri::fuori_dai_rinviati(int64_t da, int64_t fino) const {
  if (da < rinviati_fino() && rinviati_da() < fino) throw guasto("metri del tracciato non ancora posati");
}

void tracciato_metri::rinvia_reali(int64_t da, int64_t fino, double k) {
  if (fino <= da) return;
  posto(da, 0);
  posto(fino - 1, 0);  // the last metre is in the plan too
  if (rinvii_.empty() ? da < 2 : da != rinviati_fino()) throw guasto("tratto del tracciato fuori sequenza");
  if (!rinvii_.empty() && rinvii_.back().k == k)
    rinvii_.back().fino = fino;
  else
    rinvii_.push_back({da, fino, k});
  const auto n = static_cast<std::size_t>(fino - da);
  segna_reali(posto(da, 0), n, true);
  segna_reali(posto(da, 1), n, true);
}

void tracciato_metri::posa_rinviati() {
  if (rinvii_.empty()) return;
  const int64_t da = rinviati_da(), fino = rinviati_fino();
  const std::size_t byte = static_cast<std::size_t>(fino - da) * byte_posto;
  const auto tutti = posti_.tutta();
  posatore p(*this);
  p.posa(fino, tutti.subspan(posto(da, 0) * byte_posto, byte), tutti.subspan(posto(da, 1) * byte_posto, byte));
  rinvii_.clear();
}

tracciato_metri::posatore::posatore(const tracciato_metri& t) : t_(t), metro_(t.rinviati_da()) {
  if (t.rinvii_.empty()) return;
  x0_ = t.valore(metro_ - 2, 0);
  x1_ = t.valore(metro_ - 1, 0);
  y0_ = t.valore(metro_ - 2, 1);
  y1_ = t.valore(metro_ - 1, 1);
}

void tracciato_metri::posatore::posa(int64_t fino, std::span<unsigned char> x, std::span<unsigned char> y) {
  if (fino < metro_ || fino > t_.rinviati_fino()) throw guasto("metri da posare fuori dai rinviati");
  const auto byte = static_cast<std::size_t>(fino - metro_) * byte_posto;
  if (x.size() < byte || y.size() < byte) throw guasto("spazio insufficiente per posare il tracciato");
  unsigned char* px = x.data();
  unsigned char* py = y.data();
  // Each metre in this order, with the two points before carried from one
  // metre to the next and from one run to the next, so that every platform
  // gets the same bits. They are carried in locals: the slots are bytes,
  // which the compiler must otherwise take as able to change the members.
  double x0 = x0_, x1 = x1_, y0 = y0_, y1 = y1_;
  while (metro_ < fino) {
    const rinvio& r = t_.rinvii_.at(tratto_);
    if (metro_ >= r.fino) {
      ++tratto_;
      continue;
    }
    const int64_t fine = std::min(fino, r.fino);
    const double k = r.k;
    if (k == 0.0) {
      // On straight track the two axes do not meet: each is laid alone.
      const int64_t n = fine - metro_;
      posa_retta(x0, x1, n, px);
      posa_retta(y0, y1, n, py);
      px += static_cast<std::size_t>(n) * byte_posto;
      py += static_cast<std::size_t>(n) * byte_posto;
      metro_ = fine;
      continue;
    }
    for (int64_t m = metro_; m < fine; ++m) {
      const double d0 = x1 - x0;
      const double d1 = y1 - y0;
      const double xn = x1 + (d0 + k * d1);
      const double yn = y1 + (d1 - k * d0);
      x0 = x1;
      x1 = xn;
      y0 = y1;
      y1 = yn;
      metti_reale(px, xn);
      metti_reale(py, yn);
      px += byte_posto;
      py += byte_posto;
    }
    metro_ = fine;
  }
  x0_ = x0;
  x1_ = x1;
  y0_ = y0;
  y1_ = y1;
}

void tracciato_metri::posatore::posa_retta(double& x0, double& x1, int64_t n, unsigned char* p) {
  // Below this many exact metres, or where there are none, metre after metre.
  constexpr int64_t insieme_minimo = 16;
  while (n > 0) {
    if (const int64_t esatti = metri_esatti(x0, x1, n); esatti >= insieme_minimo) {
      // Four metres at a time, each four steps on from the last: the exact
      // sums need not wait for one another.
      const double base = x1, passo = x1 - x0, passo4 = 4.0 * passo;
      std::array<double, 4> v = {base + passo, base + 2.0 * passo, base + 3.0 * passo, base + 4.0 * passo};
      int64_t posati = 0;
      // The last slot is never among these: each slot goes in one store
      // of 16 bytes, its last 6 covered by the next slot's.
      for (; posati + 4 < esatti; posati += 4)
        for (double& x : v) {
          metti_reale_e_oltre(p, x);
          p += byte_posto;
          x += passo4;
        }
      for (std::size_t k = 0; posati < esatti; ++posati, ++k) {
        metti_reale(p, v.at(k));
        p += byte_posto;
      }
      x0 = base + static_cast<double>(esatti - 1) * passo;
      x1 = base + static_cast<double>(esatti) * passo;
      n -= esatti;
      continue;
    }
    for (const int64_t fine = n - std::min(n, insieme_minimo); n > fine; --n) {
      const double xn = x1 + (x1 - x0);
      x0 = x1;
      x1 = xn;
      metti_reale(p, xn);
      p += byte_posto;
    }
  }
}

}  // namespace gara
