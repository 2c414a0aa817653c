#include "strumento/compila.h"

#include "cartella/compila_in_cartella.h"
#include "file/file.h"
#include "resoconto/resoconto.h"
#include "strumento/cartelle.h"
#include "strumento/uscite.h"
#include "orario/orario.h"
#include "verifica/verifica.h"

namespace gara::strumento {

int comando_compila(const opzioni_compila& o, std::ostream& out, std::ostream& err) {
  if (!cartella_esistente(o.cartella, err)) return uscita::uso;
  const auto id = identita_per_cartella(o.cartella, o.percorso, o.treno, err);
  if (!id) return uscita::uso;
  const std::filesystem::path cartella_uscita = o.uscita.value_or(o.cartella);
  if (!cartella_da_scrivere(cartella_uscita, err)) return uscita::uso;

  // The same compile as the package's, without the plan when it is not
  // wanted; the author's descriptions are never deleted. The check, the
  // same as `verifica`'s (the card's too when it can be read), runs beside
  // it: its checking reading while the descriptions are compiled, the rest
  // while the binaries are written, on a copy of the compile without the
  // plan, which it does not read. All the report needs of the check is its
  // summary: the check's records are given back on that thread too. The
  // writing keeps a processor busy all along: the running times take
  // threads only on the others.
  compilazione_in_cartella c;
  richiesta_compilazione r{o.cartella, cartella_uscita, *id, !o.senza_tracciato, false, {}, {}};
  const opzioni_verifica ov{id->nome_percorso, id->nome_treno, !o.senza_tracciato};
  std::optional<risultato_compilazione> controllo;
  std::optional<sommario_verifica> sommario;
  if (!o.fedele) {
    r.accanto_alla_compilazione = [&](const sorgenti& d) { controllo = lettura_di_controllo(d, ov); };
    r.accanto_alla_scrittura = [&](const risultato_compilazione& fatta) {
      const descrizione scheda = scheda_in_cartella(o.cartella, *id);
      std::optional<orario::testo_scheda> testo_scheda;
      if (scheda.byte) testo_scheda = orario::testo_scheda{scheda.nome, *scheda.byte};
      constexpr unsigned processori_della_scrittura = 1;
      const esito_verifica e = orario::verifica_completa(c.descrizioni, fatta.senza_tracciato(),
                                                         std::move(controllo).value(), testo_scheda,
                                                         processori_della_scrittura);
      sommario = sommario_verifica{e.errori, e.avvisi, std::nullopt};
      for (const diagnostica& d : e.diagnostiche)
        if (fatta.fermata != arresto::nessuno && d.codice == static_cast<int32_t>(fatta.fermata) && d.dove)
          sommario->fermata = d;
    };
  }
  try {
    compila_in_cartella(r, c);
  } catch (const errore_file& guasto) {
    err << "scenario: " << guasto.what() << "\n";
    if (!c.scritti.empty()) {
      err << "File già scritti prima del guasto:\n";
      for (const auto& nome : c.scritti) err << "  " << nome << "\n";
    }
    return uscita::uso;
  }
  compilazione_mostrata m{c.risultato, c.descrizioni, tra_virgolette(o.cartella),
                          tra_virgolette(cartella_uscita), c.scritti, std::move(sommario)};

  if (o.json)
    out << resoconto_json(m).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
        << "\n";
  else
    scrivi_resoconto(m, out);

  if (c.fermata() != arresto::nessuno) {
    err << "scenario: " << messaggio_arresto(c.fermata()) << "\n";
    return uscita::errore_scenario;
  }
  const bool errori_verifica = m.verifica && m.verifica->errori > 0;
  return c.riuscita() && !errori_verifica ? uscita::riuscita : uscita::codice_errore;
}

}  // namespace gara::strumento
