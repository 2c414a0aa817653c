#include "orario/marcia.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>

#include "modello/filo_accanto.h"
#include "modello/guasto.h"
#include "modello/misure.h"
#include "orario/somma_ripetuta.h"

namespace gara::orario {

namespace {

constexpr double km_h_per_m_s = 3.6;
constexpr double gravita = 9.81;  // m/s^2
// Resistances and gradients in N/kN (per mille of the weight).
constexpr double per_mille = 1000.0;
// The adhesion byte of a cell in percent of the dry rail; 0 is a cell the
// description gave none, taken as dry rail.
constexpr double aderenza_piena = 100.0;

// Adhesion on dry rail at a speed, by the relation of Curtius and Kniffler
// (1950): mu = 0.161 + 7.5 / (v + 44), v in km/h; never below its first
// term, at any speed.
constexpr double aderenza_minima_curtius_kniffler = 0.161;
double aderenza_curtius_kniffler(double km_h) { return aderenza_minima_curtius_kniffler + 7.5 / (km_h + 44.0); }

// The braking distance of a passenger train by the Minden relation,
// s = 3.85 v^2 / (6.1 psi (1 + lambda / 10) + i) (s in m, v in km/h, lambda
// the braked-mass percentage, i the gradient in per mille, psi = 1 for the
// passenger brake), is that of a constant deceleration
// v^2 / 2 s = (6.1 (1 + lambda / 10) + i) / (2 * 3.85 * 3.6^2) in m/s^2.
constexpr double minden_coefficiente = 3.85;
constexpr double minden_base = 6.1;
constexpr double minden_lambda = 10.0;

int64_t pendenza_di(std::span<const cella> celle, int64_t metro) {
  const int64_t i = metro / misura::metri_cella;
  if (i < 0 || i >= static_cast<int64_t>(celle.size())) return 0;
  return int64_t{celle[static_cast<std::size_t>(i)].pendenza} - misura::zero_pendenza;
}

double aderenza_di(std::span<const cella> celle, int64_t metro) {
  const int64_t i = metro / misura::metri_cella;
  if (i < 0 || i >= static_cast<int64_t>(celle.size())) return 1.0;
  const uint8_t a = celle[static_cast<std::size_t>(i)].aderenza;
  return (a == 0 ? aderenza_piena : a) / aderenza_piena;
}

// The highest speed in m/s at a metre mark whose metres on either side
// have these limits.
double tetto_fra(int32_t prima, int32_t dopo) { return std::max(0, std::min(prima, dopo)) / km_h_per_m_s; }

// What the acceleration needs of a cell: its gradient and adhesion, and
// the least force adhesion gives there at any speed.
struct binario {
  int64_t pendenza = 0;
  double aderenza = 1.0;
  // Worked out as the adhesion force below, with the coefficient at the
  // least it takes at any speed (each rounding keeps the order of the
  // values rounded, and every factor is positive): a force of traction
  // below it is below that force too, whose bits then do not matter. 0
  // where a factor is not positive (no shortcut then).
  double aderente_minima = 0;
};

binario binario_di(std::span<const cella> celle, int64_t metro, const treno_nominale& t) {
  binario b{pendenza_di(celle, metro), aderenza_di(celle, metro), 0};
  if (b.aderenza > 0 && t.quota_massa_aderente > 0)
    b.aderente_minima = aderenza_minima_curtius_kniffler * b.aderenza * gravita * t.quota_massa_aderente;
  return b;
}

// The acceleration the nominal train has at speed v (m/s) on a metre:
// traction (power over speed, capped by adhesion on the driven mass) less
// the running resistance and the gradient. Where power is below the least
// adhesion allows (above some 75 km/h for the nominal train), the
// adhesion's division is left out: the same bits, one division fewer on
// the chain from one metre's speed to the next.
double accelerazione(double v, const binario& b, const treno_nominale& t) {
  const double km_h = v * km_h_per_m_s;
  const auto aderente = [&] {
    return std::max(0.0, aderenza_curtius_kniffler(km_h) * b.aderenza * gravita * t.quota_massa_aderente);
  };
  double trazione = 0;
  if (v > 0) {
    const double potenza = std::max(0.0, t.potenza_specifica) / v;
    trazione = potenza < b.aderente_minima ? potenza : std::min(potenza, aderente());
  } else {
    trazione = aderente();
  }
  const double resistenza = t.resistenza_a + t.resistenza_b * km_h + t.resistenza_c * km_h * km_h;
  return trazione - gravita * (resistenza + static_cast<double>(b.pendenza)) / per_mille;
}

// The speed of a square v2, at most `tetto`: most metres run at their
// limit, and need no root.
double entro(double v2, double tetto) { return v2 >= tetto * tetto ? tetto : std::sqrt(std::max(0.0, v2)); }

// The seconds of a run, metre by metre: each metre at the mean of its two
// marks' speeds. Metres at one pair of speeds add one quotient, worked
// out once, and a stretch of them is added at once, to the same bits as
// metre after metre.
struct somma_tempi {
  double secondi = 0;
  double somma_nota = -1;
  double quoziente = 0;

