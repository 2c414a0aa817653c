#include "cartella/compila_in_cartella.h"

#include <exception>
#include <system_error>
#include <thread>

#include "file/scenario_su_disco.h"
#include "modello/codici.h"
#include "uscita/scrittura_binari.h"

namespace gara {

bool compilazione_in_cartella::riuscita() const {
  return risultato.codice_errore() == codice::nessuno;
}

sorgenti leggi_descrizioni(const std::filesystem::path& cartella, const identita& id) {
  return leggi_sorgenti(cartella, id.nome_percorso, id.nome_treno);
}

namespace {

// Runs `accanto` on a thread of its own while `qui` runs on this one, or
// after it when no thread can be had (and then not at all if `qui` fails).
// Both have ended when this returns; `qui`'s fault is given first.
void insieme(const std::function<void()>& accanto, const std::function<void()>& qui) {
  std::exception_ptr guasto_accanto;
  std::thread filo;
  try {
    filo = std::thread([&accanto, &guasto_accanto] {
      try {
        accanto();
      } catch (...) {
        guasto_accanto = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    qui();
    accanto();
    return;
  }
  std::exception_ptr guasto_qui;
  try {
    qui();
  } catch (...) {
    guasto_qui = std::current_exception();
  }
  filo.join();
  if (guasto_qui) std::rethrow_exception(guasto_qui);
  if (guasto_accanto) std::rethrow_exception(guasto_accanto);
}

}  // namespace

void compila_in_cartella(const richiesta_compilazione& r, compilazione_in_cartella& c) {
  c.descrizioni = leggi_descrizioni(r.cartella, r.id);
  // The plan goes only to its file: its metres are laid as it is written.
  opzioni_compilazione o{r.id.nome_percorso, r.id.nome_treno, r.tracciato};
  o.posa_nella_scrittura = true;
  if (r.accanto_alla_compilazione)
    insieme([&r, &c] { r.accanto_alla_compilazione(c.descrizioni); },
            [&c, &o] { c.risultato = compila(c.descrizioni, o); });
  else
    c.risultato = compila(c.descrizioni, o);
  if (r.cancella_descrizioni) cancella_descrizioni(r.cartella, c.risultato);
  if (!c.risultato.binari_da_scrivere()) {
    if (r.accanto_alla_scrittura) r.accanto_alla_scrittura(c.risultato);
    return;
  }
  const auto scrivi = [&r, &c] { scrivi_binari(c.risultato.modello, scrittura_in_cartella(r.uscita), c.scritti); };
  if (!r.accanto_alla_scrittura) return scrivi();
  insieme([&r, &c] { r.accanto_alla_scrittura(c.risultato); }, scrivi);
}

}  // namespace gara
