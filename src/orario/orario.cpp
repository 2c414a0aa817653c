/*
 * Works out the running times of a checked scenario's train between its timed stations and
 * compares the description with a timetable card. The calcolo class reads the card first, then
 * stops unless the compile is clean. Otherwise it builds the line and train limits, matches card
 * rows to stations by name, and estimates every section at once. It then checks each section's
 * scheduled time and the card's times, kilometres and speeds. abbina_scheda must run before tratte
 * and confronta_scheda, because both index riga_di_. The public entry points wrap this in a check,
 * merge its diagnostics into the check's counts and sort them by file.
 */
#include "orario/orario.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "modello/catalogo.h"
#include "modello/voce_linea.h"
#include "modello/windows1252.h"

namespace gara::orario {

namespace {

// A card time and the description's time may differ by up to 59 s; a difference of exactly 60 s is
// reported by orari.
constexpr int64_t secondi_minuto = 60;
// Card kilometres are turned into metres to be set against the station's metre.
constexpr double metri_chilometro = 1000.0;
// A card's kilometre may stand this far from the station's metre.
constexpr double scarto_chilometro = 1000.0;
// Margins and shares are in per cent.
constexpr double cento = 100.0;

// For example 12.34 becomes "12.3 s", through decimi.
std::string secondi(double s) { return decimi(s) + " s"; }

// Names are stored in Windows-1252 and are converted before being quoted in a message.
std::string mostrato(const std::string& nome) { return "\"" + da_windows1252(nome) + "\""; }

// Names compared as an author would: letter case and runs of blanks aside.
std::string normale(const std::string& nome) {
  // The name is lower-cased first, so "Roma" and "ROMA" compare equal.
  std::string r;
  for (char c : minuscolo_windows1252(nome)) {
    // A blank is dropped at the start or right after another blank, so "  Roma   Termini " gives
    // "roma termini " and the loop below strips the last blank.
    if (c == ' ' && (r.empty() || r.back() == ' ')) continue;
    r += c;
  }
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

// d is taken by value and returned with its second location and note set.
diagnostica con_nota(diagnostica d, const luogo& prima, std::string nota) {
  d.prima = prima;
  d.nota = std::move(nota);
  return d;
}

// One use per object: esegui moves r_ out, so the object holds nothing useful afterwards.
class calcolo {
 public:
  calcolo(const esito_verifica& e, const std::string& file_treno, const opzioni_orario& o)
      : e_(e), file_treno_(file_treno), o_(o) {}

  // The card is read and its warnings kept before the compile is looked at, so a faulty compile
  // still reports the card's problems.
  risultato_orario esegui(const std::optional<testo_scheda>& t) {
    if (t) {
      r_.scheda_letta = leggi_scheda(t->byte, t->nome);
      const auto& a = r_.scheda_letta->avvisi;
      r_.diagnostiche.insert(r_.diagnostiche.end(), a.begin(), a.end());
    }
    const risultato_compilazione& c = e_.compilazione;
    // An error code, a halted compile or a model without a grid leaves calcolato false and nothing
    // more is computed.
    if (c.codice_errore() != 0 || c.fermata != arresto::nessuno || !c.modello.griglia_esiste())
      return std::move(r_);

    r_.calcolato = true;
    r_.stazioni = stazioni_del_treno(e_.voci_lette, file_treno_);
    // The braked-mass percentage is the general entry's first value; it feeds the estimate and the
    // braking.
    r_.percentuale_massa_frenata = c.modello.tabella_linea[voce::generale].valore1;
    r_.limiti_linea = limiti_della_linea(c.modello);
    limiti_del_treno();
    abbina_scheda();
    tratte();
    if (r_.scheda_letta) confronta_scheda();
    return std::move(r_);
  }

 private:
  void limiti_del_treno() {
    const auto& s = r_.scheda_letta;
    // An option given by the caller wins over the card's value, and the card's over none.
    r_.rango = o_.rango ? o_.rango : (s && s->rango ? std::optional<char>(s->rango->valore) : std::nullopt);
    // A maximum of 0 (a card's "V0") is no maximum.
    r_.velocita_massima = o_.velocita_massima
                              ? o_.velocita_massima
                              : (s && s->velocita_massima && s->velocita_massima->valore > 0
                                     ? std::optional(s->velocita_massima->valore)
                                     : std::nullopt);
    // The train's limits start as the line's and are only narrowed, first by the rank's tables,
    // then by the top speed.
    r_.limiti_treno = r_.limiti_linea;
    if (r_.rango) stringi(r_.limiti_treno, tavole_del_rango(e_.voci_lette, *r_.rango));
    if (r_.velocita_massima) stringi(r_.limiti_treno, *r_.velocita_massima);
  }

  // The card's row of each station, by name; the first one of that name.
  void abbina_scheda() {
    // Sized to the stations even without a card, so tratta_fra can index it whatever happens.
    riga_di_.assign(r_.stazioni.size(), nullptr);
    if (!r_.scheda_letta) return;
    // Each station scans every row; when several rows share a name the first is taken, and two
    // stations of one name share a row.
    for (std::size_t i = 0; i < r_.stazioni.size(); ++i)
      for (const riga_scheda& x : r_.scheda_letta->righe)
        if (normale(x.nome.valore) == normale(r_.stazioni[i].nome)) {
          riga_di_[i] = &x;
          break;
        }
  }

  void tratte() {
    // The stations with a time, each section between two of them, and
    // their estimated runs all at once.
    std::vector<std::size_t> con_orario;
    // Only stations with a time bound sections; untimed stations in between are run through.
    for (std::size_t i = 0; i < r_.stazioni.size(); ++i)
      if (r_.stazioni[i].orario) con_orario.push_back(i);
    std::vector<tratta_da_stimare> da_stimare;
    // For timed stations 0, 2 and 5 this gives sections 0→2 and 2→5, each from one station's metre
    // to the next's.
    for (std::size_t k = 1; k < con_orario.size(); ++k)
      da_stimare.push_back({r_.stazioni[con_orario[k - 1]].metro, r_.stazioni[con_orario[k]].metro});
    // corse[k-1] is the run of da_stimare[k-1], so the loop below pairs them by index.
    std::vector<corsa> corse = stima_tratte(r_.limiti_treno, e_.compilazione.modello.celle, da_stimare,
                                            r_.percentuale_massa_frenata, o_.treno, o_.marcia,
                                            o_.processori_occupati);
    for (std::size_t k = 1; k < con_orario.size(); ++k) tratta_fra(con_orario[k - 1], con_orario[k], corse[k - 1]);
    // With fewer than two timed stations, a single diagnostic points at the first station's time,
    // or at the file's start when there are no stations.
    if (con_orario.size() < 2) {
      luogo dove{file_treno_, 0, 0, 0};
      if (!r_.stazioni.empty()) dove = r_.stazioni.front().dove_orario;
      r_.diagnostiche.push_back(diagnostica_di(
          problema::orario_senza_tratte, dove,
          std::to_string(con_orario.size()) + (con_orario.size() == 1 ? " stazione" : " stazioni") +
              " con orario nella descrizione del treno: i tempi di percorrenza si calcolano fra due stazioni con "
              "orario (valori 14, 15 e 16 della voce \"stazione\"; 0, 0, 0 è nessun orario)"));
    }
  }

  // c's points are moved into the section, so the caller's run is left without them.
  void tratta_fra(std::size_t i, std::size_t j, corsa& c) {
    const stazione_treno& da = r_.stazioni[i];
    const stazione_treno& a = r_.stazioni[j];
    tratta t;
    t.da = i;
    t.a = j;
    t.da_metro = da.metro;
    t.a_metro = a.metro;
    const std::string nome = "tratta da " + mostrato(da.nome) + " a " + mostrato(a.nome);

    // The time at the end: the card's arrival there when it gives one.
    int64_t arrivo = *a.orario;
    luogo dove_arrivo = a.dove_orario;
    if (const riga_scheda* x = riga_di_[j]; x && x->arrivo) {
      arrivo = x->arrivo->valore;
      dove_arrivo = x->arrivo->dove;
      t.arrivo_dalla_scheda = true;
    }
    // This can be negative; tempi then skips the section.
    t.tempo_orario = arrivo - *da.orario;
    // The description's own times first: they go backwards whatever the
    // card says; then the card's arrival against the departure.
    const auto indietro = [&](const luogo& dove, const std::string& quale, int64_t ora) {
      r_.diagnostiche.push_back(con_nota(
          diagnostica_di(problema::orario_all_indietro, dove,
                         nome + ": " + quale + mostrato(a.nome) + " alle " + ora_del_giorno(ora) +
                             " viene prima della partenza da " + mostrato(da.nome) + " alle " +
                             ora_del_giorno(*da.orario)),
          da.dove_orario, "l'orario di " + da_windows1252(da.nome)));
    };
    // The description's own order is checked first. For a departure at 10:00, a description time
    // of 10:05 and a card arrival of 09:58, only the card's arrival is reported.
    if (*a.orario < *da.orario)
      indietro(a.dove_orario, "", *a.orario);
    else if (*t.tempo_orario < 0)
      indietro(dove_arrivo, "nella scheda l'arrivo a ", arrivo);

    // A section of zero or negative length gets no minimum or estimate, so tempi has nothing to
    // compare it with.
    if (t.distanza() > 0) {
      // The minimum uses the line's limits, which are any train's, while the estimate was run on
      // the nominal train's narrower limits.
      const esito_minimo m = tempo_minimo(r_.limiti_linea, t.da_metro, t.a_metro);
      t.tempo_minimo = m.secondi;
      t.tempo_stimato = c.secondi;
      t.marcia = std::move(c.punti);
      // A zero limit on the line is reported in preference to the train stopping short.
      if (m.metro_a_zero)
        r_.diagnostiche.push_back(diagnostica_di(
            problema::tratta_non_percorribile, a.dove_metro,
            nome + ": limite di velocità 0 al metro " + std::to_string(*m.metro_a_zero) +
                ", nessun treno può percorrerla; tempi non calcolati"));
      else if (c.metro_fermo)
        r_.diagnostiche.push_back(diagnostica_di(
            problema::tratta_non_percorribile, a.dove_metro,
            nome + ": il treno nominale si ferma al metro " + std::to_string(*c.metro_fermo) +
                " (una salita che non supera o una discesa su cui non frena, o un limite 0 del suo rango); "
                "tempo stimato non calcolato"));
    }
    tempi(t, nome, dove_arrivo);
    r_.tratte.push_back(std::move(t));
  }

  void tempi(const tratta& t, const std::string& nome, const luogo& dove) {
    // A missing or backwards scheduled time was already reported and is not timed.
    if (!t.tempo_orario || *t.tempo_orario < 0) return;
    const auto orario = static_cast<double>(*t.tempo_orario);
    const std::string a_orario = nome + " (" + std::to_string(t.distanza()) + " m): " +
                                 std::to_string(*t.tempo_orario) + " s a orario" +
                                 (t.arrivo_dalla_scheda ? " (arrivo dalla scheda)" : "");
    // An impossible time is reported alone; the return keeps it from also counting as tight.
    if (t.tempo_minimo && orario < *t.tempo_minimo) {
      r_.diagnostiche.push_back(diagnostica_di(
          problema::orario_impossibile, dove,
          a_orario + ", ma nessun treno la percorre in meno di " + secondi(*t.tempo_minimo) +
              " (ogni metro al suo limite di velocità): mancano " + secondi(*t.tempo_minimo - orario)));
      return;
    }
    if (!t.tempo_stimato) return;
    const double margine = o_.treno.margine_regolarita;
    // For an estimate of 300 s and a margin of 5, 315 s are needed. A schedule of 310 s is
    // reported with a quota of (310 − 300) / 300 × 100 = 3.3 %.
    const double serve = *t.tempo_stimato * (1.0 + margine / cento);
    if (orario >= serve) return;
    char quota[32];
    std::snprintf(quota, sizeof quota, "%.1f %%", (orario - *t.tempo_stimato) / *t.tempo_stimato * cento);
    // Below the estimate the train arrives late; between the estimate and the margin, the margin
    // is short.
    std::string perche =
        orario < *t.tempo_stimato
            ? ", ma il treno nominale impiega " + secondi(*t.tempo_stimato) + ": arriva " +
                  secondi(*t.tempo_stimato - orario) + " in ritardo"
            : ", il treno nominale impiega " + secondi(*t.tempo_stimato) + ": margine " + quota +
                  ", sotto il margine di regolarità del " + std::to_string(static_cast<int>(std::lround(margine))) +
                  " %";
    r_.diagnostiche.push_back(diagnostica_di(problema::orario_stretto, dove, a_orario + perche));
  }

  void confronta_scheda() {
    const scheda& s = *r_.scheda_letta;
    // Rows matched by no station are reported after the loop.
    std::vector<bool> usata(s.righe.size(), false);
    std::optional<std::size_t> ultima;  // the card row of the previous station found
    for (std::size_t i = 0; i < r_.stazioni.size(); ++i) {
      const stazione_treno& st = r_.stazioni[i];
      const riga_scheda* x = riga_di_[i];
      if (x == nullptr) {
        r_.diagnostiche.push_back(diagnostica_di(problema::scheda_stazione_diversa, st.dove_nome,
                                                 "la stazione " + mostrato(st.nome) +
                                                     " della descrizione non è nella scheda treno (" + s.file + ")"));
        continue;
      }
      // riga_di_ points into s.righe, so the pointer difference is the row's index.
      const auto k = static_cast<std::size_t>(x - s.righe.data());
      usata[k] = true;
      // A row earlier in the card than the previous station's row is out of order. It is reported
      // at the card row, with a note at the description's station.
      if (ultima && k < *ultima)
        r_.diagnostiche.push_back(
            con_nota(diagnostica_di(problema::scheda_stazione_diversa, x->nome.dove,
                                    mostrato(st.nome) + " viene prima di " + mostrato(s.righe[*ultima].nome.valore) +
                                        " nella scheda, dopo nella descrizione del treno"),
                     st.dove_nome, "la stazione nella descrizione"));
      ultima = k;
      // The last station is compared by arrival, the others by departure.
      orari(st, *x, i + 1 == r_.stazioni.size());
      if (x->chilometro) {
        // For km 12.5 against metre 11000 the gap is 1500 m, above 1000, so it is reported.
        const double scarto = x->chilometro->valore * metri_chilometro - static_cast<double>(st.metro);
        if (std::fabs(scarto) > scarto_chilometro) {
          char km[64];
          std::snprintf(km, sizeof km, "km %g", x->chilometro->valore);
          r_.diagnostiche.push_back(con_nota(
              diagnostica_di(problema::scheda_chilometro_diverso, x->chilometro->dove,
                             std::string(km) + " per " + mostrato(st.nome) + " nella scheda, ma la stazione è al metro " +
                                 std::to_string(st.metro) + " della descrizione"),
              st.dove_metro, "la posizione nella descrizione"));
        }
      }
      // The last station has no following station to bound its speeds.
      if (i + 1 < r_.stazioni.size()) velocita(st, r_.stazioni[i + 1], *x);
    }
    // A row matched by two stations is marked once and is not reported.
    for (std::size_t k = 0; k < s.righe.size(); ++k)
      if (!usata[k])
        r_.diagnostiche.push_back(diagnostica_di(problema::scheda_stazione_diversa, s.righe[k].nome.dove,
                                                 "la località " + mostrato(s.righe[k].nome.valore) +
                                                     " della scheda non è fra le stazioni della descrizione del treno"));
  }

  void orari(const stazione_treno& st, const riga_scheda& x, bool ultima) {
    // A station that is not the last falls back to the card's arrival when the card gives no
    // departure.
    const auto& ora_scheda = ultima ? x.arrivo : (x.partenza ? x.partenza : x.arrivo);
    const auto diversi = [&](std::string motivo, const luogo& dove) {
      r_.diagnostiche.push_back(con_nota(diagnostica_di(problema::scheda_orario_diverso, dove, std::move(motivo)),
                                         st.dove_orario, "l'orario nella descrizione"));
    };
    const std::string di = (ultima ? "arrivo a " : "partenza da ") + mostrato(st.nome);
    if (ora_scheda && st.orario) {
      // For example 10:00:00 against 10:00:59 passes, while 10:01:00 is reported.
      if (std::llabs(int64_t{ora_scheda->valore} - *st.orario) >= secondi_minuto)
        diversi(di + " alle " + ora_del_giorno(ora_scheda->valore) + " nella scheda, alle " +
                    ora_del_giorno(*st.orario) + " nella descrizione del treno",
                ora_scheda->dove);
    } else if (ora_scheda) {
      diversi(di + " alle " + ora_del_giorno(ora_scheda->valore) +
                  " nella scheda, senza orario nella descrizione del treno (0, 0, 0)",
              ora_scheda->dove);
    } else if (st.orario) {
      // Both absent is no difference; a card row for a station passed through is named as such.
      diversi(mostrato(st.nome) + (x.transito ? " in transito (\"-\")" : " senza orario") +
                  " nella scheda, alle " + ora_del_giorno(*st.orario) + " nella descrizione del treno",
              x.nome.dove);
    }
  }

  // The card's speeds at a station hold up to the next one: neither may be
  // above the highest limit of the line there.
  void velocita(const stazione_treno& st, const stazione_treno& seguente, const riga_scheda& x) {
    const int64_t n = r_.limiti_linea.metri();
    // Both stations are clamped into the profile; reversed or equal metres leave no stretch to
    // check.
    const int64_t da = std::clamp<int64_t>(st.metro, 0, n), a = std::clamp<int64_t>(seguente.metro, 0, n);
    if (a <= da) return;
    // The highest line limit over the stretch up to the next station.
    const int32_t massimo = r_.limiti_linea.massimo(da, a);
    for (const auto* v : {&x.velocita_limite, &x.velocita_marcia}) {
      // A speed the card leaves out, or one within the line's highest limit, passes.
      if (!*v || (*v)->valore <= massimo) continue;
      r_.diagnostiche.push_back(diagnostica_di(
          problema::scheda_velocita_oltre_linea, (*v)->dove,
          std::to_string((*v)->valore) + " km/h nella scheda da " + mostrato(st.nome) + " a " +
              mostrato(seguente.nome) + ", ma la linea non supera i " + std::to_string(massimo) + " km/h fra i metri " +
              std::to_string(da) + " e " + std::to_string(a)));
    }
  }

  // References only: the caller's objects must outlive the calcolo, as they do for the temporary
  // in calcola_orario.
  const esito_verifica& e_;
  const std::string& file_treno_;
  const opzioni_orario& o_;
  risultato_orario r_;
  // Parallel to r_.stazioni: the matched card row of each station, or null.
  std::vector<const riga_scheda*> riga_di_;
};

}  // namespace

risultato_orario calcola_orario(const esito_verifica& e, const std::string& file_treno,
                                const std::optional<testo_scheda>& scheda_testo, const opzioni_orario& o) {
  // The temporary calcolo lives only for this call.
  return calcolo(e, file_treno, o).esegui(scheda_testo);
}

void aggiungi_a_verifica(esito_verifica& e, const std::vector<diagnostica>& d) {
  for (const diagnostica& x : d) {
    // Each diagnostic adds one to the count of its level, the bool counting as 0 or 1.
    e.errori += x.livello == gravita::errore;
    e.avvisi += x.livello == gravita::avviso;
  }
  e.diagnostiche.insert(e.diagnostiche.end(), d.begin(), d.end());
}

namespace {

// The check's running times are shown as times and margins, never drawn.
verifica_con_orario con_orario(esito_verifica e, const sorgenti& d, const std::optional<testo_scheda>& scheda,
                               unsigned processori_occupati = 0) {
  verifica_con_orario r{std::move(e), {}};
  opzioni_orario o;
  // Only times and margins are shown here, so the run's points are not kept.
  o.marcia = false;
  o.processori_occupati = processori_occupati;
  r.orario = calcola_orario(r.esito, d.treno.nome, scheda, o);
  aggiungi_a_verifica(r.esito, r.orario.diagnostiche);
  // Sorting happens after the merge, so timetable diagnostics take their place by file among the
  // others.
  ordina_per_file(r.esito.diagnostiche, d);
  return r;
}

}  // namespace

verifica_con_orario verifica_e_orario(const sorgenti& d, const opzioni_verifica& o,
                                      const std::optional<testo_scheda>& scheda) {
  // The full result, with the timetable for a front end that shows section times.
  return con_orario(verifica(d, o), d, scheda);
}

esito_verifica verifica_completa(const sorgenti& d, const opzioni_verifica& o,
                                 const std::optional<testo_scheda>& scheda) {
  // Only the check, with the timetable's diagnostics merged in.
  return con_orario(verifica(d, o), d, scheda).esito;
}

esito_verifica verifica_completa(const sorgenti& d, const opzioni_verifica& o, risultato_compilazione fedele,
                                 const std::optional<testo_scheda>& scheda) {
  // The caller's faithful compile is reused instead of a new one.
  return con_orario(verifica(d, o, std::move(fedele)), d, scheda).esito;
}

esito_verifica verifica_completa(const sorgenti& d, risultato_compilazione fedele, risultato_compilazione controllo,
                                 const std::optional<testo_scheda>& scheda, unsigned processori_occupati) {
  // Only this overload passes the caller's busy processors on to the estimate's threads.
  return con_orario(verifica(d, std::move(fedele), std::move(controllo)), d, scheda, processori_occupati).esito;
}

// For example 3.25 gives a one-decimal figure by printf rounding, and 7 gives "7.0".
std::string decimi(double x) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", x);
  return b;
}

}  // namespace gara::orario