  // Below this many metres at one pair of speeds, they are added one by one.
  static constexpr std::size_t metri_insieme = 8;

  // Metres j to fino - 1; false, with j at it, at a metre the train does
  // not run (both its marks at 0). Kept out of its caller, whose calls
  // would otherwise have the running sum spilled to memory every metre.
  [[gnu::noinline]] bool aggiungi(std::span<const double> v, std::size_t& j, std::size_t fino) {
    double s = secondi, nota = somma_nota, q = quoziente;
    bool corre = true;
    while (j < fino) {
      const double somma = v[j] + v[j + 1];
      if (!(somma > 0)) {
        corre = false;
        break;
      }
      if (somma != nota) {
        q = 2.0 / somma;
        nota = somma;
      }
      // The metres after it at the same pair of speeds (the same sum).
      std::size_t k = j + 1;
      while (k < fino && v[k] + v[k + 1] == nota) ++k;
      if (k - j < metri_insieme) {
        for (; j < k; ++j) s += q;
      } else {
        s = somma_ripetuta(s, q, k - j);
        j = k;
      }
    }
    secondi = s;
    somma_nota = nota;
    quoziente = q;
    return corre;
  }
};

}  // namespace

double decelerazione(double percentuale_massa_frenata, double pendenza) {
  const double lambda = std::max(0.0, percentuale_massa_frenata);
  return (minden_base * (1.0 + lambda / minden_lambda) + pendenza) /
         (2.0 * minden_coefficiente * km_h_per_m_s * km_h_per_m_s);
}

esito_minimo tempo_minimo(const limiti_metro& limiti, int64_t da, int64_t a) {
  // Summed run by run: each run of one limit adds its length over its
  // speed, so the bound is the exact integral up to one rounding a run.
  double s = 0;
  for (int64_t x = da; x < a;) {
    if (x < 0 || x >= limiti.metri()) return {std::nullopt, x};
    const std::size_t i = limiti.tratto_di(x);
    const int32_t v = limiti.tratti()[i].km_h;
    if (v <= 0) return {std::nullopt, x};
    const int64_t fine = std::min(a, limiti.fine(i));
    s += static_cast<double>(fine - x) * km_h_per_m_s / v;
    x = fine;
  }
  return {s, std::nullopt};
}

corsa tempo_stimato(const limiti_metro& limiti, std::span<const cella> celle, int64_t da, int64_t a,
                    double percentuale_massa_frenata, const treno_nominale& t) {
  return stima_corse{}.stima(limiti, celle, da, a, percentuale_massa_frenata, t);
}

namespace {

// One section's run as it is worked out, in the arrays of a stima_corse:
// the highest speed at each metre mark, then the speeds forwards from the
// stop at da, then backwards from the stop at a, then the seconds. The
// passes go a step at a time (a metre, or a stretch at a limit), so that
// several sections' passes can be taken in turn (a_turno below).
class corsa_in_calcolo {
 public:
  corsa_in_calcolo(const limiti_metro& limiti, std::span<const cella> celle, int64_t da, int64_t a,
                   double percentuale_massa_frenata, const treno_nominale& t, std::vector<double>& tetto,
                   std::vector<double>& v)
      : limiti_(limiti),
        celle_(celle),
        da_(da),
        a_(a),
        t_(t),
        lambda_(t.percentuale_massa_frenata.value_or(percentuale_massa_frenata)),
        tetto_(tetto),
        v_(v) {}

