#include "uscita/scrittura_binari.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "modello/nomi_file.h"
#include "modello/windows1252.h"
#include "uscita/formato.h"
#include "uscita/posa_in_corso.h"
#include "uscita/scrittura_allineata.h"

namespace gara {

namespace {

// The plan reaches tens of megabytes. Its runs of reals are held as the
// file's own bytes and go to it as they stand, in one write each; the few
// other elements are encoded this many metres at a time.
constexpr int64_t metri_per_pezzo = 1 << 14;

// Metres da..fino - 1 of one axis as the table holds them, to `scrivi`.
template <class F>
void scrivi_posti(const tracciato_metri& t, int asse, int64_t da, int64_t fino, F&& scrivi) {
  constexpr auto byte_pezzo = static_cast<std::size_t>(metri_per_pezzo) * formato::byte_elemento_massimo;
  std::unique_ptr<char[]> memoria;
  for (int64_t m = da; m < fino;) {
    const int64_t reali = t.fine_tratto(asse, m, fino, true);
    if (reali > m) {
      const auto byte = t.posti(asse, m, reali);
      scrivi({reinterpret_cast<const char*>(byte.data()), byte.size()});
      m = reali;
      continue;
    }
    if (!memoria) memoria = std::make_unique_for_overwrite<char[]>(byte_pezzo);
    const int64_t altri = std::min(t.fine_tratto(asse, m, fino, false), m + metri_per_pezzo);
    const auto byte = codifica_elementi({memoria.get(), byte_pezzo}, t, asse, m, altri);
    scrivi({byte.data(), byte.size()});
    m = altri;
  }
}

// The file holds all of axis 0, then all of axis 1. The metres recorded and
// not laid (most of a long line) are laid as the file is written, a stretch
// of both axes at a time, each axis straight into the room of its own
// aligned writer at its place in the file. So the plan is laid in one pass
// and never held whole.
void scrivi_tracciato(const tracciato_metri& t, scrittura& f) {
  f.prenota(byte_tracciato(t));
  const int64_t oltre = int64_t{t.ultimo_metro()} + 1;
  const int64_t da = t.rinviati_da(), fino = t.rinviati_fino();
  if (fino <= da) {
    const auto in_fila = [&f](std::string_view byte) { f.scrivi(byte); };
    scrivi_posti(t, 0, 0, oltre, in_fila);
    scrivi_posti(t, 1, 0, oltre, in_fila);
    f.conferma();
    return;
  }
  scrittura_allineata x(f, 0, posa_in_corso::byte_tratto);
  scrittura_allineata y(f, byte_tratto_tracciato(t, 0, 0, oltre), posa_in_corso::byte_tratto);
  const auto in = [](scrittura_allineata& s) { return [&s](std::string_view byte) { s.aggiungi(byte); }; };
  scrivi_posti(t, 0, 0, da, in(x));
  scrivi_posti(t, 1, 0, da, in(y));
  posa_in_corso rinviati(t);
  for (std::size_t i = 0; i < rinviati.tratti(); ++i) {
    const std::size_t byte = rinviati.tratto(i, x.spazio(), y.spazio());
    x.aggiunti(byte);
    y.aggiunti(byte);
  }
  scrivi_posti(t, 0, fino, oltre, in(x));
  scrivi_posti(t, 1, fino, oltre, in(y));
  x.fine();
  y.fine();
  f.conferma();
}

std::string celle_codificate(const std::vector<cella>& celle) {
  std::string byte;
  byte.reserve(celle.size() * formato::byte_cella);
  for (const cella& c : celle) codifica_cella(byte, c);
  return byte;
}

// The line table is small; it is encoded before any file is touched, so
// that a record that cannot be stored stops the writer with every older
// file of the scenario still in place.
std::string tabella_codificata(const tabella& t, const std::string& nome) {
  std::string byte;
  for (std::size_t i = 0; i < t.size(); ++i) {
    try {
      codifica_voce(byte, t[i]);
    } catch (const errore_formato& e) {
      throw errore_file("impossibile scrivere \"" + da_windows1252(nome) + "\": voce " +
                        std::to_string(i) + ", " + e.what());
    }
  }
  return byte;
}

}  // namespace

void scrivi_binari(const modello_compilato& s, const apri_scrittura& apri,
                   std::vector<std::string>& scritti) {
  // Without a grid the reading stopped before the route length: there is
  // no scenario the simulator could load, and nothing is written.
  if (!s.griglia_esiste()) return;

  const std::string linea = nome_linea_dat(s.nome_percorso);
  const std::string sim = nome_sim(s.nome_percorso, s.nome_treno);
  const std::string dat = nome_dat(s.nome_percorso, s.nome_treno);
  const std::string tabella_byte = tabella_codificata(s.tabella_linea, sim);

  if (s.tracciato.esiste()) {
    const auto f = apri(linea);
    scrivi_tracciato(s.tracciato, *f);
    scritti.push_back(da_windows1252(linea));
  }

  const auto scrivi_intero = [&](const std::string& nome, std::string_view byte) {
    const auto f = apri(nome);
    f->scrivi(byte);
    f->conferma();
    scritti.push_back(da_windows1252(nome));
  };
  scrivi_intero(sim, tabella_byte);
  scrivi_intero(dat, celle_codificate(s.celle));
}

}  // namespace gara
