/*
 * Builds the tool's command line on the CLI11 parser, with Italian labels and help texts wrapped
 * to fixed widths, and runs the one subcommand it names. Each subcommand has an adding function,
 * which declares its options bound by reference into one shared `scelte`, and a running function,
 * which turns those choices into its command's call; the table `sottocomandi` pairs them. `esegui`
 * first parses with only the subcommand named by the first word; on failure, or for help or the
 * version, a parser holding every subcommand parses again, so messages cover the whole tool.
 */
#include "strumento/strumento.h"

#include <array>
#include <iostream>
#include <map>
#include <optional>
#include <string_view>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "file/file.h"
#include "modello/codici.h"
#include "scenario/dati.h"
#include "strumento/anteprima.h"
#include "strumento/compila.h"
#include "strumento/disegna.h"
#include "strumento/errori_uso.h"
#include "strumento/estrai.h"
#include "strumento/impacchetta.h"
#include "strumento/lsp.h"
#include "strumento/mostra.h"
#include "strumento/orario.h"
#include "strumento/uscite.h"
#include "strumento/verifica.h"

namespace gara::strumento {

namespace {

// The one heading under which options are listed: set as the default for options in
// prepara_programma and on each subcommand's help flag in sottocomando.
const std::string gruppo_opzioni = "Opzioni";
// Width used when a caller of a_capo gives none, as option descriptions do; the tool's description
// and the subcommands' explanations pass 80.
constexpr std::size_t colonne_aiuto = 66;

// CLI11 does not wrap long texts: they are broken at spaces here, and the
// help indents every line after the first.
std::string a_capo(std::string_view testo, std::size_t colonne = colonne_aiuto) {
  // Builds the text word by word: a word is a run up to the next space or newline, placed after
  // one space on the current line, or on a new line when it would pass `colonne`.
  std::string r;
  std::size_t riga = 0;  // characters on the current line
  std::size_t i = 0;
  while (i < testo.size()) {
    // A newline in the text is kept, so paragraphs stay apart, and the count restarts.
    if (testo[i] == '\n') {
      r += '\n';
      riga = 0;
      ++i;
      continue;
    }
    // No space or newline left: the word runs to the end of the text.
    std::size_t fine = testo.find_first_of(" \n", i);
    if (fine == std::string_view::npos) fine = testo.size();
    const std::string_view parola = testo.substr(i, fine - i);
    std::size_t caratteri = 0;
    // Counts UTF-8 characters, not bytes: a continuation byte has its top two bits 10 and is
    // skipped, so "velocità" counts 8 though it takes 9 bytes.
    for (char c : parola)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++caratteri;
    // With colonne 66 and 60 characters on the line, a 6-character word needs 60 + 1 + 6 = 67 and
    // goes to a new line. The `riga > 0` test puts a word longer than a whole line on a line of
    // its own instead of emitting an empty line first.
    if (riga > 0 && riga + 1 + caratteri > colonne) {
      r += '\n';
      riga = 0;
    } else if (riga > 0) {
      r += ' ';
      ++riga;
    }
    r += parola;
    riga += caratteri;
    i = fine;
    // Only the one space that ended the word is consumed; a second space becomes an empty word,
    // which adds one separator, so doubled spaces survive.
    if (i < testo.size() && testo[i] == ' ') ++i;
  }
  return r;
}
// Heading of the subcommand list in the tool's help; sottocomando puts each subcommand under it.
const std::string gruppo_sottocomandi = "Sottocomandi";

// CLI11 writes its help in English; every label it uses is given here.
void etichette_italiane(CLI::FormatterBase* f) {
  // Each key is the English text CLI11 asks for; one left out here would be printed as that
  // English key.
  f->label("Usage", "Uso");
  f->label("OPTIONS", "OPZIONI");
  f->label("SUBCOMMAND", "SOTTOCOMANDO");
  f->label("SUBCOMMANDS", "SOTTOCOMANDI");
  f->label("Positionals", "Argomenti");
  f->label("REQUIRED", "(obbligatoria)");
  f->label("TEXT", "TESTO");
  f->label("Needs", "Richiede");
  f->label("Excludes", "Esclude");
  // Width of the column of option names, which the descriptions follow.
  f->column_width(30);
}

// `verifica` needs its folder, except with --elenco alone: its usage line
// says both ways instead of showing the folder as optional.
class uso_verifica : public CLI::Formatter {
 public:
  // Replaces CLI11's generated usage with two fixed lines; the labels come from this formatter,
  // which aggiungi_verifica gives the Italian labels, so "Usage" reads "Uso".
  std::string make_usage(const CLI::App*, std::string nome) const override {
    // The second line is indented by the label's length plus ": ", with "Uso" five spaces, so both
    // commands align: "Uso: NOME [OPZIONI] CARTELLA" over "     NOME --elenco".
    return get_label("Usage") + ": " + nome + " [" + get_label("OPTIONS") + "] CARTELLA\n" +
           std::string(get_label("Usage").size() + 2, ' ') + nome + " --elenco\n";
  }
};

// A subcommand: a one-line summary for the list, then what it does and
// its examples under its own help.
CLI::App* sottocomando(CLI::App& app, const std::string& nome, const std::string& sintesi,
                       const std::string& spiegazione, const std::string& esempi) {
  // The summary is what the tool's list of subcommands shows beside the name.
  CLI::App* sub = app.add_subcommand(nome, sintesi);
  sub->group(gruppo_sottocomandi);
  // The subcommand's own -h,--help flag goes under the options heading too, so its help shows a
  // single group.
  sub->get_help_ptr()->group(gruppo_opzioni);
  // Only the explanation is wrapped, at 80 columns; the examples carry their own line breaks and
  // indentation and are appended as given.
  sub->footer(a_capo(spiegazione, 80) + "\n\n" + esempi);
  return sub;
}

// An argument naming a file or a folder, taken as UTF-8.
CLI::Option* opzione_percorso(CLI::App* sub, const std::string& nome,
                              std::filesystem::path& destinazione, const std::string& descrizione) {
  // The text goes through percorso_da_utf8 instead of into a std::string field. The lambda holds
  // `destinazione` by reference, so the target must live until parsing ends; every target here is
  // a member of the caller's `scelte`.
  return sub->add_option_function<std::string>(
      nome, [&destinazione](const std::string& testo) { destinazione = percorso_da_utf8(testo); },
      descrizione);
}

// Adds --percorso and --treno, both shown with the placeholder NOME; `obbligatorie` makes both
// required, and every call in this file passes false.
void opzione_identita(CLI::App* sub, std::string& percorso, std::string& treno,
                      bool obbligatorie) {
  auto* p = sub->add_option("--percorso", percorso,
                            a_capo("Nome del percorso (nome_percorso), da cui i nomi dei file "
                                   "della linea; se manca, quello dell'unico scenario della "
                                   "cartella. Es.: --percorso Corvana_Selvadoro"));
  auto* t = sub->add_option("--treno", treno,
                            a_capo("Nome del treno (nome_treno), che con il percorso dà i nomi "
                                   "dei file del treno; se manca, quello dell'unico scenario "
                                   "della cartella. Es.: --treno \"R 47315\""));
  p->type_name("NOME");
  t->type_name("NOME");
  if (obbligatorie) {
    p->required();
    t->required();
  }
}

// What the command line sets, for every subcommand.
struct scelte {
  // estrai starts with the package's own names, so without --percorso and --treno it writes the
  // files under them; esegui_estrai relies on the option count, not on these values, to tell
  // whether they were given.
  opzioni_estrai estrai{{}, percorso_del_pacchetto, treno_del_pacchetto, false, std::nullopt};
  opzioni_impacchetta impacchetta;
  // Output paths are read as text first and become paths in the running functions only when given,
  // so an unset option leaves the options struct's field as it was initialised.
  std::string uscita_impacchetta;
  opzioni_compila compila;
  std::string uscita_compila;
  opzioni_verifica_comando verifica;
  opzioni_orario_comando orario;
  opzioni_mostra mostra;
  opzioni_disegna disegna;
  std::string uscita_disegna;
  opzioni_anteprima anteprima;
  // Set by lsp's --sondaggio; lsp has no options struct, so this is passed straight to
  // comando_lsp.
  bool lsp_sondaggio = false;
};

// The tool itself: its help, its version, one subcommand required.
void prepara_programma(CLI::App& app) {
  // Used by both parsers, so a subcommand parsed alone still has the help and version flags and
  // the one-subcommand rule; the description is wrapped at 80 like the subcommands' explanations.
  app.description(a_capo("scenario: lo strumento per gli autori di scenari. Estrae le descrizioni "
                      "dello scenario del pacchetto, le compila riportando gli errori, mostra "
                      "i file binari, disegna lo scenario compilato e ne fa un pacchetto.",
                      80));
  app.name("scenario");
  // The app's own formatter gets the Italian labels; the verifica subcommand is given a formatter
  // of its own later.
  etichette_italiane(app.get_formatter().get());
  // Options added from here on take this heading by default.
  app.option_defaults()->group(gruppo_opzioni);
  app.set_help_flag("-h,--help", "Mostra questo aiuto ed esce");
  // The version text is joined at compile time from the literal and the GARA_VERSIONE macro.
  app.set_version_flag("-V,--version", "scenario " GARA_VERSIONE, "Mostra la versione ed esce");
  // A command line naming no subcommand is a parse error unless it asks for help or the version.
  app.require_subcommand(1);
  // Options are written --opzione on every platform: on Windows a path such
  // as /dati/mio_scenario stays a path instead of becoming an option.
  app.allow_windows_style_options(false);
  // numeri_arresto() is called at run time, so this footer is a std::string built with +, not a
  // single literal.
  app.footer(
      "Esempi:\n"
      "  scenario estrai mio_scenario\n"
      "  scenario compila --percorso Corvana_Selvadoro --treno \"R 47315\" mio_scenario\n"
      "  scenario verifica mio_scenario\n"
      "  scenario mostra \"mio_scenario/Corvana_Selvadoro_R 47315.sim\"\n"
      "  scenario disegna --percorso Corvana_Selvadoro --treno \"R 47315\" mio_scenario\n"
      "  scenario impacchetta --percorso Linea_Nuova --treno \"R 100\" mio_scenario\n"
      "  scenario anteprima mio_scenario\n"
      "Per le opzioni di un sottocomando: scenario SOTTOCOMANDO --help\n\n"
      "Uscita: 0 riuscita; 1 errori nello scenario (codice di compilazione diverso da 0,\n"
      "errori della verifica), file binario non valido o pacchetto danneggiato; 2 scenario\n"
      "non timbrabile (errore " + numeri_arresto() + "); 3 errore d'uso, cartella mancante, file\n"
      "illeggibile o non scrivibile. Ogni sottocomando dice le sue nel proprio aiuto.");
}

// estrai writes the package's texts into a folder; it alone accepts --da, which takes the names
// from another package.
CLI::App* aggiungi_estrai(CLI::App& app, scelte& s) {
  auto* sub = sottocomando(
      app, "estrai", "Scrive i cinque file di testo dello scenario del pacchetto",
      "Scrive nella CARTELLA (creata se manca) i cinque file di testo dello scenario del "
      "pacchetto: descrizione della linea, descrizione del treno, note, rallentamenti e scheda "
      "treno, con i nomi che dà loro il pacchetto. Non compila e non cancella nulla: è il "
      "punto di partenza per un autore. Se nella cartella ci sono già file con quei nomi si "
      "ferma senza scrivere, a meno di --sovrascrivi. Con --da scrive invece i cinque testi "
      "che porta un pacchetto (uno fatto da impacchetta, o quello spedito), con i nomi della "
      "sua identità.",
      "Esempi:\n"
      "  scenario estrai mio_scenario\n"
      "  scenario estrai --da \"Linea_Nuova_R 100.exe\" mio_scenario\n"
      "  scenario estrai --percorso Linea_Nuova --treno \"R 100\" mio_scenario\n"
      "  scenario estrai --sovrascrivi mio_scenario\n\n"
      "Uscita: 0 riuscita; 1 con --da, un pacchetto danneggiato o un file che non è un\n"
      "pacchetto (nessun file scritto); 3 errore d'uso, file dello scenario già presenti\n"
      "(senza --sovrascrivi), file illeggibile o cartella non scrivibile.");
  // The positional CARTELLA; an empty type name keeps a placeholder from being printed beside a
  // name that already says it.
  opzione_percorso(sub, "CARTELLA", s.estrai.cartella,
                   a_capo("Cartella in cui scrivere i file. Es.: mio_scenario"))
      ->required()
      ->type_name("");
  opzione_identita(sub, s.estrai.percorso, s.estrai.treno, false);
  // The general descriptions set by opzione_identita are replaced: here the names default to the
  // package's, not to the folder's only scenario.
  sub->get_option("--percorso")
      ->description(a_capo("Nome del percorso dei file scritti; se manca, quello del "
                           "pacchetto (Corvana_Selvadoro). Es.: --percorso Linea_Nuova"));
  sub->get_option("--treno")
      ->description(a_capo("Nome del treno dei file scritti; se manca, quello del pacchetto "
                           "(\"R 47315\"). Es.: --treno \"R 100\""));
  sub->add_flag("--sovrascrivi", s.estrai.sovrascrivi,
                a_capo("Sostituisce i file dello scenario già presenti nella cartella; senza, "
                       "lo strumento si ferma e non scrive nulla. Es.: --sovrascrivi"));
  // --da fills an optional, so esegui_estrai can tell it was given; it is rejected there together
  // with --percorso or --treno.
  auto* da = sub->add_option_function<std::string>(
      "--da", [&s](const std::string& t) { s.estrai.da = percorso_da_utf8(t); },
      a_capo("Pacchetto (per Windows o per Linux) di cui scrivere i cinque testi, con i nomi "
             "della sua identità. Es.: --da \"Linea_Nuova_R 100.exe\""));
  da->type_name("PACCHETTO");
  return sub;
}

// impacchetta turns a folder's five texts into a package for one platform or both.
CLI::App* aggiungi_impacchetta(CLI::App& app, scelte& s) {
  auto* sub = sottocomando(
      app, "impacchetta", "Fa di uno scenario un pacchetto da dare ai macchinisti",
      "Prende i cinque testi dello scenario della CARTELLA (le due descrizioni e i tre "
      "documenti, come li scrive estrai) e scrive il pacchetto: un solo programma che, "
      "eseguito, scrive i testi nella propria cartella, compila le descrizioni come il "
      "pacchetto spedito e le cancella. Prima lo verifica: con un errore si ferma senza "
      "scrivere (a meno di --forza); gli avvisi sono mostrati e non lo fermano. Non serve un "
      "compilatore: i dati dello scenario si aggiungono al programma del pacchetto già "
      "pronto per quella piattaforma, che si trova accanto allo strumento (o nella cartella "
      "della variabile SCENARIO_PACCHETTI). Gli stessi testi danno gli stessi byte.",
      "Esempi:\n"
      "  scenario impacchetta mio_scenario\n"
      "  scenario impacchetta --percorso Linea_Nuova --treno \"R 100\" \\\n"
      "      --piattaforma entrambe mio_scenario\n"
      "  scenario impacchetta --piattaforma linux -o pacchetto mio_scenario\n\n"
      "Uscita: 0 riuscita; 1 errori nello scenario (nessun pacchetto scritto); 3 errore\n"
      "d'uso, testo o programma del pacchetto mancante, file non scrivibile.");
  opzione_percorso(sub, "CARTELLA", s.impacchetta.cartella,
                   a_capo("Cartella dei cinque testi dello scenario. Es.: mio_scenario"))
      ->required()
      ->type_name("");
  opzione_identita(sub, s.impacchetta.percorso, s.impacchetta.treno, false);
  // A transform, not a check: uno_tra accepts any case and rewrites the value to the word, which a
  // check would discard, and the lambda compares exact lowercase words.
  sub->add_option_function<std::string>(
         "--piattaforma",
         [&s](const std::string& p) {
           // The value arrives already rewritten by the transform to one of the three words; any
           // word other than linux or entrambe means Windows.
           s.impacchetta.piattaforma = p == "linux"      ? piattaforma_pacchetto::per_linux
                                       : p == "entrambe" ? piattaforma_pacchetto::entrambe
                                                         : piattaforma_pacchetto::per_windows;
         },
         a_capo("Per quale sistema è il pacchetto: windows (il simulatore; "
                "NOME_TRENO.exe), linux (NOME_TRENO) o entrambe; senza, windows. "
                "Es.: --piattaforma entrambe"))
      ->type_name("windows|linux|entrambe")
      ->transform(uno_tra({"windows", "linux", "entrambe"}));
  // Stored as text and turned into a path by esegui_impacchetta only when given.
  sub->add_option("-o,--output", s.uscita_impacchetta,
                  a_capo("File del pacchetto da scrivere; senza, NOME_TRENO.exe (o NOME_TRENO "
                         "per Linux) nella cartella corrente. Es.: -o \"Linea_Nuova_R 100.exe\""))
      ->type_name("FILE");
  sub->add_flag("--forza", s.impacchetta.forza,
                a_capo("Scrive il pacchetto anche se la verifica trova errori (sono mostrati "
                       "lo stesso). Es.: --forza"));
  return sub;
}

// compila writes the binaries and reports the compile code together with the verification's
// summary.
CLI::App* aggiungi_compila(CLI::App& app, scelte& s) {
  auto* sub = sottocomando(
      app, "compila", "Compila le descrizioni di una cartella e riporta l'esito",
      "Compila le descrizioni NOME_linea.txt e NOME_TRENO-.txt della CARTELLA esattamente come "
      "fa il pacchetto e scrive i file binari (NOME_linea.dat, NOME_TRENO.sim, NOME_TRENO.dat) "
      "con gli stessi byte che scriverebbe il pacchetto, qualunque sia il codice. Non cancella "
      "le descrizioni. Riporta il codice di errore, il suo significato, il metro, il file e la "
      "riga della voce che lo ha causato, e quanti problemi trova la verifica delle stesse "
      "descrizioni (scenario verifica li mostra).",
      "Esempi:\n"
      "  scenario compila --percorso Corvana_Selvadoro --treno \"R 47315\" mio_scenario\n"
      "  scenario compila --percorso Corvana_Selvadoro --treno \"R 47315\" \\\n"
      "      --senza-tracciato --uscita binari --json mio_scenario\n\n"
      "Uscita: 0 codice 0 e nessun errore della verifica; 1 altro codice, o un errore della\n"
      "verifica anche con il codice 0 (i binari sono scritti comunque); 2 errore\n" +
      numeri_arresto() + " (nessun binario scritto); 3 errore d'uso, cartella mancante o file\n"
      "non scrivibile.");
  opzione_percorso(sub, "CARTELLA", s.compila.cartella,
                   a_capo("Cartella delle descrizioni. Es.: mio_scenario"))
      ->required()
      ->type_name("");
  opzione_identita(sub, s.compila.percorso, s.compila.treno, false);
  sub->add_flag("--senza-tracciato", s.compila.senza_tracciato,
                a_capo("Compila senza il tracciato metro per metro: il file "
                       "NOME_linea.dat non viene scritto. Es.: --senza-tracciato"));
  // Becomes compila's output folder in esegui_compila; comando_compila falls back to CARTELLA when
  // it is unset.
  sub->add_option("--uscita", s.uscita_compila,
                  a_capo("Cartella dei file binari, creata se manca; senza, la CARTELLA "
                         "stessa. Es.: --uscita binari"))
      ->type_name("CARTELLA");
  sub->add_flag("--json", s.compila.json,
                a_capo("Scrive l'esito come un solo oggetto JSON (codice_errore, "
                       "posizione_errore, errore, messaggio, file, riga, colonna, verifica, "
                       "scritti) invece del "
                       "resoconto; per gli errori d'uso (uscita 3) solo il messaggio sugli errori. "
                       "Es.: --json"));
  // With --fedele comando_compila installs nothing beside the compile, so no verification summary
  // reaches the report and the compile alone decides the exit status.
  sub->add_flag("--fedele", s.compila.fedele,
                a_capo("Solo il verdetto del compilatore, come lo vede il pacchetto: nessuna "
                       "verifica, e l'uscita dal solo codice (0 per il codice 0). Per gli script "
                       "scritti prima della verifica. Es.: --fedele"));
  return sub;
}

// verifica lists every problem of the descriptions; its CARTELLA may be left out only with
// --elenco.
CLI::App* aggiungi_verifica(CLI::App& app, scelte& s) {
  // A formatter of its own for the two-line usage; being a fresh object, it needs the Italian
  // labels set on it again.
  auto uso = std::make_shared<uso_verifica>();
  etichette_italiane(uso.get());
  auto* sub = sottocomando(
      app, "verifica", "Controlla le descrizioni e riporta tutti i problemi insieme",
      "Legge per intero le due descrizioni della CARTELLA e riporta ogni problema che trova: gli "
      "errori (tutto ciò che farebbe finire la compilazione con un codice diverso da 0, compreso "
      "quello che riporterebbe compila) e gli avvisi (ciò che il compilatore accetta ma che quasi "
      "certamente non è voluto). Dopo ogni errore riprende dalla voce seguente. Ogni problema ha "
      "file, riga e colonna, e un identificativo stabile; --elenco mostra il catalogo. Controlla "
      "anche l'orario come scenario orario: tempi che non si possono rispettare e la scheda treno, "
      "se c'è, in disaccordo con la descrizione (avvisi). Non scrive, non cambia e non cancella nulla.",
      "Esempi:\n"
      "  scenario verifica mio_scenario\n"
      "  scenario verifica --percorso Corvana_Selvadoro --treno \"R 47315\" mio_scenario\n"
      "  scenario verifica --formato sarif mio_scenario > verifica.sarif\n"
      "  scenario verifica --elenco\n\n"
      "Uscita: 0 nessun errore (avvisi ammessi); 1 almeno un errore, o un avviso con\n"
      "--severo; 3 errore d'uso, cartella mancante, descrizione mancante o illeggibile.");
  // Only the usage line differs: the option list is formatted as CLI::Formatter does it.
  sub->formatter(uso);
  // Not required, unlike the other subcommands' folders: --elenco needs none, and esegui_verifica
  // reports a missing folder otherwise.
  opzione_percorso(sub, "CARTELLA", s.verifica.cartella,
                  a_capo("Cartella delle descrizioni. Es.: mio_scenario"))
      ->type_name("");
  opzione_identita(sub, s.verifica.percorso, s.verifica.treno, false);
  sub->add_flag("--senza-tracciato", s.verifica.senza_tracciato,
                a_capo("Controlla come una compilazione senza il tracciato metro per "
                       "metro. Es.: --senza-tracciato"));
  // A transform, so "JSON" arrives as "json" for comando_verifica.
  sub->add_option("--formato", s.verifica.formato,
                  a_capo("testo (il predefinito: FILE:RIGA:COLONNA: errore: messaggio [V008], la "
                         "riga e un segno sotto il campo), json (un solo oggetto) o sarif (SARIF "
                         "2.1.0, per gli editor e i servizi di analisi). Es.: --formato json"))
      ->type_name("FORMATO")
      ->transform(uno_tra({"testo", "json", "sarif"}));
  sub->add_flag("--severo", s.verifica.severo,
                a_capo("Anche un solo avviso fa uscire con 1. Es.: --severo"));
  // intero_tra keeps the number between 1 and 1000000000, with an Italian message otherwise.
  sub->add_option("--massimo", s.verifica.massimo,
                  a_capo("Quanti problemi mostra al più il formato testo (predefinito 200); json "
                         "e sarif li riportano tutti. Es.: --massimo 50"))
      ->type_name("N")
      ->check(intero_tra(1, 1000000000));
  sub->add_flag("--elenco", s.verifica.elenco,
                a_capo("Mostra il catalogo di tutti i problemi che la verifica riconosce: "
                       "identificativo, gravità e spiegazione. Es.: --elenco"));
  return sub;
}

// orario compares each timed leg's scheduled time with a minimum and an estimated one; most of its
// options describe the nominal train.
CLI::App* aggiungi_orario(CLI::App& app, scelte& s) {
  auto* sub = sottocomando(
      app, "orario", "Tempi di percorrenza: l'orario si può rispettare?",
      "Calcola per ogni tratta fra due stazioni con orario della descrizione del treno il tempo a "
      "orario (l'arrivo della scheda treno, se lo dà, meno la partenza), il tempo minimo (ogni metro "
      "al limite di velocità della linea e dei rallentamenti, senza accelerare né frenare: nessun "
      "treno fa meglio) e il tempo stimato (la marcia più veloce di un treno nominale che parte e si "
      "ferma alle stazioni, accelera e frena sulle pendenze, con le tavole del suo rango e la sua "
      "velocità massima), e il margine. Poi gli avvisi: orari che nessun treno o il treno nominale "
      "non rispetta, orari all'indietro, scheda treno e descrizione in disaccordo. Le opzioni del "
      "treno nominale mostrano il loro valore predefinito dopo \"=\". Non scrive nulla.",
      "Esempi:\n"
      "  scenario orario mio_scenario\n"
      "  scenario orario --rango B --velocita-massima 120 mio_scenario\n"
      "  scenario orario --formato json mio_scenario > orario.json\n\n"
      "Uscita: 0 qualunque cosa trovi; 1 con --severo se resta un avviso; 3 errore d'uso,\n"
      "cartella mancante o file illeggibile.");
  opzione_percorso(sub, "CARTELLA", s.orario.cartella, a_capo("Cartella dello scenario. Es.: mio_scenario"))
      ->type_name("")
      ->required();
  opzione_identita(sub, s.orario.percorso, s.orario.treno, false);
  // Unlike verifica's --formato, these words and --rango's letters are checked with CLI::IsMember
  // exactly as given, so the case must match.
  sub->add_option("--formato", s.orario.formato,
                  a_capo("testo (il predefinito: una tabella delle tratte, poi gli avvisi) o json "
                         "(un oggetto con tratte e diagnostiche). Es.: --formato json"))
      ->type_name("FORMATO")
      ->check(CLI::IsMember({"testo", "json"}));
  sub->add_option("--rango", s.orario.rango,
                  a_capo("Rango del treno per le tavole di velocità massima (A, B o C); se manca, "
                         "quello della scheda treno (\"V135 C\"), e senza nessuno le tavole non "
                         "contano. Es.: --rango C"))
      ->type_name("R")
      ->check(CLI::IsMember({"A", "B", "C"}));
  sub->add_option("--velocita-massima", s.orario.velocita_massima,
                  a_capo("Velocità massima del treno in km/h; se manca, quella della scheda "
                         "treno (\"V135\"). Es.: --velocita-massima 120"))
      ->type_name("KM/H")
      ->check(CLI::PositiveNumber);
  // These options write straight into the nominal train's fields, so each field's initial value is
  // its default; capture_default_str shows it after "=" in the help.
  orario::treno_nominale& t = s.orario.treno_nominale;
  // No default is shown: without the option the percentage comes from the train's description.
  sub->add_option("--massa-frenata", t.percentuale_massa_frenata,
                  a_capo("Percentuale di massa frenata; se manca, quella della descrizione del "
                         "treno. Es.: --massa-frenata 140"))
      ->type_name("%")
      ->check(CLI::NonNegativeNumber);
  sub->add_option("--potenza", t.potenza_specifica,
                  a_capo("Potenza alla ruota per tonnellata di treno, kW/t. Es.: --potenza 15"))
      ->type_name("KW/T")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  sub->add_option("--massa-aderente", t.quota_massa_aderente,
                  a_capo("Quota della massa sugli assi motori, da 0 a 1, per il limite di "
                         "aderenza. Es.: --massa-aderente 1 (un elettrotreno)"))
      ->type_name("QUOTA")
      ->capture_default_str()
      ->check(CLI::Range(0.01, 1.0));
  // The three resistance terms share placeholder, default display and check. Class template
  // argument deduction decays each string literal to const char*, so the three tuples have one
  // type and form a single initializer list despite texts of different lengths.
  for (auto [nome, campo, testo] :
       {std::tuple{"--resistenza-a", &t.resistenza_a, "Resistenza al moto, termine costante, N/kN. Es.: --resistenza-a 1.5"},
        std::tuple{"--resistenza-b", &t.resistenza_b, "Resistenza al moto, termine per km/h, N/kN. Es.: --resistenza-b 0.01"},
        std::tuple{"--resistenza-c", &t.resistenza_c,
                   "Resistenza al moto, termine per (km/h)², N/kN: r = a + b v + c v². Es.: --resistenza-c 0.0003"}})
    sub->add_option(nome, *campo, a_capo(testo))
        ->type_name("N/KN")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
  sub->add_option("--margine", t.margine_regolarita,
                  a_capo("Margine di regolarità in percento del tempo stimato: meno di tanto è "
                         "un avviso. Es.: --margine 7"))
      ->type_name("%")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  sub->add_flag("--severo", s.orario.severo, a_capo("Anche un solo avviso fa uscire con 1. Es.: --severo"));
  sub->add_option("--massimo", s.orario.massimo,
                  a_capo("Quanti avvisi mostra al più il formato testo (predefinito 200). Es.: --massimo 50"))
      ->type_name("N")
      ->check(CLI::PositiveNumber);
  return sub;
}

// mostra decodes one binary file, its kind told by how its name ends.
CLI::App* aggiungi_mostra(CLI::App& app, scelte& s) {
  auto* sub = sottocomando(
      app, "mostra", "Decodifica un file binario in un elenco leggibile",
      "Decodifica un file binario di uno scenario compilato, riconosciuto dalla fine del nome: "
      "\"_linea.dat\" il tracciato, \".sim\" la tabella della linea, ogni altro \".dat\" le "
      "celle. Per le celle elenca ogni cella con un oggetto o un valore proprio, con i nomi "
      "dei campi, e i profili per tratti; per la tabella ogni voce non vuota; per il "
      "tracciato la lunghezza, l'estensione e un campione ogni 1000 m.",
      "Esempi:\n"
      "  scenario mostra \"mio_scenario/Corvana_Selvadoro_R 47315.dat\"\n"
      "  scenario mostra --json \"mio_scenario/Corvana_Selvadoro_R 47315.sim\"\n\n"
      "Uscita: 0 riuscita; 1 file che non rispetta il suo formato; 3 errore d'uso,\n"
      "nome non riconosciuto o file illeggibile.");
  // FILE instead of CARTELLA: the only subcommand whose positional is a file.
  opzione_percorso(sub, "FILE", s.mostra.file,
                   a_capo("File binario da decodificare. Es.: "
                         "mio_scenario/Corvana_Selvadoro_linea.dat"))
      ->required()
      ->type_name("");
  sub->add_flag("--json", s.mostra.json,
                a_capo("Scrive l'intero contenuto decodificato come JSON (celle, voci, o i "
                       "due assi del tracciato con null per i metri vuoti). Es.: --json"));
  return sub;
}

// disegna draws the compiled binaries of a folder as SVG.
CLI::App* aggiungi_disegna(CLI::App& app, scelte& s) {
  auto* sub = sottocomando(
      app, "disegna", "Disegna uno scenario compilato in un file SVG",
      "Legge i file binari di uno scenario compilato dalla CARTELLA e disegna un SVG: la "
      "pianta del tracciato con le stazioni e, sotto, il profilo lungo la linea in chilometri "
      "(stazioni e marciapiedi, velocità massima, pendenza, segnali, rallentamenti con i punti "
      "di avviso, indicatori di velocità, cartelli indicatori, tavole di orientamento), con "
      "una legenda. Senza il file NOME_linea.dat (scenario compilato con --senza-tracciato) "
      "disegna il solo profilo.",
      "Esempi:\n"
      "  scenario disegna --percorso Corvana_Selvadoro --treno \"R 47315\" mio_scenario\n"
      "  scenario disegna --percorso Corvana_Selvadoro --treno \"R 47315\" -o linea.svg \\\n"
      "      mio_scenario\n\n"
      "Uscita: 0 riuscita; 1 file binario che non rispetta il suo formato; 3 errore\n"
      "d'uso, file mancante o SVG non scrivibile.");
  opzione_percorso(sub, "CARTELLA", s.disegna.cartella,
                   a_capo("Cartella dei file binari. Es.: mio_scenario"))
      ->required()
      ->type_name("");
  opzione_identita(sub, s.disegna.percorso, s.disegna.treno, false);
  // Converted into s.disegna.svg by esegui_disegna only when given.
  sub->add_option("-o,--output", s.uscita_disegna,
                  a_capo("File SVG da scrivere; senza, NOME_TRENO.svg nella CARTELLA. "
                         "Es.: -o linea.svg"))
      ->type_name("FILE.svg");
  return sub;
}

// anteprima serves a live view of the folder until it is stopped.
CLI::App* aggiungi_anteprima(CLI::App& app, scelte& s) {
  auto* sub = sottocomando(
      app, "anteprima", "Mostra lo scenario nel browser e lo aggiorna a ogni salvataggio",
      "Serve una pagina su http://127.0.0.1:PORTA/ (solo l'indirizzo locale) e ne scrive "
      "l'indirizzo come prima riga. La pagina mostra il disegno dello scenario (come "
      "disegna), la diagnostica (come verifica) con file, riga e colonna, e un ispettore: "
      "puntando il profilo si vede che cosa contiene la cella (come mostra) e da quale voce "
      "viene. Compila in memoria e non scrive nulla nella CARTELLA. A ogni salvataggio delle "
      "due descrizioni la pagina si aggiorna da sola; se una descrizione ha errori resta "
      "l'ultimo disegno buono, segnato come superato. Ctrl+C la termina.",
      "Esempi:\n"
      "  scenario anteprima mio_scenario\n"
      "  scenario anteprima --percorso Corvana_Selvadoro --treno \"R 47315\" --apri \\\n"
      "      mio_scenario\n\n"
      "Uscita: 0 terminata con Ctrl+C; 3 errore d'uso, cartella mancante o porta non\n"
      "disponibile.");
  opzione_percorso(sub, "CARTELLA", s.anteprima.cartella,
                   a_capo("Cartella delle descrizioni. Es.: mio_scenario"))
      ->required()
      ->type_name("");
  opzione_identita(sub, s.anteprima.percorso, s.anteprima.treno, false);
  // 0 is allowed and asks for a free port; intero_tra bounds the value to the 16-bit port range.
  sub->add_option("--porta", s.anteprima.porta,
                  a_capo("Porta di 127.0.0.1 su cui servire la pagina; 0, il valore "
                         "predefinito, ne prende una libera. Es.: --porta 8080"))
      ->type_name("N")
      ->check(intero_tra(0, 65535));
  sub->add_flag("--apri", s.anteprima.apri,
                a_capo("Apre la pagina nel browser del sistema. Es.: --apri"));
  sub->add_flag("--sondaggio", s.anteprima.sondaggio,
                a_capo("Guarda le descrizioni ogni 50 ms invece di attendere che il sistema "
                       "ne segnali i cambiamenti: per una cartella di rete i cui salvataggi "
                       "fatti da un altro computer non arrivano. Es.: --sondaggio"));
  return sub;
}

// lsp talks to an editor on the standard streams and takes no folder.
CLI::App* aggiungi_lsp(CLI::App& app, scelte& s) {
  auto* sub = sottocomando(
      app, "lsp", "Server del linguaggio per gli editor, su standard input e output",
      "Parla con un editor il protocollo dei server del linguaggio (LSP 3.17, JSON-RPC su "
      "standard input e output): mentre l'autore scrive le descrizioni, l'editor mostra i "
      "problemi che troverebbe verifica, sulla descrizione della linea e su quella del treno "
      "della stessa cartella; al passaggio del puntatore il nome, l'unità e il valore letto di "
      "ogni campo; allinea i valori in colonne, completa le parole chiave e propone le "
      "correzioni sicure. Una descrizione o una scheda treno cambiata sul disco fuori "
      "dall'editor è verificata di nuovo subito. Lo avvia l'editor, non l'autore; non scrive "
      "nulla.",
      "Esempi:\n"
      "  scenario lsp\n\n"
      "Uscita: 0 dopo le richieste shutdown ed exit; 1 con exit senza shutdown, o se\n"
      "l'ingresso finisce prima.");
  // --stdio binds no variable: accepted and otherwise ignored, since the standard streams are the
  // only channel.
  sub->add_flag("--stdio")->description(
      a_capo("Standard input e output, il solo canale: accettata per gli editor che la passano. "
             "Es.: --stdio"));
  sub->add_flag("--sondaggio", s.lsp_sondaggio,
                a_capo("Guarda le cartelle delle descrizioni aperte ogni 50 ms invece di "
                       "attendere che il sistema ne segnali i cambiamenti: per una cartella di "
                       "rete i cui salvataggi fatti da un altro computer non arrivano. "
                       "Es.: --sondaggio"));
  return sub;
}

// Each subcommand once its command line is parsed.
int esegui_estrai(const CLI::App& sub, scelte& s, std::ostream& out, std::ostream& err) {
  // The option count, not the values, tells whether --percorso or --treno was typed: the fields
  // already hold the package's names, which a typed value could equal.
  if (s.estrai.da && (sub.count("--percorso") > 0 || sub.count("--treno") > 0)) {
    err << "scenario: con --da i nomi dei file vengono dal pacchetto: --percorso e --treno non "
           "vanno dati\n";
    return uscita::uso;
  }
  return comando_estrai(s.estrai, out, err);
}

int esegui_impacchetta(const CLI::App&, scelte& s, std::ostream& out, std::ostream& err) {
  // An empty text means the option was not given; the options struct keeps its own value then.
  if (!s.uscita_impacchetta.empty()) s.impacchetta.uscita = percorso_da_utf8(s.uscita_impacchetta);
  return comando_impacchetta(s.impacchetta, out, err);
}

int esegui_compila(const CLI::App&, scelte& s, std::ostream& out, std::ostream& err) {
  // An empty text, the option left out, leaves `uscita` unset.
  if (!s.uscita_compila.empty()) s.compila.uscita = percorso_da_utf8(s.uscita_compila);
  return comando_compila(s.compila, out, err);
}

int esegui_verifica(const CLI::App&, scelte& s, std::ostream& out, std::ostream& err) {
  // The parser cannot require CARTELLA, since --elenco alone is valid; without --elenco the check
  // is made here, exit 3 as for any usage error, worded like the others.
  if (!s.verifica.elenco && s.verifica.cartella.empty()) {
    err << "scenario: manca l'argomento obbligatorio CARTELLA\n"
        << "Per l'aiuto: scenario verifica --help\n";
    return uscita::uso;
  }
  return comando_verifica(s.verifica, out, err);
}

int esegui_orario(const CLI::App&, scelte& s, std::ostream& out, std::ostream& err) {
  return comando_orario(s.orario, out, err);
}

int esegui_mostra(const CLI::App&, scelte& s, std::ostream& out, std::ostream& err) {
  return comando_mostra(s.mostra, out, err);
}

int esegui_disegna(const CLI::App&, scelte& s, std::ostream& out, std::ostream& err) {
  // The SVG path replaces the default only when -o was given.
  if (!s.uscita_disegna.empty()) s.disegna.svg = percorso_da_utf8(s.uscita_disegna);
  return comando_disegna(s.disegna, out, err);
}

int esegui_anteprima(const CLI::App&, scelte& s, std::ostream& out, std::ostream& err) {
  return comando_anteprima(s.anteprima, out, err);
}

// lsp reads std::cin directly and writes only to `out`; the error stream is unused.
int esegui_lsp(const CLI::App&, scelte& s, std::ostream& out, std::ostream&) {
  return comando_lsp(std::cin, out, s.lsp_sondaggio);
}

// One subcommand: the name matched against the first word in esegui, the function that declares
// its options, and the one that runs it after parsing.
struct sottocomando_noto {
  std::string_view nome;
  CLI::App* (*aggiungi)(CLI::App&, scelte&);
  int (*esegui)(const CLI::App&, scelte&, std::ostream&, std::ostream&);
};

// In the order of the tool's help.
constexpr std::array<sottocomando_noto, 9> sottocomandi{{
    {"estrai", aggiungi_estrai, esegui_estrai},
    {"impacchetta", aggiungi_impacchetta, esegui_impacchetta},
    {"compila", aggiungi_compila, esegui_compila},
    {"verifica", aggiungi_verifica, esegui_verifica},
    {"orario", aggiungi_orario, esegui_orario},
    {"mostra", aggiungi_mostra, esegui_mostra},
    {"disegna", aggiungi_disegna, esegui_disegna},
    {"anteprima", aggiungi_anteprima, esegui_anteprima},
    {"lsp", aggiungi_lsp, esegui_lsp},
}};

// A file that cannot be read or written ends every subcommand alike.
int esegui_scelto(const sottocomando_noto& c, const CLI::App& sub, scelte& s, std::ostream& out,
                  std::ostream& err) {
  // Only errore_file is handled here, as a usage error (3); other exceptions go up to the outer
  // esegui.
  try {
    return c.esegui(sub, s, out, err);
  } catch (const errore_file& e) {
    err << "scenario: " << e.what() << "\n";
    return uscita::uso;
  }
}

// The command line of a subcommand named first, parsed with that
// subcommand alone: making every subcommand's options and help takes
// longer than some of them take to run. None when it does not parse (or
// asks for help or the version): the tool with all its subcommands then
// says what it always says.
std::optional<int> esegui_solo(const sottocomando_noto& c, int argc, const char* const* argv, std::ostream& out,
                               std::ostream& err) {
  // Same settings as the full tool, so the help flag, the version flag and the one-subcommand rule
  // behave alike.
  CLI::App app;
  prepara_programma(app);
  scelte s;
  // Only the named subcommand is declared; its options still bind into `s`, which lives until the
  // run ends.
  CLI::App* sub = c.aggiungi(app, s);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError&) {
    return std::nullopt;
  }
  return esegui_scelto(c, *sub, s, out, err);
}

// The tool with every subcommand: its help, and what it says of a command
// line it cannot take.
int esegui_con_tutti(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  // Every subcommand is declared here, which is slower, but the full help and the nearest-name
  // suggestions need them all.
  CLI::App app;
  prepara_programma(app);
  scelte s;
  // The pointers in table order, to find after parsing which subcommand was given.
  std::array<CLI::App*, sottocomandi.size()> aggiunti{};
  for (std::size_t i = 0; i < sottocomandi.size(); ++i) aggiunti[i] = sottocomandi[i].aggiungi(app, s);

  // No arguments: the whole help on the error stream and exit 3, before the parser would report a
  // missing subcommand.
  if (argc <= 1) {
    err << app.help();
    return uscita::uso;
  }
  // A first word that is no option and no subcommand is a mistyped subcommand.
  const std::string primo = argv[1];
  // Matches the first word exactly against subcommand names; an empty result means it names none.
  const auto noto = app.get_subcommands([&primo](const CLI::App* sub) { return sub->get_name() == primo; });
  // A first word like an option that names no subcommand: only the tool's own options, help and
  // version, may stand there. "--versione=x" is compared as "--versione", so a value does not hide
  // a known name. A lone "-" is left to the parser.
  if (primo.size() > 1 && primo[0] == '-' && noto.empty()) {
    bool del_programma = false;
    for (const CLI::Option* o : app.get_options())
      del_programma = del_programma || o->check_name(primo.substr(0, primo.find('=')));
    if (!del_programma) {
      err << "scenario: " << opzione_sconosciuta(primo, app) << "\n"
          << "Per l'aiuto: scenario --help\n";
      return uscita::uso;
    }
  }
  // A word that is no option and no subcommand is reported before parsing, so the message can name
  // the nearest subcommand.
  if (!primo.empty() && primo[0] != '-' && noto.empty()) {
    err << "scenario: " << sottocomando_sconosciuto(primo, app) << "\n"
        << "Per l'aiuto: scenario --help\n";
    return uscita::uso;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    err << "scenario: " << errore_uso_in_italiano(e, app) << "\n"
        << "Per l'aiuto: scenario --help, oppure scenario SOTTOCOMANDO --help\n";
    return uscita::uso;
  }
  // require_subcommand(1) leaves one parsed; its running function is found by position in the
  // table.
  for (std::size_t i = 0; i < sottocomandi.size(); ++i)
    if (app.got_subcommand(aggiunti[i])) return esegui_scelto(sottocomandi[i], *aggiunti[i], s, out, err);
  return uscita::uso;  // one subcommand is required: the parser has said so already
}

}  // namespace

// Fast path only for an exact subcommand name as the first word; after an attempt that returns
// none the loop stops, so the full parser runs once.
int esegui(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  if (argc > 1)
    for (const sottocomando_noto& c : sottocomandi)
      if (c.nome == argv[1]) {
        if (const auto stato = esegui_solo(c, argc, argv, out, err)) return *stato;
        break;
      }
  // Also reached for any first word that is no subcommand's exact name, such as an option or a
  // typo.
  return esegui_con_tutti(argc, argv, out, err);
}

// The entry main uses: it binds the standard streams and turns any std::exception that escapes
// into a message and exit 3.
int esegui(int argc, char** argv) {
  try {
    return esegui(argc, argv, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "scenario: errore imprevisto: " << e.what() << "\n";
    return uscita::uso;
  }
}

}  // namespace gara::strumento