  // The run when it needs no passes (an empty section, or one past either
  // end of the profile); otherwise the arrays are made ready for them.
  std::optional<corsa> prepara() {
    corsa c;
    if (a_ <= da_) {
      c.secondi = 0.0;
      return c;
    }
    // Past either end of the profile there is no limit: the train stops
    // there, and nothing is allocated for metres that do not exist.
    if (da_ < 0 || a_ > limiti_.metri()) {
      c.metro_fermo = da_ < 0 ? da_ : limiti_.metri();
      return c;
    }
    n_ = static_cast<std::size_t>(a_ - da_);
    const auto tratti = limiti_.tratti();
    primo_tratto_ = limiti_.tratto_di(da_);
    // The highest speed at each metre mark j (metre da + j): that of the
    // metres on both sides, the one inside at either end. Inside a run of one
    // limit that is the run's; at a run's start, the lower of the two.
    // Every mark is written below: the arrays keep whatever the last
    // section left, unread.
    tetto_.resize(n_ + 1);
    for (std::size_t i = primo_tratto_; i < tratti.size() && tratti[i].inizio < a_; ++i) {
      const int64_t p = std::max(tratti[i].inizio, da_), q = std::min(limiti_.fine(i), a_);
      const int32_t km_h = tratti[i].km_h;
      const auto j = static_cast<std::size_t>(p - da_), k = static_cast<std::size_t>(q - da_);
      const double dentro = tetto_fra(km_h, km_h);
      tetto_[j] = p == da_ ? dentro : tetto_fra(tratti[i - 1].km_h, km_h);
      std::fill(tetto_.begin() + static_cast<std::ptrdiff_t>(j) + 1, tetto_.begin() + static_cast<std::ptrdiff_t>(k),
                dentro);
      if (q == a_) tetto_[n_] = dentro;
    }
    v_.resize(n_ + 1);
    v_[0] = 0.0;
    return std::nullopt;
  }

  // Forwards from the stop at da, one metre at a time on v^2. Running at
  // a limit the speed, the cell and so the acceleration stay the same from
  // one metre to the next: computed again only when one of them changes.
  // A train at the next mark's limit that would not slow down stays at it,
  // as v^2 + 2a, a >= 0, is never below the limit's square.
  // The state of the pass is the caller's, in a local of its own: kept in
  // the object, every store to the speeds would have it read again.
  // False once every mark is done.
  struct stato_avanti {
    std::size_t j = 0;
    double v = 0, v_nota = -1, a_nota = 0;
    int64_t cella_nota = -1;
    binario sotto;  // the cell cella_nota
  };
  bool avanti(stato_avanti& s) {
    std::size_t& j = s.j;
    if (j >= n_) return false;
    const int64_t x = da_ + static_cast<int64_t>(j);
    const int64_t cella = x / misura::metri_cella;
    if (s.v != s.v_nota || cella != s.cella_nota) {
      if (cella != s.cella_nota) s.sotto = binario_di(celle_, x, t_);
      s.a_nota = accelerazione(s.v, s.sotto, t_);
      s.v_nota = s.v;
      s.cella_nota = cella;
    }
    const double limite = tetto_[j + 1];
    if (s.v == limite && s.a_nota >= 0) {
      // So it stays, metre after metre, to the cell's end or a change of limit.
      const auto fine_cella = std::min(n_, static_cast<std::size_t>((cella + 1) * misura::metri_cella - da_));
      v_[++j] = s.v;
      for (; j < fine_cella && tetto_[j + 1] == s.v; ++j) v_[j + 1] = s.v;
      return true;
    }
    s.v = entro(s.v * s.v + 2.0 * s.a_nota, limite);
    v_[++j] = s.v;
    return true;
  }

  // Backwards from the stop at a: braking, on the same metres, after the
  // forward pass. Braking back to a mark at its limit, with no force that
  // speeds the train (b >= 0), leaves it there, above what the forward
  // pass reached. Its state starts from indietro_da_capo(); false once
  // every mark is done.
  struct stato_indietro {
    std::size_t j = 0;
    double dietro = 0, b_nota = 0;
    int64_t pendenza_nota = INT64_MIN, cella_frenata = -1;
  };
  stato_indietro indietro_da_capo() {
    v_[n_] = 0.0;
    return {n_};
  }
  bool indietro(stato_indietro& s) {
    std::size_t& j = s.j;
    if (j == 0) return false;
    --j;
    const int64_t x = da_ + static_cast<int64_t>(j);
    if (const int64_t cella = x / misura::metri_cella; cella != s.cella_frenata) {
      s.cella_frenata = cella;
      if (const int64_t p = pendenza_di(celle_, x); p != s.pendenza_nota) {
        s.b_nota = decelerazione(lambda_, static_cast<double>(p));
        s.pendenza_nota = p;
      }
    }
    if (s.dietro == tetto_[j] && s.b_nota >= 0) {
      // So it stays back to the cell's first metre or a change of limit.
      const auto inizio_cella = static_cast<std::size_t>(std::max<int64_t>(0, s.cella_frenata * misura::metri_cella - da_));
      while (j > inizio_cella && tetto_[j - 1] == s.dietro) --j;
      return true;
    }
    s.dietro = entro(s.dietro * s.dietro + 2.0 * s.b_nota, tetto_[j]);
    v_[j] = std::min(v_[j], s.dietro);
    return true;
  }

