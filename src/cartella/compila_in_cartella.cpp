#include "cartella/compila_in_cartella.h"

#include <exception>
#include <future>
#include <optional>
#include <system_error>

#include "file/scenario_su_disco.h"
#include "modello/codici.h"
#include "modello/filo_accanto.h"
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
  std::optional<filo_accanto> filo;
  try {
    filo.emplace([&accanto, &guasto_accanto] {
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
  filo->unisci();
  if (guasto_qui) std::rethrow_exception(guasto_qui);
  if (guasto_accanto) std::rethrow_exception(guasto_accanto);
}

}  // namespace

void compila_in_cartella(const richiesta_compilazione& r, compilazione_in_cartella& c) {
  c.descrizioni = leggi_descrizioni(r.cartella, r.id);
  // The plan goes only to its file: its metres are laid as it is written.
  opzioni_compilazione o{r.id.nome_percorso, r.id.nome_treno, r.tracciato};
  o.posa_nella_scrittura = true;
  const auto cancella_e_scrivi = [&r, &c] {
    if (r.cancella_descrizioni) cancella_descrizioni(r.cartella, c.risultato);
    if (c.risultato.binari_da_scrivere())
      scrivi_binari(c.risultato.modello, scrittura_in_cartella(r.uscita), c.scritti);
  };
  if (!r.accanto_alla_compilazione && !r.accanto_alla_scrittura) {
    c.risultato = compila(c.descrizioni, o);
    return cancella_e_scrivi();
  }

  // The work beside, on one thread from the start: its part on the
  // descriptions, then, once the compile is done, its part on the result,
  // whether or not the writing has to wait for it. The writing never waits
  // for the first part. A compile that fails ends it there.
  std::promise<bool> fatta;
  std::future<bool> attesa = fatta.get_future();
  const auto accanto = [&r, &c, &attesa] {
    if (r.accanto_alla_compilazione) r.accanto_alla_compilazione(c.descrizioni);
    if (attesa.get() && r.accanto_alla_scrittura) r.accanto_alla_scrittura(c.risultato);
  };
  const auto qui = [&c, &o, &fatta, &cancella_e_scrivi] {
    try {
      c.risultato = compila(c.descrizioni, o);
    } catch (...) {
      fatta.set_value(false);
      throw;
    }
    fatta.set_value(true);
    cancella_e_scrivi();
  };
  insieme(accanto, qui);
}

}  // namespace gara