  // Each metre at the mean of its two marks' speeds (constant
  // acceleration over it), summed metre by metre in order: a run at one
  // speed adds the same quotient, worked out once. The run is kept as a
  // point every `passo` metres, where the limit changes and at the end.
  corsa somma(bool punti) const {
    corsa c;
    somma_tempi somma;
    const std::size_t passo = std::max<std::size_t>(1, n_ / punti_corsa);
    std::size_t prossimo_passo = passo;
    std::size_t tratto = primo_tratto_;
    if (punti) {
      c.punti.reserve(n_ / passo + (limiti_.tratto_di(a_ - 1) - primo_tratto_) + 2);
      c.punti.push_back({da_, 0.0, 0.0});
    }
    for (std::size_t j = 0; j < n_;) {
      const int64_t cambio = limiti_.fine(tratto);
      std::size_t punto = punti ? std::min(n_, prossimo_passo) : n_;
      if (punti && cambio < a_) punto = std::min(punto, static_cast<std::size_t>(cambio - da_));
      if (!somma.aggiungi(v_, j, punto)) {
        c.metro_fermo = da_ + static_cast<int64_t>(j);
        c.punti.clear();
        return c;
      }
      const int64_t x = da_ + static_cast<int64_t>(j);
      if (j == prossimo_passo) prossimo_passo += passo;
      if (x == cambio) ++tratto;
      if (punti) c.punti.push_back({x, v_[j], somma.secondi});
    }
    // Never below the bound, which runs every metre at its limit: equal
    // terms may round apart when summed in another order.
    const esito_minimo m = tempo_minimo(limiti_, da_, a_);
    c.secondi = m.secondi ? std::max(somma.secondi, *m.secondi) : somma.secondi;
    return c;
  }

 private:
  const limiti_metro& limiti_;
  std::span<const cella> celle_;
  const int64_t da_, a_;
  const treno_nominale& t_;
  const double lambda_;
  std::vector<double>& tetto_;
  std::vector<double>& v_;
  std::size_t n_ = 0;
  std::size_t primo_tratto_ = 0;
};

// The passes of prepared sections, a step of each in turn while more than
// one lasts, then the last one's on its own; the forward passes
// first, then the backward ones. Each pass is a chain of divisions and
// roots that wait on one another: four chains keep the processor busy
// where one or two leave it waiting (on one thread, a long line's running
// times take a quarter less than two at a time; eight gain little more).
template <std::size_t N, typename Stato, typename Passo>
void a_turno(std::span<corsa_in_calcolo* const> c, std::array<Stato, N>& stati, Passo passo) {
  if (c.size() > N) throw guasto("più tratte insieme che stati per i loro passi");
  std::array<bool, N> in_corso{};
  std::size_t restanti = c.size();
  for (std::size_t k = 0; k < c.size(); ++k) in_corso[k] = true;
  while (restanti > 1)
    for (std::size_t k = 0; k < c.size(); ++k)
      if (in_corso[k] && !passo(*c[k], stati[k])) {
        in_corso[k] = false;
        --restanti;
      }
  for (std::size_t k = 0; k < c.size(); ++k)
    if (in_corso[k])
      while (passo(*c[k], stati[k])) {
      }
}

}  // namespace

corsa stima_corse::stima(const limiti_metro& limiti, std::span<const cella> celle, int64_t da, int64_t a,
                         double percentuale_massa_frenata, const treno_nominale& t, bool punti) {
  const tratta_da_stimare tratta{da, a};
  corsa c;
  stima_insieme(std::span(this, 1), limiti, celle, std::span(&tratta, 1), std::span(&c, 1), percentuale_massa_frenata,
                t, punti);
  return c;
}

void stima_corse::stima_insieme(std::span<stima_corse> stime, const limiti_metro& limiti, std::span<const cella> celle,
                                std::span<const tratta_da_stimare> tratte, std::span<corsa> corse,
                                double percentuale_massa_frenata, const treno_nominale& t, bool punti) {
  constexpr std::size_t n = corse_insieme;
  if (tratte.size() > n || stime.size() != tratte.size() || corse.size() != tratte.size())
    throw guasto("tratte da stimare insieme: sezioni, spazi e corse non corrispondono");
  std::array<std::optional<corsa_in_calcolo>, n> calcoli;
  // The sections that need their passes, and where each one's run goes.
  std::array<corsa_in_calcolo*, n> da_fare{};
  std::array<std::size_t, n> posto{};
  std::size_t quante = 0;
  for (std::size_t k = 0; k < tratte.size(); ++k) {
    corsa_in_calcolo& c = calcoli[k].emplace(limiti, celle, tratte[k].da, tratte[k].a, percentuale_massa_frenata, t,
                                              stime[k].tetto_, stime[k].v_);
    if (auto subito = c.prepara()) {
      corse[k] = std::move(*subito);
    } else {
      da_fare[quante] = &c;
      posto[quante++] = k;
    }
  }
  const std::span<corsa_in_calcolo* const> insieme(da_fare.data(), quante);
  std::array<corsa_in_calcolo::stato_avanti, n> avanti{};
  a_turno(insieme, avanti, [](corsa_in_calcolo& c, corsa_in_calcolo::stato_avanti& s) { return c.avanti(s); });
  std::array<corsa_in_calcolo::stato_indietro, n> indietro{};
  for (std::size_t k = 0; k < quante; ++k) indietro[k] = da_fare[k]->indietro_da_capo();
  a_turno(insieme, indietro, [](corsa_in_calcolo& c, corsa_in_calcolo::stato_indietro& s) { return c.indietro(s); });
  for (std::size_t k = 0; k < quante; ++k) corse[posto[k]] = da_fare[k]->somma(punti);
}

std::vector<corsa> stima_tratte(const limiti_metro& limiti, std::span<const cella> celle,
                                std::span<const tratta_da_stimare> tratte, double percentuale_massa_frenata,
                                const treno_nominale& t, bool punti, unsigned processori_occupati) {
  std::vector<corsa> corse(tratte.size());
  int64_t metri = 0;
  for (const tratta_da_stimare& x : tratte) metri += std::max<int64_t>(0, x.a - x.da);
  // Below this many metres in all a thread costs more than it saves.
  constexpr int64_t metri_per_filo = 100'000;
  constexpr unsigned fili_massimi = 4;
  // A thread on a processor busy with other work only takes turns with it.
  const unsigned processori = std::thread::hardware_concurrency();
  const unsigned liberi = processori > processori_occupati ? processori - processori_occupati : 1;
  // At least this one thread, even for no section at all.
  const auto fili = static_cast<unsigned>(std::max<int64_t>(
      1, std::min<int64_t>({liberi, fili_massimi, static_cast<int64_t>(tratte.size()), metri / metri_per_filo})));

  // Each thread takes the next section not yet taken, with arrays of its own.
  // A fault in one stops the others at their section's end; the first
  // thread's fault, this one's, is given first.
  std::atomic<std::size_t> prossima{0};
  std::vector<std::exception_ptr> errori(fili);
  const auto lavora = [&](unsigned k) {
    try {
      // A few sections at a time, side by side, each in arrays of its own.
      constexpr std::size_t n = stima_corse::corse_insieme;
      std::array<stima_corse, n> stime;
      for (std::size_t i; (i = prossima.fetch_add(n)) < tratte.size();) {
        const std::size_t quante = std::min(n, tratte.size() - i);
        stima_corse::stima_insieme(std::span(stime).first(quante), limiti, celle, tratte.subspan(i, quante),
                                   std::span(corse).subspan(i, quante), percentuale_massa_frenata, t, punti);
      }
    } catch (...) {
      errori[k] = std::current_exception();
      prossima = tratte.size();
    }
  };
  std::vector<filo_accanto> altri;
  altri.reserve(fili - 1);
  for (unsigned k = 1; k < fili; ++k) {
    try {
      altri.emplace_back([&lavora, k] { lavora(k); });
    } catch (const std::system_error&) {
      break;  // no thread to be had: the ones started and this one do it all
    }
  }
  lavora(0);
  for (filo_accanto& f : altri) f.unisci();
  for (const std::exception_ptr& e : errori)
    if (e) std::rethrow_exception(e);
  return corse;
}

}  // namespace gara::orario
